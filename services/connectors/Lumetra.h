/*
 * Presents the component as static functions over one hidden State, so callers create no object
 * and share the same callback slots. Readiness questions return their answer directly, while
 * rewards, permissions and consent decisions are handed to functions given with the request. Those
 * answers enter through handleStatusEvent, so a new kind of answer needs both a slot in State and
 * a status that empties or calls it.
 */
#pragma once
// The publisher's ads, consent and analytics connector: one named call on the device component per
// operation, and the component's later statuses turned into calls of the callbacks left in single slots.
// Every operation answers its default when the component is missing. Statuses it does not handle itself
// go to its store half, `purchases`.
#include "services/connectors/ConnectorCalls.h"
#include "services/connectors/LumetraInAppPurchases.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Lumetra {
public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(const std::string& rewardType, std::int32_t amount)>;
    using CurrencyCallback = std::function<void(std::int32_t amount)>;
    using Texts = std::optional<std::vector<std::string>>;

    // Inline gives each constant one object for the whole program, although several sources
    // include this header.
    static inline const std::string EXTENSION_ID = "co.lumetra.appconnector";
    static inline const std::string PLACEMENT_DEFAULT = "DEFAULT";
    static inline const std::string REWARDED_PLACEMENT_SUCCESS = "SUCCESS";
    static inline const std::string REWARDED_PLACEMENT_HELPER = "HELPER";
    static inline const std::string REWARDED_PLACEMENT_NEUTRAL = "NEUTRAL";
    static inline const std::string REWARD_ITEM = "ITEM";
    static inline const std::string REWARD_COINS = "COINS";
    static inline const std::string POSITION_TOP = "TOP";
    static inline const std::string POSITION_BOTTOM = "BOTTOM";

    static bool isLumetrad();
    static bool isInterstitialReady(const std::string& placement = PLACEMENT_DEFAULT);
    static void showInterstitialAd(const std::string& placement = PLACEMENT_DEFAULT);
    // Checking and showing share the NEUTRAL default, not DEFAULT. A caller that shows SUCCESS
    // must also ask about SUCCESS, or the readiness answer concerns another placement.
    static bool isRewardedAdReady(const std::string& placement = REWARDED_PLACEMENT_NEUTRAL);
    static void showRewardedAd(RewardCallback onGranted, Callback onDeclined, Callback onUnavailable,
                               const std::string& placement = REWARDED_PLACEMENT_NEUTRAL);
    static bool isBannerAdReady(const std::string& placement = PLACEMENT_DEFAULT);
    static void showBannerAdWithPosition(const std::string& position = POSITION_BOTTOM,
                                         const std::string& placement = PLACEMENT_DEFAULT);
    static void hideBannerAd();
    static bool isSpecialOfferReady(const std::string& placement = PLACEMENT_DEFAULT);
    static void showSpecialOffer(const std::string& placement = PLACEMENT_DEFAULT);
    static bool isOfferwallReady(const std::string& placement = PLACEMENT_DEFAULT);
    static void showOfferwall(const std::string& placement = PLACEMENT_DEFAULT);
    // Registered apart from showOfferwall, which takes no function of its own, so set it before
    // currency can arrive. It receives an amount without a reward type.
    static void setReceivedCurrencyCallback(CurrencyCallback onCurrencyReceived);
    // An absent key or value is nullopt, which stays distinct from an empty text.
    static void logEvent(const std::string& eventType, const std::optional<std::string>& paramKey = std::nullopt,
                         const std::optional<std::string>& paramValue = std::nullopt);
    static void logEventWithParameters(const std::string& eventType, const nlohmann::json* params);
    // The pointer lets extra data be left out. It is borrowed, so the caller keeps ownership of
    // the JSON object.
    static void logPurchaseEvent(const std::string& productId, const std::string& currencyCode, double price,
                                 const nlohmann::json* extraData = nullptr);
    static void requestLocalNotificationPermission(Callback onGranted, Callback onRefused);
    static void enableLocalNotification(const std::string& title, const std::string& message, std::int32_t delay);
    static void disableLocalNotification();
    static void requiresDataConsentOptIn(Callback onRequired, Callback onNotRequired);
    // No list (nullopt) and an empty list are two different arguments; the default is no list.
    static void serviceTermsOptIn(const Texts& requestedSdks = std::nullopt);
    static void showServiceOptInDialogs(const Texts& requestedSdks = std::nullopt, Callback onDialogComplete = {});
    static void serviceTermsOptOut();

    // The store half on the same context.
    static LumetraInAppPurchases& purchases();

    static void handleStatusEvent(const platform::NativeStatus* event);

private:
    // Only declared here, so its slots can change without touching the sources that include this
    // header.
    struct State;
    static State& state();
};
