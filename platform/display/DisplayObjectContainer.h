#pragma once
// A node that holds an ordered list of children, drawn first to last (the last is on top). Adding a node
// takes it from its former parent. "added" (bubbling) and "removed" (bubbling) go to the child itself;
// "addedToStage" and "removedFromStage" go to every node of its subtree when the stage is involved.
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Both answer the child (for chaining); an index past the end is clamped to the end.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Unknown children and indices are ignored (null answered).
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes the children from begin up to end inclusive (end -1: the last child).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Room for that many children, so that an effect adding and removing children every frame never makes
    // the list grow while it plays.
    void reserveChildren(int count) { children_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    // Null when the index is out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first direct child of that exact name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildrenAt(int a, int b);
    // True for this node itself and any descendant.
    bool contains(const DisplayObject* node) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // Stable sort of the children.
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);

    Rect bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point localPoint) override;
    void dispose() override;
    void render(Painter& painter, const RenderState& state) override;

    // Sends an event to this node and every descendant (no bubbling).
    void broadcastEvent(Event& event);

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

} // namespace platform
