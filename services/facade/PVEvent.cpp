#include "PVEvent.h"

#include <utility>

PVEvent::PVEvent(std::string type_, bool bubbles_, bool cancelable_)
    : type(std::move(type_)), bubbles(bubbles_), cancelable(cancelable_) {}

PVEvent PVEvent::clone() const {
    return PVEvent(type, bubbles, cancelable);
}

std::string PVEvent::toString() const {
    return std::string("[PVEvent type=\"") + type + "\" bubbles=" + (bubbles ? "true" : "false") +
           " cancelable=" + (cancelable ? "true" : "false") + "]";
}
