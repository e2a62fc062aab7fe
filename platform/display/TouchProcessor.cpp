#include "platform/display/TouchProcessor.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"

#include <algorithm>

namespace platform {

std::shared_ptr<DisplayObject> TouchProcessor::hit(double x, double y) const {
    DisplayObject* h = root_.hitTest(root_.transformationMatrix().inverted().transform(x, y));
    if (!h) {
        return nullptr;
    }
    return h->weak_from_this().lock();
}

void TouchProcessor::dispatchTo(const std::shared_ptr<DisplayObject>& node) {
    if (!node) {
        return;
    }
    if (sending_ > 0) {
        // Sent from inside a listener of another touch event, which still looks at sent_.
        TouchEvent ev(touches_);
        node->dispatchEvent(ev);
        return;
    }
    // The touches are copied into a buffer kept from event to event, so that a listener that changes
    // touches_ (a press that cancels the others) cannot pull them from under the event.
    sent_ = touches_;
    struct Sending {
        int& depth;
        explicit Sending(int& d) : depth(++d) {}
        ~Sending() { --depth; }
    } sending(sending_);
    TouchEvent ev = TouchEvent::over(sent_);
    node->dispatchEvent(ev);
}

void TouchProcessor::touch(int id, TouchPhase phase, double x, double y, double timestamp) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    if (phase == TouchPhase::Began) {
        if (it != touches_.end()) {
            touches_.erase(it); // a hover touch of the same pointer becomes the press
        }
        Touch t;
        t.id = id;
        t.phase = TouchPhase::Began;
        t.globalX = t.previousGlobalX = x;
        t.globalY = t.previousGlobalY = y;
        t.tapCount = 1;
        t.timestamp = timestamp;
        auto target = hit(x, y);
        t.target = target;
        touches_.push_back(t);
        dispatchTo(target);
        return;
    }
    if (phase == TouchPhase::Hover) {
        if (it != touches_.end() && it->phase != TouchPhase::Hover && it->phase != TouchPhase::Ended) {
            return; // pressed: hovering does not apply
        }
        std::shared_ptr<DisplayObject> previous;
        if (it == touches_.end()) {
            touches_.push_back(Touch{});
            it = touches_.end() - 1;
            it->id = id;
            it->previousGlobalX = x;
            it->previousGlobalY = y;
        } else {
            previous = it->target.lock();
            it->previousGlobalX = it->globalX;
            it->previousGlobalY = it->globalY;
        }
        it->phase = TouchPhase::Hover;
        it->globalX = x;
        it->globalY = y;
        it->timestamp = timestamp;
        auto target = hit(x, y);
        it->target = target;
        // The node the pointer just left hears it too, so that it can drop its hover look.
        if (previous && previous != target) {
            dispatchTo(previous);
        }
        dispatchTo(target);
        return;
    }
    if (it == touches_.end() || it->phase == TouchPhase::Hover) {
        return; // moved/ended without a press
    }
    it->previousGlobalX = it->globalX;
    it->previousGlobalY = it->globalY;
    it->globalX = x;
    it->globalY = y;
    it->phase = phase;
    it->timestamp = timestamp;
    auto target = it->target.lock();
    dispatchTo(target);
    if (phase == TouchPhase::Ended) {
        std::erase_if(touches_, [&](const Touch& t) { return t.id == id; });
        // The mouse (id 0) is still there after the release: it hovers over whatever lies below it.
        if (id == 0) {
            touch(id, TouchPhase::Hover, x, y, timestamp);
        }
    }
}

void TouchProcessor::pointerLeft(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    if (it == touches_.end() || it->phase != TouchPhase::Hover) {
        return;
    }
    auto previous = it->target.lock();
    it->target.reset();
    if (previous) {
        dispatchTo(previous);
    }
    std::erase_if(touches_, [&](const Touch& t) { return t.id == id; });
}

void TouchProcessor::cancelAll() {
    std::vector<Touch> pressed;
    for (const auto& t : touches_) {
        if (t.phase != TouchPhase::Hover) {
            pressed.push_back(t);
        }
    }
    for (const auto& t : pressed) {
        touch(t.id, TouchPhase::Ended, t.globalX, t.globalY, t.timestamp);
    }
    touches_.clear();
}

} // namespace platform
