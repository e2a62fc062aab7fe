/*
 * Forwards the game's requests for ads, offers, event logging, notifications and consent to a
 * native extension, and brings the extension's answers back as callbacks. All of it shares one
 * State, made on first use, which holds the extension context, the callback slots and the
 * purchases object. A request that expects an answer stores its callbacks first and then makes the
 * native call; the answer comes later as a status event, and handleStatusEvent picks the slot by
 * the event's code. Codes it does not know go on to the purchases object.
 */
#include "services/connectors/Lumetra.h"

#include <memory>
#include <utility>

using connectors::logCall;
using connectors::safeCall;
using connectors::textOrNull;
using platform::NativeArgs;
using platform::NativeValue;

// There is one slot for each kind of answer, not one for each request. A new request of the same
// kind replaces the callbacks of the one before, and passing empty callbacks clears them.
struct Lumetra::State {
    connectors::NativeContext context;
    std::unique_ptr<LumetraInAppPurchases> purchases;
    RewardCallback onRewardGrantedCallback;
    Callback onRewardDeclinedCallback;
    Callback onRewardUnavailableCallback;
    CurrencyCallback onCurrencyGrantedCallback;
    Callback onPermissionGrantedCallback;
    Callback onPermissionRefusedCallback;
    Callback onServiceOptInRequiredCallback;
    Callback onServiceOptInNotRequiredCallback;
    Callback onDialogCompleteCallback;
};

namespace {

const std::string kLog = "[Lumetra]";

// The list text of service names, or nothing for an absent or empty list.
std::optional<std::string> joinedList(const Lumetra::Texts& list) {
    // Both cases give nothing rather than an empty text, and the callers then leave the argument
    // out of the native call. Otherwise {"a", "b"} gives "a,b".
    if (!list || list->empty()) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        out += (i > 0 ? "," : "") + (*list)[i];
    }
    return out;
}

// The shared path of the readiness checks for a placement. It passes through logCall at every
// check, which matters to a game that asks in each frame.
bool query(const connectors::NativeContext& ctx, const std::string& name, const std::string& placement) {
    logCall(kLog, name, {{"placement", placement}});
    return platform::nativeBool(safeCall(ctx, false, name, {placement}));
}

// The shared path of the calls whose only argument is the placement. The banner has its own code
// because it sends a position as well.
void command(const connectors::NativeContext& ctx, const std::string& name, const std::string& placement) {
    logCall(kLog, name, {{"placement", placement}});
    safeCall(ctx, {}, name, {placement});
}

} // namespace

Lumetra::State& Lumetra::state() {
    // The context is opened once, on the connector's first use, and kept for the life of the game.
    static State* s = [] {
        auto* st = new State();
        st->context = platform::NativeExtensionContext::create(EXTENSION_ID);
        // Creation can give no context. The listener is then skipped, but the State and its
        // purchases object are still made, so the rest of the class can use them without a null
        // check.
        if (st->context) {
            // The listener captures nothing and finds the State through state() again, so it
            // relies on events arriving only after this initialiser has returned.
            st->context->setStatusListener([](const platform::NativeStatus& status) { handleStatusEvent(&status); });
        }
        st->purchases = std::make_unique<LumetraInAppPurchases>(st->context);
        return st;
    }();
    return *s;
}

bool Lumetra::isLumetrad() {
    return platform::nativeBool(safeCall(state().context, false, "isLumetrad"));
}

bool Lumetra::isInterstitialReady(const std::string& placement) {
    return query(state().context, "isInterstitialReady", placement);
}

void Lumetra::showInterstitialAd(const std::string& placement) {
    command(state().context, "showInterstitialAd", placement);
}

bool Lumetra::isRewardedAdReady(const std::string& placement) {
    return query(state().context, "isRewardedAdReady", placement);
}

void Lumetra::showRewardedAd(RewardCallback onGranted, Callback onDeclined, Callback onUnavailable,
                             const std::string& placement) {
    // The callbacks are stored before the native call, so an answer raised during that call
    // already finds them. The three belong together: the first answer to arrive empties all of
    // them.
    State& s = state();
    s.onRewardGrantedCallback = std::move(onGranted);
    s.onRewardDeclinedCallback = std::move(onDeclined);
    s.onRewardUnavailableCallback = std::move(onUnavailable);
    command(s.context, "showRewardedAd", placement);
}

bool Lumetra::isBannerAdReady(const std::string& placement) {
    return query(state().context, "isBannerAdReady", placement);
}

void Lumetra::showBannerAdWithPosition(const std::string& position, const std::string& placement) {
    logCall(kLog, "showBannerAdWithPosition", {{"position", position}, {"placement", placement}});
    // The native function takes the placement first and the position second, the reverse of this
    // method's parameters.
    safeCall(state().context, {}, "showBannerAdWithPosition", {placement, position});
}

void Lumetra::hideBannerAd() {
    logCall(kLog, "hideBannerAd", {});
    safeCall(state().context, {}, "hideBannerAd");
}

bool Lumetra::isSpecialOfferReady(const std::string& placement) {
    return query(state().context, "isSpecialOfferReady", placement);
}

void Lumetra::showSpecialOffer(const std::string& placement) {
    command(state().context, "showSpecialOffer", placement);
}

bool Lumetra::isOfferwallReady(const std::string& placement) {
    return query(state().context, "isOfferwallReady", placement);
}

void Lumetra::showOfferwall(const std::string& placement) {
    command(state().context, "showOfferwall", placement);
}

// This callback is not used up by an event: it serves each onCurrencyReceived until another call
// replaces it.
void Lumetra::setReceivedCurrencyCallback(CurrencyCallback onCurrencyReceived) {
    State& s = state();
    s.onCurrencyGrantedCallback = std::move(onCurrencyReceived);
    logCall(kLog, "setCurrencyCallback", {});
    safeCall(s.context, {}, "setCurrencyCallback");
}

void Lumetra::logEvent(const std::string& eventType, const std::optional<std::string>& paramKey,
                       const std::optional<std::string>& paramValue) {
    logCall(kLog, "logEvent", {{"eventType", eventType}, {"(param) " + textOrNull(paramKey), textOrNull(paramValue)}});
    // An absent key or value still takes its place, so the native side gets three arguments in
    // every case.
    safeCall(state().context, {}, "logEvent", {eventType, connectors::text(paramKey), connectors::text(paramValue)});
}

void Lumetra::logEventWithParameters(const std::string& eventType, const nlohmann::json* params) {
    std::vector<connectors::LoggedArg> logged{{"eventType", eventType}};
    // Only an object is spelled out in the log. Texts are logged bare and other values as JSON, so
    // "easy" shows as easy and a nested list as its JSON text.
    if (params != nullptr && params->is_object()) {
        for (auto it = params->begin(); it != params->end(); ++it) {
            logged.emplace_back("(param) " + it.key(), it->is_string() ? it->get<std::string>() : it->dump());
        }
    }
    logCall(kLog, "logEventWithParameters", logged);
    // The whole JSON value is sent whatever its kind, and a missing one goes as the text "null",
    // so the native side gets two arguments either way.
    std::string json = params != nullptr ? params->dump() : "null";
    safeCall(state().context, {}, "logEventWithParameters", {eventType, json});
}

void Lumetra::logPurchaseEvent(const std::string& productId, const std::string& currencyCode, double price,
                               const nlohmann::json* extraData) {
    std::vector<connectors::LoggedArg> logged{
        {"productId", productId}, {"currencyCode", currencyCode}, {"price", platform::nativeToString(price)}};
    if (extraData != nullptr && extraData->is_object()) {
        for (auto it = extraData->begin(); it != extraData->end(); ++it) {
            logged.emplace_back("(extraData) " + it.key(), it->is_string() ? it->get<std::string>() : it->dump());
        }
    }
    logCall(kLog, "logPurchaseEvent", logged);
    // Missing extra data goes as an empty object here, unlike logEventWithParameters, which sends
    // "null". The price is sent as a number and turned into text only for the log.
    std::string json = extraData != nullptr ? extraData->dump() : "{}";
    safeCall(state().context, {}, "logPurchaseEvent", {productId, currencyCode, price, json});
}

void Lumetra::requestLocalNotificationPermission(Callback onGranted, Callback onRefused) {
    State& s = state();
    s.onPermissionGrantedCallback = std::move(onGranted);
    s.onPermissionRefusedCallback = std::move(onRefused);
    logCall(kLog, "requestLocalNotificationPermission", {});
    safeCall(s.context, {}, "requestLocalNotificationPermission");
}

void Lumetra::enableLocalNotification(const std::string& title, const std::string& message, std::int32_t delay) {
    logCall(kLog, "enableLocalNotification",
            {{"title", title}, {"message", message}, {"delay", std::to_string(delay)}});
    safeCall(state().context, {}, "enableLocalNotification", {title, message, delay});
}

void Lumetra::disableLocalNotification() {
    logCall(kLog, "disableLocalNotification", {});
    safeCall(state().context, {}, "disableLocalNotification");
}

// Unlike the reward and permission callbacks, these two stay in place after an answer, so a
// repeated event calls them again until a new request replaces them.
void Lumetra::requiresDataConsentOptIn(Callback onRequired, Callback onNotRequired) {
    State& s = state();
    s.onServiceOptInRequiredCallback = std::move(onRequired);
    s.onServiceOptInNotRequiredCallback = std::move(onNotRequired);
    logCall(kLog, "requiresDataConsentOptIn", {});
    safeCall(s.context, {}, "requiresDataConsentOptIn");
}

void Lumetra::serviceTermsOptIn(const Texts& requestedSdks) {
    auto list = joinedList(requestedSdks);
    // With no names, the native function is called without an argument instead of with an empty
    // list text.
    if (list) {
        logCall(kLog, "serviceTermsOptIn", {{"sdks", *list}});
        safeCall(state().context, {}, "serviceTermsOptIn", {*list});
    } else {
        logCall(kLog, "serviceTermsOptIn", {});
        safeCall(state().context, {}, "serviceTermsOptIn");
    }
}

void Lumetra::showServiceOptInDialogs(const Texts& requestedSdks, Callback onDialogComplete) {
    State& s = state();
    // Stored before the list is looked at, so both forms of the native call report to the same
    // callback.
    s.onDialogCompleteCallback = std::move(onDialogComplete);
    auto list = joinedList(requestedSdks);
    if (list) {
        logCall(kLog, "showServiceOptInDialogs", {{"sdks", *list}});
        safeCall(s.context, {}, "showServiceOptInDialogs", {*list});
    } else {
        logCall(kLog, "showServiceOptInDialogs", {});
        safeCall(s.context, {}, "showServiceOptInDialogs");
    }
}

void Lumetra::serviceTermsOptOut() {
    logCall(kLog, "serviceTermsOptOut", {});
    safeCall(state().context, {}, "serviceTermsOptOut");
}

// The reference stays valid for the life of the game, since the State is not deleted. Calling this
// first also opens the context.
LumetraInAppPurchases& Lumetra::purchases() {
    return *state().purchases;
}

// Codes are matched exactly. An answer whose callback is empty is dropped quietly, and a reward or
// permission answer still empties its slots in that case.
void Lumetra::handleStatusEvent(const platform::NativeStatus* event) {
    if (event == nullptr) {
        return;
    }
    State& s = state();
    const std::string& code = event->code;
    // A reward or permission answer ends its request: the slots are emptied before the callback runs, so a
    // new request made from inside the answer keeps its own callbacks.
    auto takeReward = [&s] {
        struct Taken {
            RewardCallback granted;
            Callback declined;
            Callback unavailable;
        } taken{std::move(s.onRewardGrantedCallback), std::move(s.onRewardDeclinedCallback),
                std::move(s.onRewardUnavailableCallback)};
        // A moved-from std::function may still hold something, so each slot is cleared explicitly.
        // All three go, not just the one answered: after onRewardDeclined, a late
        // onRewardUnavailable finds nothing to call.
        s.onRewardGrantedCallback = nullptr;
        s.onRewardDeclinedCallback = nullptr;
        s.onRewardUnavailableCallback = nullptr;
        return taken;
    };
    auto takePermission = [&s] {
        // The first is the granted callback and the second the refused one; the branches below
        // depend on this order.
        std::pair<Callback, Callback> taken{std::move(s.onPermissionGrantedCallback),
                                            std::move(s.onPermissionRefusedCallback)};
        s.onPermissionGrantedCallback = nullptr;
        s.onPermissionRefusedCallback = nullptr;
        return taken;
    };
    auto callKept = [](const Callback& fn) {
        // The copy keeps the function alive while it runs. A dialog callback may call
        // showServiceOptInDialogs again, which overwrites the very slot it came from.
        if (auto copy = fn) {
            copy();
        }
    };
    if (code == "onCurrencyReceived") {
        // Copied for the same reason: the callback may set a new currency callback while it is
        // running.
        if (auto fn = s.onCurrencyGrantedCallback) {
            fn(connectors::levelAsInt(event->level));
        }
    } else if (code == "onCoinsRewardGranted" || code == "onItemRewardGranted") {
        auto taken = takeReward();
        if (taken.granted) {
            bool coins = code == "onCoinsRewardGranted";
            // Only a coin reward reads the event's level as its amount. An item reward reports 0,
            // whatever its level holds.
            taken.granted(coins ? REWARD_COINS : REWARD_ITEM, coins ? connectors::levelAsInt(event->level) : 0);
        }
    } else if (code == "onRewardDeclined") {
        callKept(takeReward().declined);
    } else if (code == "onRewardUnavailable") {
        callKept(takeReward().unavailable);
    } else if (code == "onLocalNotificationPermissionGranted") {
        callKept(takePermission().first);
    } else if (code == "onLocalNotificationPermissionRefused") {
        callKept(takePermission().second);
    } else if (code == "onServiceOptInRequired") {
        callKept(s.onServiceOptInRequiredCallback);
    } else if (code == "onServiceOptInNotRequired") {
        callKept(s.onServiceOptInNotRequiredCallback);
    } else if (code == "onDialogComplete") {
        callKept(s.onDialogCompleteCallback);
    } else {
        // Every other code ends here, so a new event of this class needs its own branch above or
        // it goes to the purchases object. That object was made together with the State, so it
        // exists by now.
        s.purchases->handleStatusEvent(event);
    }
}
