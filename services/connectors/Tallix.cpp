#include "services/connectors/Tallix.h"

#include <utility>

namespace {
Tallix* instance = nullptr;
} // namespace

Tallix::Tallix() {
    connectors::refuseSecondInstance(instance);
    context_ = platform::NativeExtensionContext::create(EXTENSION_ID);
    if (context_) {
        context_->call("initialize");
        context_->setStatusListener([this](const platform::NativeStatus& status) { handleStatusEvent(&status); });
    }
}

Tallix& Tallix::getInstance() {
    return connectors::singleton(instance);
}

void Tallix::setEventDispatcher(std::shared_ptr<TallixEventDispatcher> eventDispatcher) {
    target_ = std::move(eventDispatcher);
}

void Tallix::handleStatusEvent(const platform::NativeStatus* event) {
    if (event == nullptr || !target_) {
        return; // statuses before a dispatcher is set are lost
    }
    auto target = target_;
    TallixEvent e(event->code, event->level);
    target->dispatchEvent(e);
}

platform::NativeValue Tallix::call(const std::string& name, const platform::NativeArgs& args) {
    if (!context_) {
        return {};
    }
    return context_->call(name, args);
}

void Tallix::showInterstitialAd() {
    call("showInterstitialAd");
}
void Tallix::loadSuccessAd(const std::string& strAchievement, const std::string& strReward, bool useGameGUI) {
    call("loadSuccessAd", {strAchievement, strReward, useGameGUI});
}
void Tallix::loadHelperAd(const std::string& strCaption, const std::string& strEnticementText,
                          const std::string& strReward, const std::string& strButtonLabel, bool useGameGUI) {
    call("loadHelperAd", {strCaption, strEnticementText, strReward, strButtonLabel, useGameGUI});
}
void Tallix::showSuccessAd(const std::optional<std::string>& tag, const std::optional<std::string>& filterName) {
    call("showSuccessAd", {connectors::text(tag), connectors::text(filterName)});
}
void Tallix::showHelperAd(const std::optional<std::string>& tag, const std::optional<std::string>& filterName) {
    call("showHelperAd", {connectors::text(tag), connectors::text(filterName)});
}
void Tallix::showMoreGames() {
    call("showMoreGames");
}
void Tallix::enableLocalNotification(const std::string& message) {
    call("enableLocalNotification", {message});
}
void Tallix::enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                              std::int32_t delaySeconds) {
    call("enableLocalNotificationWithDelay", {title, message, delaySeconds});
}
void Tallix::disableLocalNotification() {
    call("disableLocalNotification");
}
bool Tallix::arePushNotificationsAvailable() {
    return platform::nativeBool(call("arePushNotificationsAvailable"));
}
bool Tallix::arePushNotificationsEnabled() {
    return platform::nativeBool(call("arePushNotificationsEnabled"));
}
void Tallix::setPushNotificationsChannel(const std::string& channel) {
    call("setPushNotificationsChannel", {channel});
}
void Tallix::enablePushNotifications() {
    call("enablePushNotifications");
}
void Tallix::disablePushNotifications() {
    call("disablePushNotifications");
}
void Tallix::enterGameScreen(const std::string& name, bool allowOverlays) {
    call("enterGameScreen", {name, allowOverlays});
}
void Tallix::leaveGameScreen() {
    call("leaveGameScreen");
}
void Tallix::reportGameEvent(const std::string& eventName) {
    call("reportGameEvent", {eventName});
}
void Tallix::reportGameEventWithValue(const std::string& eventName, const std::string& valueName,
                                      std::int32_t valueData) {
    call("reportGameEventWithValue", {eventName, valueName, valueData});
}
void Tallix::setSuccessAdsAutoMode(const std::string& strSuccessAchievement, const std::string& strSuccessReward,
                                   bool useGameGUI) {
    call("setSuccessAdsAutoMode", {strSuccessAchievement, strSuccessReward, useGameGUI});
}
void Tallix::setHelperAdsAutoMode(const std::string& strHelperCaption, const std::string& strHelperEnticementText,
                                  const std::string& strHelperReward, const std::string& strHelperButtonLabel,
                                  bool useGameGUI) {
    call("setHelperAdsAutoMode",
         {strHelperCaption, strHelperEnticementText, strHelperReward, strHelperButtonLabel, useGameGUI});
}
void Tallix::rewardedAdSetupComplete() {
    call("rewardedAdSetupComplete");
}
bool Tallix::isAdBannerReady() {
    return platform::nativeBool(call("isAdBannerReady"));
}
void Tallix::showAdBanner(const std::string& pos) {
    call("showAdBanner", {pos});
}
void Tallix::hideAdBanner() {
    call("hideAdBanner");
}
void Tallix::logMessage(const std::string& module, const std::string& message) {
    call("logMessage", {module, message});
}
std::optional<std::string> Tallix::getMarket() {
    return connectors::textAnswer(call("getMarket"));
}
std::optional<std::string> Tallix::getAppVersionName() {
    return connectors::textAnswer(call("getAppVersionName"));
}
std::int32_t Tallix::getAppVersionCode() {
    return platform::nativeInt(call("getAppVersionCode"));
}
