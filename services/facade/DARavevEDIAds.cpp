// Interstitials and rewarded videos: through the ads connector in brqlumetra, the older connector's events
// in brqtallix, the container's videos in brqmobile.
#include "services/facade/DARavevEDI.h"

#include "services/connectors/KDGameAPI.h"
#include "services/connectors/Lumetra.h"
#include "services/connectors/Tallix.h"
#include "services/facade/DARavevEDIState.h"

#include <exception>

// Shows interstitials and rewarded ads through the service that fits the run context, and reports
// how they ended as PVEvents. The readiness queries combine the opt-in flag with a live question
// to Lumetra or a flag kept for Tallix; the show methods check the context but not the opt-in or
// readiness, so callers ask first. Tallix outcomes arrive later in onTallixEvent, which updates
// the shared readiness and load-again flags, dispatches the outcome and resumes the game. Lumetra
// outcomes come back through the callbacks given to showLumetraRewarded and leave those flags
// alone.
bool DARavevEDI::display3rdPartyAd(platform::DisplayObjectContainer* parent, const std::string& location) {
    (void)parent;
    (void)location;
    if (!state().optedIn) {
        log("Not showing 3rd party ad because they have not opted-in");
    } else if (context == _BRQLUMETRA) {
        try {
            Lumetra::showInterstitialAd(Lumetra::PLACEMENT_DEFAULT);
        } catch (const std::exception&) {
            log("Error showing lumetra interstitial ad.");
        }
    }
    // The result depends on the context alone: it is also true when the player has not opted in or
    // the connector threw, so it does not tell that an ad was shown.
    return context != _SANDBOX;
}

bool DARavevEDI::isRewardedAdReady() {
    return isHelperAdReady() || isSuccessAdReady();
}

void DARavevEDI::showRewardedAd() {
    // The helper placement wins when both are ready. With neither ready nothing is shown and no
    // event is dispatched, so a caller waiting for an outcome must check isRewardedAdReady first.
    if (isHelperAdReady()) {
        showHelperAd();
    } else if (isSuccessAdReady()) {
        showSuccessAd();
    }
}

bool DARavevEDI::isHelperAdReady() {
    const State& s = state();
    if (!s.optedIn) {
        return false;
    }
    if (context == _BRQLUMETRA) {
        return Lumetra::isRewardedAdReady(Lumetra::REWARDED_PLACEMENT_HELPER);
    }
    // Tallix is not asked here: the flag follows its last ready, unavailable or closing event. In
    // contexts other than these two the answer is false.
    return context == _BRQTALLIX && s.helperAdReady;
}

bool DARavevEDI::isSuccessAdReady() {
    const State& s = state();
    if (!s.optedIn) {
        return false;
    }
    if (context == _BRQLUMETRA) {
        return Lumetra::isRewardedAdReady(Lumetra::REWARDED_PLACEMENT_SUCCESS);
    }
    return context == _BRQTALLIX && s.successAdReady;
}

// Either placement ends the same way: the reward event, then a resume when a pause is pending.
void DARavevEDIInternal::showLumetraRewarded(const std::string& placement) {
    // The success and neutral placements report through the PV_HELP events too, and the two reward
    // arguments are ignored. Each callback dispatches before it resumes, so listeners get the
    // outcome before the game runs on.
    Lumetra::showRewardedAd(
        [](const std::string&, std::int32_t) {
            dispatch(PVEvent::PV_HELP_COMPLETE);
            resume_game();
        },
        [] {
            dispatch(PVEvent::PV_HELP_DISMISSED);
            resume_game();
        },
        [] {
            dispatch(PVEvent::PV_HELP_FAIL);
            resume_game();
        },
        placement);
}

void DARavevEDI::showHelperAd() {
    if (context == _BRQLUMETRA) {
        DARavevEDIInternal::showLumetraRewarded(Lumetra::REWARDED_PLACEMENT_HELPER);
    } else if (context == _BRQTALLIX) {
        // The flag drops before the ad is shown, so isHelperAdReady answers false at once and
        // stays so until Tallix announces the next ad.
        state().helperAdReady = false;
        Tallix::getInstance().showHelperAd(std::nullopt, std::nullopt);
    }
}

void DARavevEDI::showSuccessAd() {
    if (context == _BRQLUMETRA) {
        DARavevEDIInternal::showLumetraRewarded(Lumetra::REWARDED_PLACEMENT_SUCCESS);
    } else if (context == _BRQTALLIX) {
        state().successAdReady = false;
        Tallix::getInstance().showSuccessAd(std::nullopt, std::nullopt);
    }
}

// The neutral placement exists only with Lumetra and is not counted by isRewardedAdReady, so it
// has to be asked for and shown separately.
bool DARavevEDI::isDefaultRewardedReady() {
    return context == _BRQLUMETRA && state().optedIn && Lumetra::isRewardedAdReady(Lumetra::REWARDED_PLACEMENT_NEUTRAL);
}

void DARavevEDI::showDefaultRewardedAd() {
    if (context == _BRQLUMETRA) {
        DARavevEDIInternal::showLumetraRewarded(Lumetra::REWARDED_PLACEMENT_NEUTRAL);
    }
}

void DARavevEDI::loadHelperAd(const std::string& caption, const std::string& enticementText, const std::string& reward,
                              const std::string& buttonLabel) {
    State& s = state();
    // One load at a time: the gate closes here and reopens in onTallixEvent when the ad is
    // unavailable, dismissed or failed. A call made before that is dropped without a log line, and
    // its texts are lost.
    if (!s.canLoadHelperAgain) {
        return;
    }
    s.canLoadHelperAgain = false;
    s.helperAdReady = false;
    if (context == _BRQTALLIX) {
        log("loadHelperAd being called by DARavevEDI.");
        Tallix::getInstance().loadHelperAd(caption, enticementText, reward, buttonLabel, false);
    }
}

void DARavevEDI::loadSuccessAd(const std::string& achievement, const std::string& reward, bool useGameScreen) {
    State& s = state();
    if (!s.canLoadSuccessAgain) {
        return;
    }
    // The success gate is separate from the helper one, so one ad of each kind can be loading at
    // the same time.
    s.canLoadSuccessAgain = false;
    s.successAdReady = false;
    if (context == _BRQTALLIX) {
        log("loadSuccessAd being called by DARavevEDI.");
        Tallix::getInstance().loadSuccessAd(achievement, reward, useGameScreen);
    }
}

void DARavevEDI::setHelperAdsAutoMode(const std::string& caption, const std::string& enticementText,
                                      const std::string& reward, const std::string& buttonLabel, bool useGameScreen) {
    State& s = state();
    // Automatic mode is set up once per run. A later call is ignored even if its texts differ,
    // because the latch is never cleared here.
    if (context != _BRQTALLIX || s.autoHelperSetup) {
        return;
    }
    s.autoHelperSetup = true;
    Tallix::getInstance().setHelperAdsAutoMode(caption, enticementText, reward, buttonLabel, useGameScreen);
    // Completion is signalled only after the texts have been handed over.
    Tallix::getInstance().rewardedAdSetupComplete();
}

void DARavevEDI::setSuccessAdsAutoMode(const std::string& achievement, const std::string& reward, bool useGameScreen) {
    State& s = state();
    if (context != _BRQTALLIX || s.autoSuccessSetup) {
        return;
    }
    s.autoSuccessSetup = true;
    Tallix::getInstance().setSuccessAdsAutoMode(achievement, reward, useGameScreen);
    Tallix::getInstance().rewardedAdSetupComplete();
}

bool DARavevEDI::isRewardedVideoAvailable(const std::string& kind, const std::string& title, const std::string& offer,
                                          const std::string& confirmation) {
    const State& s = state();
    if (!s.optedIn) {
        return false;
    }
    if (context == _BRQMOBILE) {
        // The check for an existing container comes first, so the query is never made without one.
        return KDGameAPI::exists() && KDGameAPI::isRewardedVideoAvailable(kind, title, offer, confirmation);
    }
    // With Tallix the helper ad stands in for the video, so the kind and the texts have no
    // influence on the answer.
    return context == _BRQTALLIX && s.helperAdReady;
}

void DARavevEDI::requestRewardedVideo() {
    if (context == _BRQMOBILE && KDGameAPI::exists()) {
        KDGameAPI::requestRewardedVideo();
    } else if (context == _BRQTALLIX) {
        showHelperAd();
    }
}

bool DARavevEDI::isRewardedVideoAvailableFiltered(const std::string& kind, const std::optional<std::string>& filter) {
    // Filtered videos come from the container alone; in other contexts the answer is false and the
    // matching request does nothing.
    return state().optedIn && context == _BRQMOBILE && KDGameAPI::exists() &&
           KDGameAPI::isRewardedVideoAvailableFiltered(kind, filter);
}

void DARavevEDI::requestRewardedVideoFiltered(const std::string& kind, const std::optional<std::string>& filter) {
    if (context == _BRQMOBILE && KDGameAPI::exists()) {
        KDGameAPI::requestRewardedVideoFiltered(kind, filter);
    }
}

void DARavevEDIInternal::onTallixEvent(const TallixEvent& event) {
    DARavevEDI::State& s = DARavevEDI::state();
    const std::string& t = event.type();
    DARavevEDI::log("Tallix Event: " + t);
    // Reports a dismissal unless a reward was already granted for the same ad. Example: a grant
    // sets skipNextDismiss and dispatches the completion; the dismissal that follows is only
    // logged, and the flag returns to false, so the next ad closed without a reward is reported
    // again.
    auto dismissed = [&](const char* kind, const std::string& eventType) {
        DARavevEDI::log(std::string("Dismiss ") + kind + ", skip: " + (s.skipNextDismiss ? "true" : "false"));
        if (!s.skipNextDismiss) {
            dispatch(eventType);
            resume_game();
        }
        s.skipNextDismiss = false;
    };
    if (t == TallixEvent::TALLIX_HELPER_REWARDED_AD_READY) {
        s.helperAdReady = true;
    } else if (t == TallixEvent::TALLIX_HELPER_REWARDED_AD_UNAVAILABLE) {
        s.canLoadHelperAgain = true;
        s.helperAdReady = false;
    } else if (t == TallixEvent::TALLIX_HELPER_REWARD_GRANTED) {
        // The grant comes while the ad still has its dismissal ahead. The load gate therefore
        // stays closed here and is opened by the dismissal.
        s.skipNextDismiss = true;
        s.helperAdReady = false;
        dispatch(PVEvent::PV_HELP_COMPLETE);
        resume_game();
    } else if (t == TallixEvent::TALLIX_HELPER_REWARDED_AD_DISMISSED) {
        s.canLoadHelperAgain = true;
        s.helperAdReady = false;
        dismissed("helper", PVEvent::PV_HELP_DISMISSED);
    } else if (t == TallixEvent::TALLIX_HELPER_REWARDED_AD_FAILED) {
        // A failure ends the ad without a dismissal being needed: the gate reopens, the outcome
        // goes out and the game resumes in this one step.
        s.canLoadHelperAgain = true;
        s.helperAdReady = false;
        dispatch(PVEvent::PV_HELP_FAIL);
        resume_game();
    } else if (t == TallixEvent::TALLIX_SUCCESS_REWARDED_AD_READY) {
        s.successAdReady = true;
    } else if (t == TallixEvent::TALLIX_SUCCESS_REWARDED_AD_UNAVAILABLE) {
        s.canLoadSuccessAgain = true;
        s.successAdReady = false;
    } else if (t == TallixEvent::TALLIX_SUCCESS_REWARD_GRANTED) {
        s.skipNextDismiss = true;
        s.successAdReady = false;
        dispatch(PVEvent::PV_SUCCESS_COMPLETE);
        resume_game();
    } else if (t == TallixEvent::TALLIX_SUCCESS_REWARDED_AD_DISMISSED) {
        s.canLoadSuccessAgain = true;
        s.successAdReady = false;
        dismissed("success", PVEvent::PV_SUCCESS_DISMISSED);
    } else if (t == TallixEvent::TALLIX_SUCCESS_REWARDED_AD_FAILED) {
        s.canLoadSuccessAgain = true;
        s.successAdReady = false;
        dispatch(PVEvent::PV_SUCCESS_FAIL);
        resume_game();
    }
}
