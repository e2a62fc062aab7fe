/*
 * Stores the cancelable flag beside the base event's type and bubbling.
 */
#include "services/facade/PVEvent.h"

#include <utility>

PVEvent::PVEvent(std::string type, bool bubbles, bool cancelable)
    : platform::Event(std::move(type), bubbles), cancelable_(cancelable) {}

// Builds a new event from these three values; nothing else of the original is copied.
PVEvent PVEvent::clone() const {
    return PVEvent(type(), bubbles(), cancelable_);
}

std::string PVEvent::toString() const {
    return std::string("[PVEvent type=\"") + type() + "\" bubbles=" + (bubbles() ? "true" : "false") +
           " cancelable=" + (cancelable_ ? "true" : "false") + "]";
}
