#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

Stage::Stage(double width, double height, std::uint32_t color) : width_(width), height_(height), color_(color) {}

DisplayObject* Stage::hitTest(Point p) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(p)) {
        return hit;
    }
    return (p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_) ? this : nullptr;
}

Rect Stage::bounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

namespace {

int depthOf(const DisplayObject* n) {
    int depth = 0;
    for (; n->parent(); n = n->parent()) {
        ++depth;
    }
    return depth;
}

// Whether a comes before b in display order (a parent before its children, children first to last).
bool drawnBefore(const DisplayObject* a, const DisplayObject* b) {
    int da = depthOf(a), db = depthOf(b);
    for (; db > da; --db) {
        b = b->parent();
        if (b == a) {
            return true; // a holds b
        }
    }
    for (; da > db; --da) {
        a = a->parent();
        if (a == b) {
            return false; // b holds a
        }
    }
    if (a == b) {
        return false;
    }
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    return a->parent()->getChildIndex(a) < a->parent()->getChildIndex(b);
}

} // namespace

void Stage::advanceTime(double seconds) {
    frameTargets_.clear();
    for (DisplayObject* node : DisplayObject::frameListeners()) {
        if (node->base() == this) {
            if (auto p = node->weak_from_this().lock()) {
                frameTargets_.push_back(std::move(p));
            }
        }
    }
    std::sort(frameTargets_.begin(), frameTargets_.end(),
              [](const auto& a, const auto& b) { return drawnBefore(a.get(), b.get()); });
    EnterFrameEvent ev(seconds);
    // Swap out so that a frame started from inside a listener cannot disturb this one.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    targets.swap(frameTargets_);
    for (auto& t : targets) {
        t->dispatchEvent(ev);
    }
    targets.clear();
    if (frameTargets_.empty()) {
        frameTargets_.swap(targets); // keep the memory for the next frame
    }
}

} // namespace platform
