#pragma once
// The base of everything on the display list. Nodes are held by std::shared_ptr: a container owns its
// children, a child knows its parent by a plain pointer. Position, pivot and scale are in the parent's
// units (logical stage units on the stage, window pixels on the native overlay); rotation is in radians,
// read back in -pi..pi. A node is drawn, and hit by touches, only while visible; touchable = false stops
// hit tests at this node and everything below it. The transform to the parent's space is worked out when a
// node moves, turns or scales, not every frame.
#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "platform/display/RenderState.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObjectContainer;
class Stage;
class Painter;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    double x() const { return x_; }
    void setX(double v) {
        x_ = v;
        matrixValid_ = false;
    }
    double y() const { return y_; }
    void setY(double v) {
        y_ = v;
        matrixValid_ = false;
    }
    double pivotX() const { return pivotX_; }
    void setPivotX(double v) {
        pivotX_ = v;
        matrixValid_ = false;
    }
    double pivotY() const { return pivotY_; }
    void setPivotY(double v) {
        pivotY_ = v;
        matrixValid_ = false;
    }
    double scaleX() const { return scaleX_; }
    void setScaleX(double v) {
        scaleX_ = v;
        matrixValid_ = false;
    }
    double scaleY() const { return scaleY_; }
    void setScaleY(double v) {
        scaleY_ = v;
        matrixValid_ = false;
    }
    void setScale(double v) {
        scaleX_ = scaleY_ = v;
        matrixValid_ = false;
    }
    // Radians; any value is stored normalised to -pi..pi. Virtual so that the game's nodes can speak
    // degrees while tweens and callers go through the same property.
    virtual double rotation() const { return rotation_; }
    virtual void setRotation(double radians);
    double rotationRadians() const { return rotation_; }
    void setRotationRadians(double radians) { DisplayObject::setRotation(radians); }
    // 0..1 (clamped).
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    virtual void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string_view n) { name_ = std::string(n); }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    // By name ("auto", "none", "normal", "add", "multiply"); unknown names are "auto".
    void setBlendMode(std::string_view name) { blendMode_ = blend::fromName(name); }
    const char* blendModeName() const { return blend::name(blendMode_); }

    // The size of the bounds in the parent's space; setting it scales the node to fit.
    virtual double width() const;
    virtual void setWidth(double w);
    virtual double height() const;
    virtual void setHeight(double h);

    DisplayObjectContainer* parent() const { return parent_; }
    // The topmost ancestor (this node when it has no parent).
    DisplayObject* base();
    const DisplayObject* base() const;
    // The stage this node is on, or null.
    Stage* stage() const;

    // From this node's space to its parent's.
    const Matrix& transformationMatrix() const { return matrixValid_ ? matrix_ : updateMatrix(); }
    // From this node's space to targetSpace (null: the space of the topmost ancestor, i.e. the stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The bounds of the node in targetSpace (null: the stage).
    virtual Rect bounds(const DisplayObject* targetSpace) const = 0;
    // The node hit at a point of this node's space, or null; the topmost wins.
    virtual DisplayObject* hitTest(Point localPoint);
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    void removeFromParent(bool dispose = false);
    // Drops listeners and (for containers) disposes the children; subclasses free what they hold.
    virtual void dispose();

    // Dispatches on this node; a bubbling event then runs the listeners of each ancestor as it was when
    // the dispatch began, until one stops the propagation.
    void dispatchEvent(Event& event) override;

    // Draws the node (called only when visible); the state already holds this node's transform and alpha.
    virtual void render(Painter& painter, const RenderState& state);

    // The nodes, on any stage or none, that listen for "enterFrame" (kept as listeners come and go), so that a
    // frame reaches them without a walk through every node.
    static const std::vector<DisplayObject*>& frameListeners();

protected:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* p) { parent_ = p; }
    void onListenersChanged(std::string_view type) override;

private:
    const Matrix& updateMatrix() const;
    double x_ = 0;
    double y_ = 0;
    double pivotX_ = 0;
    double pivotY_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    DisplayObjectContainer* parent_ = nullptr;
    std::string name_;
    // What drawing a node reads comes last, next to what a picture's own class adds for it: a frame walks
    // every node, and the fewer cache lines each takes the less it waits for memory.
    mutable Matrix matrix_;
    double alpha_ = 1;
    bool visible_ = true;
    mutable bool matrixValid_ = false;
    BlendMode blendMode_ = BlendMode::Auto;
    bool touchable_ = true;
    bool listensToFrames_ = false;
};

} // namespace platform
