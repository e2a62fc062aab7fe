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
    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The first touch on node or below it (null node: any), optionally of one phase and one id; else null.
    const Touch* getTouch(const DisplayObject* node, std::optional<TouchPhase> phase = {}, int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject* node, std::optional<TouchPhase> phase = {}) const;
    // True when a touch of the event that has not ended (hovering counts) is on node or below it.
    bool interactsWith(const DisplayObject* node) const;

private:
    std::vector<Touch> touches_;
};

} // namespace platform
