#include "platform/display/Stage.h"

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

void Stage::collectFrameListeners(DisplayObject& node) {
    if (node.hasEventListener(Event::ENTER_FRAME)) {
        if (auto p = node.weak_from_this().lock()) {
            frameTargets_.push_back(std::move(p));
        }
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&node)) {
        for (const auto& child : c->children()) {
            collectFrameListeners(*child);
        }
    }
}

void Stage::advanceTime(double seconds) {
    frameTargets_.clear();
    collectFrameListeners(*this);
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
