#include "services/connectors/KDGameEvent.h"

#include <utility>

KDGameEvent::KDGameEvent(std::string type, bool bubbles, bool cancelable)
    : ::platform::Event(std::move(type), bubbles), cancelable_(cancelable) {}

KDGameEvent KDGameEvent::clone() const {
    return KDGameEvent(type(), bubbles(), cancelable_);
}

std::string KDGameEvent::toString() const {
    // The event is raised on the bridge itself: its phase is the target phase.
    return std::string("[KDGameEvent type=\"") + type() + "\" bubbles=" + (bubbles() ? "true" : "false") +
           " cancelable=" + (cancelable_ ? "true" : "false") + " eventPhase=2]";
}
