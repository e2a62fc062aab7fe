/*
 * Hands type and bubbles to the base event and keeps the rest here.
 */
#include "services/connectors/TallixEvent.h"

#include <utility>

TallixEvent::TallixEvent(std::string type, std::string param_, bool bubbles, bool cancelable_)
    : platform::Event(std::move(type), bubbles), param(std::move(param_)), cancelable(cancelable_) {}
