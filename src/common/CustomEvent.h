#pragma once
// An event that carries a state number: a scene's request for a new state ("statechange"), or the
// deck's report that its opening deal is done ("delaydealready", state 0).
#include "platform/display/Event.h"

#include <cstdint>
#include <memory>
#include <string>

class CustomEvent : public platform::Event {
public:
    static constexpr const char* STATE_CHANGE = "statechange";
    static constexpr const char* DELAY_DEAL_COMPLETE = "delaydealready";

    CustomEvent(std::string type, std::int32_t state, bool bubbles = false, std::shared_ptr<void> eventData = nullptr)
        : platform::Event(std::move(type), bubbles), newState(state), data(std::move(eventData)) {}

    std::int32_t newState;
    std::shared_ptr<void> data; // a request for a state carries none
};
