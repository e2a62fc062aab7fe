#pragma once
// A message of the publisher's container app, raised on the container bridge as an event. It carries no
// data: listeners read what they need from the bridge (its `platform`, for one).
#include "platform/display/Event.h"

#include <string>

class KDGameEvent : public platform::Event {
public:
    static inline const std::string CONTAINER_READY = "kdwContainerReady";
    static inline const std::string GAME_PAUSING = "kdwGamePausing";
    static inline const std::string GAME_RESUMED = "kdwGameResumed";
    static inline const std::string GAME_QUITTING = "kdwGameQuitting";
    static inline const std::string MORE_GAMES_SHOWING = "kdwMoreGamesShowing";
    static inline const std::string MORE_GAMES_DISMISSED = "kdwMoreGamesDismissed";
    static inline const std::string SETTING_PLATFORM = "kdwSetPlatform";
    static inline const std::string USER_PRESSED_BACK_BUTTON = "kdUserPressedBackButton";
    static inline const std::string PROFILE_CHANGED = "kdProfileChanged";
    static inline const std::string SCORE_SUBMIT_SUCCESS = "kdScoreSubmitSuccess";
    static inline const std::string SCORE_SUBMIT_FAILED = "kdScoreSubmitFailed";
    static inline const std::string REWARD_VIDEO_COMPLETE = "rewardVideoComplete";
    static inline const std::string REWARD_VIDEO_FAIL = "rewardVideoFail";
    static inline const std::string REWARD_VIDEO_DISMISSED = "rewardVideoDismissed";
    static inline const std::string INTERSTITIAL_AD_DISMISSED = "interstitialDismissed";
    static inline const std::string INTERSTITIAL_AD_FAILED = "interstitialFailed";

    explicit KDGameEvent(std::string type, bool bubbles = false, bool cancelable = false);

    // The same type and flags; the platform text is not copied.
    KDGameEvent clone() const;
    std::string toString() const;
    bool cancelable() const { return cancelable_; }

    // Never set by the bridge.
    std::string platform;

private:
    bool cancelable_ = false;
};
