#pragma once
// The engine's touch event ("touch", bubbling): sent to the target of each touch that changed, and it
// carries every current touch, also those on other nodes.
#include "platform/display/Event.h"
#include "platform/display/Touch.h"

#include <optional>
#include <vector>

namespace platform {

class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), own_(std::move(touches)) {}
    // An event over touches kept elsewhere (the touch processor's), which must not change while it is sent:
    // sending it copies nothing.
    static TouchEvent over(const std::vector<Touch>& touches) { return TouchEvent(&touches); }
    TouchEvent(const TouchEvent& other)
        : Event(other), own_(other.own_), touches_(other.touches_ == &other.own_ ? &own_ : other.touches_) {}
    TouchEvent& operator=(const TouchEvent&) = delete;

    const std::vector<Touch>& touches() const { return *touches_; }
    // The first touch on node or below it (null node: any), optionally of one phase and one id; else null.
    const Touch* getTouch(const DisplayObject* node, std::optional<TouchPhase> phase = {}, int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject* node, std::optional<TouchPhase> phase = {}) const;
    // True when a touch of the event that has not ended (hovering counts) is on node or below it.
    bool interactsWith(const DisplayObject* node) const;

private:
    explicit TouchEvent(const std::vector<Touch>* touches) : Event(TOUCH, true), touches_(touches) {}
    std::vector<Touch> own_;
    const std::vector<Touch>* touches_ = &own_;
};

} // namespace platform
