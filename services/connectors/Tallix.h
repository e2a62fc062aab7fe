#pragma once
// The publisher's older ads and engagement connector: a singleton over its own component, one native call
// of the same name per operation, arguments in the same order (nothing without the component: queries
// answer false, 0 or no text), and every status of the component re-dispatched unchanged as a TallixEvent
// on the dispatcher the caller supplies. Nothing here logs or catches: a call the component refuses passes
// its failure on to the caller.
#include "platform/display/EventDispatcher.h"
#include "services/connectors/ConnectorCalls.h"
#include "services/connectors/TallixEvent.h"

#include <memory>
#include <optional>
#include <string>

// Its listeners receive TallixEvent objects.
using TallixEventDispatcher = platform::EventDispatcher;

class Tallix {
public:
    using Text = std::string;
    using OptText = std::optional<std::string>;

    static inline const std::string EXTENSION_ID = "com.brq.appconnector";

    // Throws "This is a singleton, use getInstance(), do not call the constructor directly." when the
    // instance exists already.
    Tallix();
    static Tallix& getInstance();

    void setEventDispatcher(std::shared_ptr<TallixEventDispatcher> eventDispatcher);
    void handleStatusEvent(const platform::NativeStatus* event);

    // Interstitials.
    void showInterstitialAd();

    // Success, helper and neutral rewarded ads: their ad networks, loads, shows and filters.
    void setSuccessAdsVars(const Text& strNetwork, const Text& strJsonVars);
    void setHelperAdsVars(const Text& strNetwork, const Text& strJsonVars);
    void setNeutralAdsVars(const Text& strNetwork, const Text& strJsonVars);
    void loadSuccessAd(const Text& strAchievement, const Text& strReward, bool useGameGUI);
    void loadHelperAd(const Text& strCaption, const Text& strEnticementText, const Text& strReward,
                      const Text& strButtonLabel, bool useGameGUI);
    void loadNeutralAd(const Text& strCaption, const Text& strBody, bool useGameGUI);
    void showSuccessAd(const OptText& tag, const OptText& filterName);
    void showHelperAd(const OptText& tag, const OptText& filterName);
    void showNeutralAd(const OptText& tag, const OptText& filterName);
    void filterSuccessAds(const Text& filterName, const Text& filterKeywords);
    void filterHelperAds(const Text& filterName, const Text& filterKeywords);
    void filterNeutralAds(const Text& filterName, const Text& filterKeywords);
    OptText getSuccessAdNetworkName(const OptText& filterName);
    OptText getSuccessAdNetworkType(const OptText& filterName);
    OptText getSuccessAdNetworkTags(const OptText& filterName);
    OptText getHelperAdNetworkName(const OptText& filterName);
    OptText getHelperAdNetworkType(const OptText& filterName);
    OptText getHelperAdNetworkTags(const OptText& filterName);
    OptText getNeutralAdNetworkName(const OptText& filterName);
    OptText getNeutralAdNetworkType(const OptText& filterName);
    OptText getNeutralAdNetworkTags(const OptText& filterName);
    bool doesSuccessAdProvideGUI(const OptText& filterName);
    bool doesHelperAdProvideGUI(const OptText& filterName);
    bool doesNeutralAdProvideGUI(const OptText& filterName);
    void setSuccessAdsAutoMode(const Text& strSuccessAchievement, const Text& strSuccessReward, bool useGameGUI);
    void setHelperAdsAutoMode(const Text& strHelperCaption, const Text& strHelperEnticementText,
                              const Text& strHelperReward, const Text& strHelperButtonLabel, bool useGameGUI);
    void setNeutralAdsAutoMode(const Text& strNeutralCaption, const Text& strNeutralBody, bool useGameGUI);
    void rewardedAdSetupComplete();

    // Achievements, incentives, purchases and attribution.
    void reportAchievement(const Text& achievementName);
    void promptIncentive(const Text& incentiveName, const Text& incentiveText);
    bool isIncentiveRewardGranted(const Text& incentiveName);
    void reportPurchase(const Text& productName, double productPrice);
    void reportAttribution(const Text& vendor, const Text& userType);

    // Promotion screens.
    void showMoreGames();
    void showNewsletter();
    void showActuallyFreeGames();
    void suspendAdsForHours(std::int32_t hours);

    // Local and push notifications.
    void enableLocalNotification(const Text& message);
    void enableLocalNotificationWithDelay(const Text& title, const Text& message, std::int32_t delaySeconds);
    void disableLocalNotification();
    bool arePushNotificationsAvailable();
    bool arePushNotificationsEnabled();
    void setPushNotificationsChannel(const Text& channel);
    void enablePushNotifications();
    void disablePushNotifications();

    // Game screens and game events.
    void enterGameScreen(const Text& name, bool allowOverlays);
    void leaveGameScreen();
    void reportGameEvent(const Text& eventName);
    void reportGameEventWithValue(const Text& eventName, const Text& valueName, std::int32_t valueData);

    // Multiplayer.
    void showMultiplayerWall();
    void cancelMultiplayerGame();
    void updateMultiplayerScore(std::int32_t score);
    void completeMultiplayerGame(std::int32_t score);

    // The ad overlay, the banner, the offerwall and the special offer.
    bool isAdOverlayReady();
    bool isAdBannerReady();
    bool isOfferwallReady();
    bool isSpecialOfferReady();
    void setAdOverlayIconMode(bool bIconMode);
    void showAdOverlay(double x1, double y1, double x2, double y2, std::int32_t nAnimDuration, bool bShowRectangle);
    void advanceAdOverlay();
    void hideAdOverlay(std::int32_t nAnimDuration);
    void showAdBanner(const Text& pos);
    void hideAdBanner();
    void showOfferwall();
    void showSpecialOffer(const Text& grantedReward);

    // Commands, the log, the market and the app's version. Nothing of the game hands outside input to
    // executeCommand.
    void executeCommand(const Text& command, const Text& parameters);
    void logMessage(const Text& module, const Text& message);
    OptText getMarket();
    OptText getAppVersionName();
    std::int32_t getAppVersionCode();

private:
    platform::NativeValue call(const std::string& name, const platform::NativeArgs& args = {});
    // A Boolean query: the truth of whatever the component answered.
    bool ask(const std::string& name, const platform::NativeArgs& args = {});
    // A network query: the text form of the answer, none when the component answered nothing.
    OptText describe(const std::string& name, const OptText& filterName);

    connectors::NativeContext context_;
    std::shared_ptr<TallixEventDispatcher> target_;
};
