/*
 * Turns the publisher's static ad, notification and analytics calls into calls on two routes. Most
 * go straight to Lumetra and need no instance; the rest go through getInstance() and ownCall() to
 * this class's own native context, opened under the same extension id. Answers come back at once
 * as a NativeValue, while interstitial and configuration results arrive later as status events,
 * which handleStatusEvent() matches by code to the stored callbacks. A setter therefore stores its
 * callback first and only then asks the component for events.
 */
#include "services/connectors/BrqLumetra.h"

#include "services/connectors/BrqLumetraPlus.h"

#include <utility>

namespace {
// Null until the first getInstance() call, which fills it through connectors::singleton(); the
// constructor reads it to detect a second construction.
BrqLumetra* instance = nullptr;
} // namespace

BrqLumetra::BrqLumetra() {
    // Runs before the context is created, so a refused construction opens nothing. During
    // getInstance() the pointer is still null here, because it is assigned only after the
    // constructor returns.
    connectors::refuseSecondInstance(instance);
    context_ = platform::NativeExtensionContext::create(Lumetra::EXTENSION_ID);
    // A null context is an accepted state: no listener is attached, and ownCall() then answers an
    // empty value for each request.
    if (context_) {
        // The listener holds a raw this pointer, so the object must outlive its context's events;
        // the singleton is kept for the life of the game. The status is passed by address and is
        // only borrowed for the call.
        context_->setStatusListener([this](const platform::NativeStatus& status) { handleStatusEvent(&status); });
    }
}

BrqLumetra& BrqLumetra::getInstance() {
    return connectors::singleton(instance);
}

// Makes the instance on first use and returns a shared pointer, which is null when the component
// could not be opened.
connectors::NativeContext BrqLumetra::getContext() {
    return getInstance().context_;
}

void BrqLumetra::setReceivedCurrencyCallback(Lumetra::CurrencyCallback callback) {
    Lumetra::setReceivedCurrencyCallback(std::move(callback));
}
bool BrqLumetra::isInterstitialReady(const std::string& placement) {
    return Lumetra::isInterstitialReady(placement);
}
void BrqLumetra::showInterstitialAd(const std::string& placement) {
    Lumetra::showInterstitialAd(placement);
}
bool BrqLumetra::isRewardedAdReady(const std::string& placement) {
    return Lumetra::isRewardedAdReady(placement);
}
void BrqLumetra::showRewardedAd(Lumetra::RewardCallback onGranted, Callback onDeclined, Callback onUnavailable,
                                const std::string& placement) {
    Lumetra::showRewardedAd(std::move(onGranted), std::move(onDeclined), std::move(onUnavailable), placement);
}
// Overlay and banner are two names for one thing here: both readiness checks make the same
// connector call, as do both hide methods.
bool BrqLumetra::isOverlayAdReady(const std::string& placement) {
    return Lumetra::isBannerAdReady(placement);
}
bool BrqLumetra::isBannerAdReady(const std::string& placement) {
    return Lumetra::isBannerAdReady(placement);
}
void BrqLumetra::showOverlayAdWithPosition(const std::string& position) {
    Lumetra::showBannerAdWithPosition(position);
}
void BrqLumetra::showBannerAdWithPosition(const std::string& placement, const std::string& position) {
    // The connector takes the position first and the placement second, the reverse of this method.
    // Both are strings, so a swapped order would still compile.
    Lumetra::showBannerAdWithPosition(position, placement);
}
void BrqLumetra::hideOverlayAd() {
    Lumetra::hideBannerAd();
}
void BrqLumetra::hideBannerAd() {
    Lumetra::hideBannerAd();
}
bool BrqLumetra::isSpecialOfferReady(const std::string& placement) {
    return Lumetra::isSpecialOfferReady(placement);
}
void BrqLumetra::showSpecialOffer(const std::string& placement) {
    Lumetra::showSpecialOffer(placement);
}
bool BrqLumetra::isOfferwallReady(const std::string& placement) {
    return Lumetra::isOfferwallReady(placement);
}
void BrqLumetra::showOfferwall(const std::string& placement) {
    Lumetra::showOfferwall(placement);
}
void BrqLumetra::logEvent(const std::string& eventType, const std::optional<std::string>& paramKey,
                          const std::optional<std::string>& paramValue) {
    Lumetra::logEvent(eventType, paramKey, paramValue);
}
void BrqLumetra::requestLocalNotificationPermission(Callback onGranted, Callback onRefused) {
    Lumetra::requestLocalNotificationPermission(std::move(onGranted), std::move(onRefused));
}
void BrqLumetra::enableLocalNotification(const std::string& title, const std::string& message, std::int32_t delay) {
    Lumetra::enableLocalNotification(title, message, delay);
}
void BrqLumetra::disableLocalNotification() {
    Lumetra::disableLocalNotification();
}

// The one gate to the own context. Without a context the call is skipped and an empty value
// returned, which textAnswer() turns into nullopt.
platform::NativeValue BrqLumetra::ownCall(const std::string& name, const platform::NativeArgs& args) {
    // No safe-call default here: a rejected call passes its failure to the caller.
    if (!context_) {
        return {};
    }
    return context_->call(name, args);
}

void BrqLumetra::setInterstitialCallback(Callback onInterstitialCompleted) {
    BrqLumetra& self = getInstance();
    // Stored before the request, so an event raised while the call is still running already finds
    // the new callback.
    self.mInterstitialCompletedFunction = std::move(onInterstitialCompleted);
    self.ownCall("requestInterstitialEvents");
}

void BrqLumetra::showOverlayAdWithRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    // Uses the same native function as showBannerAdWithRect(), with the placement fixed. The
    // explicit std::string selects the text form of the native value instead of leaving a bare
    // char pointer to convert.
    getInstance().ownCall("showBannerAdWithRect", {std::string("DEFAULT"), x, y, width, height});
}

void BrqLumetra::showBannerAdWithRect(const std::string& placement, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height) {
    getInstance().ownCall("showBannerAdWithRect", {placement, x, y, width, height});
}

void BrqLumetra::setAppConfigCallback(AppConfigCallback appConfigReceivedFunction) {
    BrqLumetra& self = getInstance();
    // Must precede the request for the same reason as in setInterstitialCallback(): the
    // configuration may be answered during the call.
    self.mAppConfigReceived = std::move(appConfigReceivedFunction);
    self.ownCall("requestAppConfig");
}

void BrqLumetra::_logMessage(const std::string& module, const std::string& message) {
    ownCall("logMessage", {module, message});
}
std::optional<std::string> BrqLumetra::_getMarket() {
    return connectors::textAnswer(ownCall("getMarket"));
}
std::optional<std::string> BrqLumetra::_getAppVersionName() {
    return connectors::textAnswer(ownCall("getAppVersionName"));
}
std::int32_t BrqLumetra::_getAppVersionCode() {
    return platform::nativeInt(ownCall("getAppVersionCode"));
}
std::optional<std::string> BrqLumetra::_getConfigVariable(const std::string& varName) {
    return connectors::textAnswer(ownCall("getConfigVariable", {varName}));
}
void BrqLumetra::_setSdkValue(const std::string& sdkId, const std::string& key, const std::string& value) {
    ownCall("setSdkValue", {sdkId, key, value});
}
void BrqLumetra::_setCurrentScreen(const std::string& name) {
    ownCall("setCurrentScreen", {name});
}

void BrqLumetra::handleStatusEvent(const platform::NativeStatus* event) {
    if (event == nullptr) {
        return;
    }
    if (event->code == "onInterstitialCompleted") {
        // Calls a copy, so a callback that sets a new one while it runs does not destroy the
        // function being executed.
        if (auto fn = mInterstitialCompletedFunction) {
            fn();
        }
    } else if (event->code == "onAppConfigReceived") {
        // The last argument turns parse exceptions off: malformed text gives a discarded value,
        // and the callback is then not called.
        nlohmann::json config = nlohmann::json::parse(event->level, nullptr, false);
        if (!config.is_discarded()) {
            if (auto fn = mAppConfigReceived) {
                fn(config);
            }
        }
    }
    BrqLumetraPlus::handleStatusEvent(event);
}
