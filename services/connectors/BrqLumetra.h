/*
 * Offers a static interface over one lazily made object. Callers use the public static methods;
 * those that need the own context fetch the private instance themselves. The underscore methods
 * are the instance side of BrqLumetraPlus, which reaches them as a friend. Only the context and
 * two callbacks are kept as state, and each callback slot holds one function, so a later setter
 * call replaces the earlier one.
 */
#pragma once
// The publisher's layer over the ads connector: its own names for the connector's ad, notification and
// analytics calls, and a second context on the same component for what the connector lacks (banner in a
// rectangle, interstitial and app-configuration callbacks, the publisher's log, market, version, ...).
#include "services/connectors/ConnectorCalls.h"
#include "services/connectors/Lumetra.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Declared ahead so that the friend line can name it without including its header.
class BrqLumetraPlus;

class BrqLumetra {
public:
    using Callback = std::function<void()>;
    using AppConfigCallback = std::function<void(const nlohmann::json& config)>;

    // These strings are writable, but the default arguments below are separate literals. Assigning
    // to PLACEMENT_DEFAULT, for example, does not change what isInterstitialReady() uses when
    // called without a placement.
    static inline std::string PLACEMENT_DEFAULT = "DEFAULT";
    static inline std::string INTERSTITIAL_PLACEMENT_DEFAULT = "DEFAULT";
    static inline std::string INTERSTITIAL_PLACEMENT_LEVEL_COMPLETED = "LEVEL_COMPLETED";
    static inline std::string REWARDED_PLACEMENT_SUCCESS = "SUCCESS";
    static inline std::string REWARDED_PLACEMENT_HELPER = "HELPER";
    static inline std::string REWARDED_PLACEMENT_NEUTRAL = "NEUTRAL";
    static inline std::string REWARD_ITEM = "ITEM";
    static inline std::string REWARD_COINS = "COINS";
    static inline std::string OVERLAY_TOP = "TOP";
    static inline std::string OVERLAY_BOTTOM = "BOTTOM";
    static inline std::string BANNER_TOP = "TOP";
    static inline std::string BANNER_BOTTOM = "BOTTOM";

    // Throws "This is a singleton, use getInstance(), do not call the constructor directly." when the
    // instance exists already.
    BrqLumetra();

    // Forwarders to the connector (they neither make the instance nor touch the own context).
    static void setReceivedCurrencyCallback(Lumetra::CurrencyCallback callback);
    static bool isInterstitialReady(const std::string& placement = "DEFAULT");
    static void showInterstitialAd(const std::string& placement = "DEFAULT");
    // Rewarded ads default to "NEUTRAL", unlike the other placements here, which default to
    // "DEFAULT". The readiness check and showRewardedAd() must keep the same default, or a caller
    // would check one placement and show another.
    static bool isRewardedAdReady(const std::string& placement = "NEUTRAL");
    static void showRewardedAd(Lumetra::RewardCallback onGranted, Callback onDeclined, Callback onUnavailable,
                               const std::string& placement = "NEUTRAL");
    static bool isOverlayAdReady(const std::string& placement = "DEFAULT");
    static bool isBannerAdReady(const std::string& placement = "DEFAULT");
    // Takes no placement, so the connector's own default applies; showBannerAdWithPosition() is
    // the form that lets the caller choose one.
    static void showOverlayAdWithPosition(const std::string& position);
    static void showBannerAdWithPosition(const std::string& placement = "DEFAULT",
                                         const std::string& position = "BOTTOM");
    static void hideOverlayAd();
    static void hideBannerAd();
    static bool isSpecialOfferReady(const std::string& placement = "DEFAULT");
    static void showSpecialOffer(const std::string& placement = "DEFAULT");
    static bool isOfferwallReady(const std::string& placement = "DEFAULT");
    static void showOfferwall(const std::string& placement = "DEFAULT");
    // An absent key or value is passed on as nullopt, which stays distinct from an empty text.
    static void logEvent(const std::string& eventType, const std::optional<std::string>& paramKey = std::nullopt,
                         const std::optional<std::string>& paramValue = std::nullopt);
    static void requestLocalNotificationPermission(Callback onGranted, Callback onRefused);
    static void enableLocalNotification(const std::string& title, const std::string& message, std::int32_t delay);
    static void disableLocalNotification();

    // Calls on the own context.
    static void setInterstitialCallback(Callback onInterstitialCompleted);
    static void showOverlayAdWithRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Called without arguments it asks for the "DEFAULT" placement at 0, 0 with a size of 468 by
    // 60. Placement comes first, so giving a rectangle means naming the placement too.
    static void showBannerAdWithRect(const std::string& placement = "DEFAULT", std::int32_t x = 0, std::int32_t y = 0,
                                     std::int32_t width = 468, std::int32_t height = 60);
    static void setAppConfigCallback(AppConfigCallback appConfigReceivedFunction);

    static connectors::NativeContext getContext();

    // Public, but normally reached through the listener set in the constructor. A null event is
    // ignored.
    void handleStatusEvent(const platform::NativeStatus* event);

private:
    // Gives BrqLumetraPlus access to getInstance() and the underscore methods, which other callers
    // cannot use.
    friend class BrqLumetraPlus;
    static BrqLumetra& getInstance();

    // Failures thrown by the component leave through this call and through the methods built on
    // it.
    platform::NativeValue ownCall(const std::string& name, const platform::NativeArgs& args = {});
    void _logMessage(const std::string& module, const std::string& message);
    std::optional<std::string> _getMarket();
    std::optional<std::string> _getAppVersionName();
    std::int32_t _getAppVersionCode();
    std::optional<std::string> _getConfigVariable(const std::string& varName);
    void _setSdkValue(const std::string& sdkId, const std::string& key, const std::string& value);
    void _setCurrentScreen(const std::string& name);

    // Set once in the constructor and possibly null, so it has to be tested before use.
    connectors::NativeContext context_;
    // Empty until its setter is called; an event that arrives earlier is passed over without an
    // error.
    Callback mInterstitialCompletedFunction;
    AppConfigCallback mAppConfigReceived;
};
