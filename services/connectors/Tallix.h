#pragma once
// The publisher's older ads and engagement connector: a singleton over its own component, one native call
// per operation (nothing without the component: queries answer false or no text), and every status of the
// component re-dispatched unchanged as a TallixEvent on the dispatcher the caller supplies. These are the
// operations the services use.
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
    static inline const std::string EXTENSION_ID = "com.brq.appconnector";

    // Throws "This is a singleton, use getInstance(), do not call the constructor directly." when the
    // instance exists already.
    Tallix();
    static Tallix& getInstance();

    void setEventDispatcher(std::shared_ptr<TallixEventDispatcher> eventDispatcher);
    void handleStatusEvent(const platform::NativeStatus* event);

    void showInterstitialAd();
    void loadSuccessAd(const std::string& strAchievement, const std::string& strReward, bool useGameGUI);
    void loadHelperAd(const std::string& strCaption, const std::string& strEnticementText, const std::string& strReward,
                      const std::string& strButtonLabel, bool useGameGUI);
    void showSuccessAd(const std::optional<std::string>& tag, const std::optional<std::string>& filterName);
    void showHelperAd(const std::optional<std::string>& tag, const std::optional<std::string>& filterName);
    void showMoreGames();
    void enableLocalNotification(const std::string& message);
    void enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                          std::int32_t delaySeconds);
    void disableLocalNotification();
    bool arePushNotificationsAvailable();
    bool arePushNotificationsEnabled();
    void setPushNotificationsChannel(const std::string& channel);
    void enablePushNotifications();
    void disablePushNotifications();
    void enterGameScreen(const std::string& name, bool allowOverlays);
    void leaveGameScreen();
    void reportGameEvent(const std::string& eventName);
    void reportGameEventWithValue(const std::string& eventName, const std::string& valueName, std::int32_t valueData);
    void setSuccessAdsAutoMode(const std::string& strSuccessAchievement, const std::string& strSuccessReward,
                               bool useGameGUI);
    void setHelperAdsAutoMode(const std::string& strHelperCaption, const std::string& strHelperEnticementText,
                              const std::string& strHelperReward, const std::string& strHelperButtonLabel,
                              bool useGameGUI);
    void rewardedAdSetupComplete();
    bool isAdBannerReady();
    void showAdBanner(const std::string& pos);
    void hideAdBanner();
    void logMessage(const std::string& module, const std::string& message);
    std::optional<std::string> getMarket();
    std::optional<std::string> getAppVersionName();
    std::int32_t getAppVersionCode();

private:
    platform::NativeValue call(const std::string& name, const platform::NativeArgs& args = {});

    connectors::NativeContext context_;
    std::shared_ptr<TallixEventDispatcher> target_;
};
