/*
 * Keeps an ordered child list in step with the children's parent pointers, and hands drawing, hit
 * tests, bounds and disposal down to those children. Insertion goes through addChildAt and removal
 * through removeChildAt, which also send the events. Listeners run in the middle of both and may
 * edit the same list, so each method looks at the list or the parent again after dispatching.
 * Drawing walks the list forwards and hit testing walks it backwards, so the node drawn last is
 * found first. Stage events go through broadcastEvent, which takes a snapshot of the subtree
 * before it sends anything.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/InlineList.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

// Children are shared and may outlive this node. Without the reset their parent pointers would
// dangle, and contains() follows those pointers upwards.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) {
        c->setParent(nullptr);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // For a node that is already a child, this moves it to the top, since setChildIndex clamps the
    // index after taking it out.
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    // Null is turned away here, so the list holds no null entries and the other methods
    // dereference them unchecked.
    if (!child || child.get() == this) {
        return child;
    }
    // A node cannot hold one of its own ancestors.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
        return child;
    }
    index = std::clamp(index, 0, numChildren());
    // A node that is already here is only reordered: no "added" or "removed" goes out.
    if (child->parent() == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    child->removeFromParent();
    // The list may have become shorter while the child left its former parent. With index 3 and
    // only 2 children left, begin() + 3 would lie past the end, so the index becomes 2.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->setParent(this);
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // A listener of "added" may have moved the child elsewhere, in which case this container no
    // longer reports it as added to the stage.
    if (stage() && child->parent() == this) {
        Event toStage(Event::ADDED_TO_STAGE);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            c->broadcastEvent(toStage);
        } else {
            child->dispatchEvent(toStage);
        }
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    // This copy keeps the child alive through the listeners and the erase, which may drop the last
    // other reference.
    std::shared_ptr<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    // The removal events go out while the child is still attached, so "removed" can bubble up
    // through this node and its ancestors.
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (stage()) {
        static const std::string kFromStage = Event::REMOVED_FROM_STAGE; // longer than a string holds in place
        Event fromStage(Event::LastingName{kFromStage});
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            c->broadcastEvent(fromStage);
        } else {
            child->dispatchEvent(fromStage);
        }
    }
    // Listeners may have moved things around: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a listener has already taken the child out, its parent is left alone, because it may
    // belong to another container by now.
    if (it != children_.end()) {
        children_.erase(it);
        child->setParent(nullptr);
    }
    if (dispose) {
        child->dispose();
    }
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) {
        end = numChildren() - 1;
    }
    // Later children slide down after each removal, so the index stays at begin and i only counts.
    // With 5 children, begin 1 and end 3, index 1 is removed three times and the first and last
    // children remain. The second condition ends the loop early if listeners have emptied the
    // tail.
    for (int i = begin; i <= end && begin < numChildren(); ++i) {
        removeChildAt(begin, dispose);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) {
        return;
    }
    auto keep = children_[static_cast<std::size_t>(old)];
    children_.erase(children_.begin() + old);
    // The index counts positions in the list without the child. Moving A to 2 in A, B, C leaves B,
    // C and then gives B, C, A; an index of 3 is clamped to 2 with the same result.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        return;
    }
    std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
    // Climbing from the node costs its depth rather than the size of this subtree. A null node
    // gives false.
    for (const DisplayObject* n = node; n; n = n->parent()) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    std::stable_sort(
        children_.begin(), children_.end(),
        [&](const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b) { return less(*a, *b); });
}

Rect DisplayObjectContainer::bounds(const DisplayObject* targetSpace) const {
    // An empty container still has a place: a rectangle of no size at its own origin, mapped into
    // the target space.
    if (children_.empty()) {
        Point p = getTransformationMatrix(targetSpace).transform(0, 0);
        return {p.x, p.y, 0, 0};
    }
    Rect r = children_.front()->bounds(targetSpace);
    for (std::size_t i = 1; i < children_.size(); ++i) {
        r = r.united(children_[i]->bounds(targetSpace));
    }
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point localPoint) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& c = **it;
        if (!c.visible() || !c.touchable()) {
            continue;
        }
        // Each child tests in its own coordinates, hence the inverse matrix. For a child merely
        // moved by (10, 0), the point (15, 5) becomes (5, 5).
        Point p = c.transformationMatrix().inverted().transform(localPoint);
        if (DisplayObject* hit = c.hitTest(p)) {
            return hit;
        }
    }
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    for (auto& c : children_) {
        c->dispose();
    }
    DisplayObject::dispose();
}

void DisplayObjectContainer::render(Painter& painter, const RenderState& state) {
    // The children lie apart on the heap, and after the GPU has drawn the last frame they are seldom in the
    // cache: the ones a few places ahead are fetched while this one is drawn.
    constexpr std::size_t ahead = 8;
    // The count is read once, so drawing must not change this list.
    const std::size_t n = children_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The check keeps the look-ahead inside the list: with 10 children only the first two
        // steps fetch anything, namely children 8 and 9.
        if (i + ahead < n) {
            const char* next = reinterpret_cast<const char*>(children_[i + ahead].get());
            for (int line = 0; line < 5; ++line) {
                __builtin_prefetch(next + 64 * line);
            }
        }
        painter.draw(*children_[i], state); // hidden and transparent children are skipped there
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // Collect first: listeners may change the tree while it is being walked. Nodes are held so that none
    // goes away while the event is on its way.
    InlineList<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>, 32> nodes;
    InlineList<DisplayObject*, 32> stack;
    stack.push_back(this);
    while (!stack.empty()) {
        DisplayObject* n = stack.back();
        stack.pop_back();
        // The raw pointer is stored beside the lock because the lock is null for a node that no
        // shared_ptr owns, and such a node must still get the event.
        nodes.push_back({n, n->weak_from_this().lock()});
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(n)) {
            // Pushing in reverse makes the first child pop first. A node holding A (with child A1)
            // and B is visited as node, A, A1, B.
            for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) {
                stack.push_back(it->get());
            }
        }
    }
    // Nodes that listeners add meanwhile are not in the snapshot and miss this event; nodes they
    // remove still receive it.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].first->dispatchEvent(event);
    }
}

} // namespace platform
