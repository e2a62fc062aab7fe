#pragma once
// The facade's events: outside happenings the game hears about (going to the background and back, the
// outcome of a rewarded ad or of a score submission). They carry no data.
#include "platform/display/Event.h"

#include <string>

class PVEvent : public platform::Event {
public:
    static inline const std::string PV_PAUSE = "pvpause";
    static inline const std::string PV_RESUME = "pvresume";
    static inline const std::string PV_SUBMIT_OK = "pvsubmitok";
    static inline const std::string PV_SUBMIT_FAILED = "pvsubmitfailed";
    static inline const std::string PV_HELP_COMPLETE = "pvrewardcomplete";
    static inline const std::string PV_HELP_FAIL = "pvrewardfail";
    static inline const std::string PV_HELP_DISMISSED = "pvrewarddismissed";
    static inline const std::string PV_SUCCESS_COMPLETE = "pvsuccesscomplete";
    static inline const std::string PV_SUCCESS_FAIL = "pvsuccessfail";
    static inline const std::string PV_SUCCESS_DISMISSED = "pvsuccessdismissed";

    explicit PVEvent(std::string type, bool bubbles = false, bool cancelable = false);

    PVEvent clone() const;
    std::string toString() const;
    bool cancelable() const { return cancelable_; }

private:
    bool cancelable_ = false;
};
