#include "TallixEvent.h"

#include <utility>

TallixEvent::TallixEvent(std::string type_, std::string param_, bool bubbles_, bool cancelable_)
    : type(std::move(type_)), param(std::move(param_)), bubbles(bubbles_), cancelable(cancelable_) {}
