/*
 * Carries one status of the component as a display event, so a listener picks the statuses it
 * wants by event type and reads the detail from param. The strings in the class are types to
 * listen for. The constructor does not compare its type with them, so a status code outside the
 * list still makes a valid event.
 */
#pragma once
// A status of the older connector's component, re-dispatched unchanged: its type is the status code and
// `param` the status level.
#include "platform/display/Event.h"

#include <string>

class TallixEvent : public platform::Event {
public:
    // With both defaults left alone the event does not bubble: only listeners on the dispatcher it
    // is sent to hear it.
    TallixEvent(std::string type, std::string param, bool bubbles = false, bool cancelable = false);

    std::string param;
    // Recorded here only: the constructor passes bubbles on to the base event but not this flag.
    bool cancelable = false;

    // These texts must equal the component's status codes letter for letter, because the code
    // becomes the event type unchanged. Being inline, each has a single definition however many
    // sources include the header.
    static inline std::string TALLIX_INTERSTITIAL_ADS_AVAILABLE = "onInterstitialAdsAvailable";
    static inline std::string TALLIX_INTERSTITIAL_AD_DISMISSED = "onInterstitialAdDismissed";
    static inline std::string TALLIX_INTERSTITIAL_AD_FAILED = "onInterstitialAdFailed";
    static inline std::string TALLIX_SUCCESS_REWARDED_AD_READY = "onSuccessRewardedAdReady";
    static inline std::string TALLIX_SUCCESS_REWARDED_AD_UNAVAILABLE = "onSuccessRewardedAdUnavailable";
    static inline std::string TALLIX_SUCCESS_REWARDED_AD_DISMISSED = "onSuccessRewardedAdDismissed";
    static inline std::string TALLIX_SUCCESS_REWARDED_AD_FAILED = "onSuccessRewardedAdFailed";
    static inline std::string TALLIX_SUCCESS_REWARD_GRANTED = "onSuccessRewardGranted";
    static inline std::string TALLIX_HELPER_REWARDED_AD_READY = "onHelperRewardedAdReady";
    static inline std::string TALLIX_HELPER_REWARDED_AD_UNAVAILABLE = "onHelperRewardedAdUnavailable";
    static inline std::string TALLIX_HELPER_REWARDED_AD_DISMISSED = "onHelperRewardedAdDismissed";
    static inline std::string TALLIX_HELPER_REWARDED_AD_FAILED = "onHelperRewardedAdFailed";
    static inline std::string TALLIX_HELPER_REWARD_GRANTED = "onHelperRewardGranted";
    static inline std::string TALLIX_NEUTRAL_REWARDED_AD_READY = "onNeutralRewardedAdReady";
    static inline std::string TALLIX_NEUTRAL_REWARDED_AD_UNAVAILABLE = "onNeutralRewardedAdUnavailable";
    static inline std::string TALLIX_NEUTRAL_REWARDED_AD_DISMISSED = "onNeutralRewardedAdDismissed";
    static inline std::string TALLIX_NEUTRAL_REWARDED_AD_FAILED = "onNeutralRewardedAdFailed";
    static inline std::string TALLIX_NEUTRAL_REWARD_GRANTED = "onNeutralRewardGranted";
    static inline std::string TALLIX_VIRTUAL_CURRENCY_GRANTED = "onVirtualCurrencyGranted";
    static inline std::string TALLIX_MULTIPLAYER_GAME_STARTED = "onMultiplayerGameStarted";
    static inline std::string TALLIX_MULTIPLAYER_GAME_ENDED = "onMultiplayerGameEnded";
    static inline std::string TALLIX_COMMAND_RESULT_RECEIVED = "onCommandResultReceived";
    static inline std::string TALLIX_SHOWMOREGAMES_DISMISSED = "onShowMoreGamesDismissed";
};
