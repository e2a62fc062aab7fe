/*
 * Holds what display nodes share: the transform, the walks along parent links, event dispatch and
 * the list of frame listeners. Setters only mark the cached matrix stale; it is rebuilt when next
 * asked for, and getTransformationMatrix chains these matrices upwards. The listener list is a
 * single static vector for all nodes, and listensToFrames_ must always tell whether this node is
 * in it.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/InlineList.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace platform {

namespace {
std::vector<DisplayObject*>& registeredFrameListeners() {
    static std::vector<DisplayObject*> nodes;
    return nodes;
}
} // namespace

// The list holds plain pointers, so a node has to leave it before its memory goes.
DisplayObject::~DisplayObject() {
    if (listensToFrames_) {
        std::erase(registeredFrameListeners(), this);
    }
}

const std::vector<DisplayObject*>& DisplayObject::frameListeners() {
    return registeredFrameListeners();
}

void DisplayObject::onListenersChanged(std::string_view type) {
    // Other event types cannot change the answer; an empty type is checked just like enterFrame.
    if (!type.empty() && type != Event::ENTER_FRAME) {
        return;
    }
    const bool listens = hasEventListener(Event::ENTER_FRAME);
    // Acts only on a change, so a second enterFrame listener does not enter the node twice.
    if (listens == listensToFrames_) {
        return;
    }
    listensToFrames_ = listens;
    if (listens) {
        registeredFrameListeners().push_back(this);
    } else {
        std::erase(registeredFrameListeners(), this);
    }
}

void DisplayObject::setRotation(double radians) {
    matrixValid_ = false;
    if (!std::isfinite(radians)) {
        rotation_ = 0;
        return;
    }
    constexpr double pi = std::numbers::pi;
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 3*pi/2
    // becomes -pi/2, and -3*pi/2 becomes pi/2.
    double r = std::fmod(radians, 2 * pi);
    if (r < -pi) {
        r += 2 * pi;
    } else if (r > pi) {
        r -= 2 * pi;
    }
    rotation_ = r;
}

void DisplayObject::setAlpha(double v) {
    // NaN is caught first because clamp would pass it through.
    alpha_ = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

double DisplayObject::width() const {
    return bounds(parent_).width;
}
double DisplayObject::height() const {
    return bounds(parent_).height;
}

namespace {
// The scale that gives an axis the asked size; an axis of size 0 is first measured at scale 1.
double fitScale(double scale, double asked, double current, const std::function<double()>& measureAtOne) {
    // The size grows in step with the scale: at scale 2 and size 50, asking for 100 gives scale 4.
    // A node still of size 0 at scale 1 has nothing to fit and gets scale 1.
    if (current != 0) {
        return scale * asked / current;
    }
    double unscaled = measureAtOne();
    return unscaled != 0 ? asked / unscaled : 1;
}
} // namespace

void DisplayObject::setWidth(double w) {
    // The qualified width() skips a subclass's override, though the virtual bounds still decides
    // the size. The lambda must drop the cached matrix after resetting the scale, or it would
    // measure with the old one.
    scaleX_ = fitScale(scaleX_, w, DisplayObject::width(), [this] {
        scaleX_ = 1;
        matrixValid_ = false;
        return DisplayObject::width();
    });
    matrixValid_ = false;
}

void DisplayObject::setHeight(double h) {
    scaleY_ = fitScale(scaleY_, h, DisplayObject::height(), [this] {
        scaleY_ = 1;
        matrixValid_ = false;
        return DisplayObject::height();
    });
    matrixValid_ = false;
}

DisplayObject* DisplayObject::base() {
    DisplayObject* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return n;
}

const DisplayObject* DisplayObject::base() const {
    const DisplayObject* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return n;
}

// Null when the top of the tree is not a Stage, as for a detached node.
Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(base()));
}

const Matrix& DisplayObject::updateMatrix() const {
    Matrix& m = matrix_;
    if (rotation_ == 0) {
        m = {scaleX_, 0, 0, scaleY_, x_, y_};
    } else {
        double cs = std::cos(rotation_);
        double sn = std::sin(rotation_);
        m = {scaleX_ * cs, scaleX_ * sn, -scaleY_ * sn, scaleY_ * cs, x_, y_};
    }
    // Shifts the node so that its pivot lands on (x_, y_): with scale 2, pivot 10 and x 100, tx is
    // 80, and local 10 maps to 2 * 10 + 80 = 100.
    if (pivotX_ != 0 || pivotY_ != 0) {
        m.tx = x_ - m.a * pivotX_ - m.c * pivotY_;
        m.ty = y_ - m.b * pivotX_ - m.d * pivotY_;
    }
    matrixValid_ = true;
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) {
        return {};
    }
    // A node without a parent must not stop here on a null target; the walk below settles whether
    // its own transform counts.
    if (targetSpace == parent_ && parent_) {
        return transformationMatrix();
    }
    // This node to the top of its tree.
    Matrix up;
    const DisplayObject* n = this;
    while (n && n != targetSpace) {
        if (!n->parent_ && targetSpace == nullptr) {
            // The topmost node's own transform is its place on the stage; the stage itself is the space.
            if (dynamic_cast<const Stage*>(n) == nullptr) {
                up = up.concat(n->transformationMatrix());
            }
            return up;
        }
        up = up.concat(n->transformationMatrix());
        n = n->parent_;
    }
    if (n == targetSpace) {
        return up;
    }
    // targetSpace is not an ancestor: go through the common top.
    Matrix targetUp = targetSpace->getTransformationMatrix(nullptr);
    return up.concat(targetUp.inverted());
}

DisplayObject* DisplayObject::hitTest(Point) {
    return nullptr;
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        // Without a parent nobody else would dispose the node. The parameter hides the method of
        // the same name, hence this->.
        this->dispose();
    }
}

void DisplayObject::dispose() {
    removeEventListeners();
}

void DisplayObject::dispatchEvent(Event& event) {
    // Keep this node (and the chain) alive while listeners run: one may remove it from its parent.
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    event.target_ = this;
    if (!event.bubbles() || !parent_) {
        invokeListeners(event);
        return;
    }
    // Collected before any listener runs, so listeners may rearrange the tree without changing who
    // hears the event. The strong references keep the ancestors alive; one not held by a
    // shared_ptr cannot be locked and is passed over.
    InlineList<std::shared_ptr<DisplayObject>, 32> chain;
    for (DisplayObject* n = parent_; n; n = n->parent_) {
        auto p = n->weak_from_this().lock();
        if (p) {
            chain.push_back(std::move(p));
        }
    }
    invokeListeners(event);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Checked before each ancestor, so a listener on this node can keep the event from all of
        // them.
        if (event.propagationStopped()) {
            break;
        }
        chain[i]->invokeListeners(event);
    }
}

void DisplayObject::render(Painter&, const RenderState&) {}

} // namespace platform
