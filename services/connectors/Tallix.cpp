/*
 * Forwards game requests by name to one native extension and passes its statuses to a replaceable
 * event dispatcher. The constructor creates and initializes the extension, then installs the
 * listener that leads to handleStatusEvent. Outgoing requests after that pass through call, which
 * gives an empty value when no extension exists; ask and describe build on it for yes-or-no and
 * text answers. Show and load requests return nothing, so their outcome can be learned only from
 * statuses or a later question.
 */
#include "services/connectors/Tallix.h"

#include <utility>
#include <variant>

namespace {
// Shared by the constructor's check and getInstance, so both judge by the same pointer.
Tallix* instance = nullptr;
} // namespace

Tallix::Tallix() {
    // Comes first, so the check precedes creating and initializing another context.
    connectors::refuseSecondInstance(instance);
    context_ = platform::NativeExtensionContext::create(EXTENSION_ID);
    // Without a context the object still exists, and its methods remain callable through the check
    // in call.
    if (context_) {
        context_->call("initialize");
        // The listener captures this, so the object must stay alive as long as the context can
        // deliver statuses.
        context_->setStatusListener([this](const platform::NativeStatus& status) { handleStatusEvent(&status); });
    }
}

Tallix& Tallix::getInstance() {
    return connectors::singleton(instance);
}

// Replaces the previous dispatcher; passing null stops delivery until another is set.
void Tallix::setEventDispatcher(std::shared_ptr<TallixEventDispatcher> eventDispatcher) {
    target_ = std::move(eventDispatcher);
}

void Tallix::handleStatusEvent(const platform::NativeStatus* event) {
    if (event == nullptr || !target_) {
        return; // statuses before a dispatcher is set are lost
    }
    // This copy keeps the dispatcher alive through the dispatch, even if a listener calls
    // setEventDispatcher and releases the member's reference.
    auto target = target_;
    // The event lives on the stack until this method returns, so a listener must not keep its
    // address.
    TallixEvent e(event->code, event->level);
    target->dispatchEvent(e);
}

// The single place that tests for a context. The name must match the native function exactly, so
// renaming a C++ method does not mean changing its string.
platform::NativeValue Tallix::call(const std::string& name, const platform::NativeArgs& args) {
    if (!context_) {
        return {};
    }
    return context_->call(name, args);
}

// Also converts the empty value of a missing context, so truthy decides that case too and callers
// cannot tell it from a real answer of the same truth.
bool Tallix::ask(const std::string& name, const platform::NativeArgs& args) {
    return connectors::truthy(call(name, args));
}

// Keeps "no answer" apart from text: an empty value becomes nullopt before nativeToString could
// turn it into a string. Other kinds are converted, so a numeric answer comes back as its text
// form.
Tallix::OptText Tallix::describe(const std::string& name, const OptText& filterName) {
    platform::NativeValue answer = call(name, {connectors::text(filterName)});
    if (std::holds_alternative<std::monostate>(answer)) {
        return std::nullopt;
    }
    return platform::nativeToString(answer);
}

// ---- interstitials and rewarded ads ----

void Tallix::showInterstitialAd() {
    call("showInterstitialAd");
}
// The JSON travels as unparsed text, so malformed input is not noticed on this side.
void Tallix::setSuccessAdsVars(const Text& strNetwork, const Text& strJsonVars) {
    call("setSuccessAdsVars", {strNetwork, strJsonVars});
}
void Tallix::setHelperAdsVars(const Text& strNetwork, const Text& strJsonVars) {
    call("setHelperAdsVars", {strNetwork, strJsonVars});
}
void Tallix::setNeutralAdsVars(const Text& strNetwork, const Text& strJsonVars) {
    call("setNeutralAdsVars", {strNetwork, strJsonVars});
}
// The values are positional. Their order and kinds, here two texts and a boolean, are the
// agreement with the native function and must change on both sides together.
void Tallix::loadSuccessAd(const Text& strAchievement, const Text& strReward, bool useGameGUI) {
    call("loadSuccessAd", {strAchievement, strReward, useGameGUI});
}
void Tallix::loadHelperAd(const Text& strCaption, const Text& strEnticementText, const Text& strReward,
                          const Text& strButtonLabel, bool useGameGUI) {
    call("loadHelperAd", {strCaption, strEnticementText, strReward, strButtonLabel, useGameGUI});
}
void Tallix::loadNeutralAd(const Text& strCaption, const Text& strBody, bool useGameGUI) {
    call("loadNeutralAd", {strCaption, strBody, useGameGUI});
}
// Both optional values are sent even when absent. With no tag and the filter "a", the call still
// carries two arguments, so "a" stays in second place.
void Tallix::showSuccessAd(const OptText& tag, const OptText& filterName) {
    call("showSuccessAd", {connectors::text(tag), connectors::text(filterName)});
}
void Tallix::showHelperAd(const OptText& tag, const OptText& filterName) {
    call("showHelperAd", {connectors::text(tag), connectors::text(filterName)});
}
void Tallix::showNeutralAd(const OptText& tag, const OptText& filterName) {
    call("showNeutralAd", {connectors::text(tag), connectors::text(filterName)});
}
// The keywords go out as one text and are not split here. The show methods and network getters
// take a filter name as well, so the same spelling must be used throughout.
void Tallix::filterSuccessAds(const Text& filterName, const Text& filterKeywords) {
    call("filterSuccessAds", {filterName, filterKeywords});
}
void Tallix::filterHelperAds(const Text& filterName, const Text& filterKeywords) {
    call("filterHelperAds", {filterName, filterKeywords});
}
void Tallix::filterNeutralAds(const Text& filterName, const Text& filterKeywords) {
    call("filterNeutralAds", {filterName, filterKeywords});
}
// This and the following network getters use describe, so nullopt means no answer, while an empty
// string is an answer.
Tallix::OptText Tallix::getSuccessAdNetworkName(const OptText& filterName) {
    return describe("getSuccessAdNetworkName", filterName);
}
Tallix::OptText Tallix::getSuccessAdNetworkType(const OptText& filterName) {
    return describe("getSuccessAdNetworkType", filterName);
}
Tallix::OptText Tallix::getSuccessAdNetworkTags(const OptText& filterName) {
    return describe("getSuccessAdNetworkTags", filterName);
}
Tallix::OptText Tallix::getHelperAdNetworkName(const OptText& filterName) {
    return describe("getHelperAdNetworkName", filterName);
}
Tallix::OptText Tallix::getHelperAdNetworkType(const OptText& filterName) {
    return describe("getHelperAdNetworkType", filterName);
}
Tallix::OptText Tallix::getHelperAdNetworkTags(const OptText& filterName) {
    return describe("getHelperAdNetworkTags", filterName);
}
Tallix::OptText Tallix::getNeutralAdNetworkName(const OptText& filterName) {
    return describe("getNeutralAdNetworkName", filterName);
}
Tallix::OptText Tallix::getNeutralAdNetworkType(const OptText& filterName) {
    return describe("getNeutralAdNetworkType", filterName);
}
Tallix::OptText Tallix::getNeutralAdNetworkTags(const OptText& filterName) {
    return describe("getNeutralAdNetworkTags", filterName);
}
bool Tallix::doesSuccessAdProvideGUI(const OptText& filterName) {
    return ask("doesSuccessAdProvideGUI", {connectors::text(filterName)});
}
bool Tallix::doesHelperAdProvideGUI(const OptText& filterName) {
    return ask("doesHelperAdProvideGUI", {connectors::text(filterName)});
}
bool Tallix::doesNeutralAdProvideGUI(const OptText& filterName) {
    return ask("doesNeutralAdProvideGUI", {connectors::text(filterName)});
}
// The auto mode setters take the same values in the same order as the matching load methods; keep
// the two in step when a parameter is added.
void Tallix::setSuccessAdsAutoMode(const Text& strSuccessAchievement, const Text& strSuccessReward, bool useGameGUI) {
    call("setSuccessAdsAutoMode", {strSuccessAchievement, strSuccessReward, useGameGUI});
}
void Tallix::setHelperAdsAutoMode(const Text& strHelperCaption, const Text& strHelperEnticementText,
                                  const Text& strHelperReward, const Text& strHelperButtonLabel, bool useGameGUI) {
    call("setHelperAdsAutoMode",
         {strHelperCaption, strHelperEnticementText, strHelperReward, strHelperButtonLabel, useGameGUI});
}
void Tallix::setNeutralAdsAutoMode(const Text& strNeutralCaption, const Text& strNeutralBody, bool useGameGUI) {
    call("setNeutralAdsAutoMode", {strNeutralCaption, strNeutralBody, useGameGUI});
}
void Tallix::rewardedAdSetupComplete() {
    call("rewardedAdSetupComplete");
}

// ---- achievements, incentives, purchases, attribution ----

void Tallix::reportAchievement(const Text& achievementName) {
    call("reportAchievement", {achievementName});
}
void Tallix::promptIncentive(const Text& incentiveName, const Text& incentiveText) {
    call("promptIncentive", {incentiveName, incentiveText});
}
// promptIncentive returns nothing, so whether the reward was granted is asked separately, under
// the same incentive name.
bool Tallix::isIncentiveRewardGranted(const Text& incentiveName) {
    return ask("isIncentiveRewardGranted", {incentiveName});
}
// The price is a bare number: no currency accompanies it.
void Tallix::reportPurchase(const Text& productName, double productPrice) {
    call("reportPurchase", {productName, productPrice});
}
void Tallix::reportAttribution(const Text& vendor, const Text& userType) {
    call("reportAttribution", {vendor, userType});
}

// ---- promotion screens ----

void Tallix::showMoreGames() {
    call("showMoreGames");
}
void Tallix::showNewsletter() {
    call("showNewsletter");
}
void Tallix::showActuallyFreeGames() {
    call("showActuallyFreeGames");
}
// The count is forwarded unchanged, so zero and negative hours reach the component too.
void Tallix::suspendAdsForHours(std::int32_t hours) {
    call("suspendAdsForHours", {hours});
}

// ---- notifications ----

void Tallix::enableLocalNotification(const Text& message) {
    call("enableLocalNotification", {message});
}
// Uses a separate native name rather than an overload, because calls are chosen by text. The delay
// is in seconds and is not range-checked here.
void Tallix::enableLocalNotificationWithDelay(const Text& title, const Text& message, std::int32_t delaySeconds) {
    call("enableLocalNotificationWithDelay", {title, message, delaySeconds});
}
void Tallix::disableLocalNotification() {
    call("disableLocalNotification");
}
bool Tallix::arePushNotificationsAvailable() {
    return ask("arePushNotificationsAvailable");
}
bool Tallix::arePushNotificationsEnabled() {
    return ask("arePushNotificationsEnabled");
}
// Only passes the channel on; enabling notifications is a separate call.
void Tallix::setPushNotificationsChannel(const Text& channel) {
    call("setPushNotificationsChannel", {channel});
}
void Tallix::enablePushNotifications() {
    call("enablePushNotifications");
}
void Tallix::disablePushNotifications() {
    call("disablePushNotifications");
}

// ---- game screens and events ----

void Tallix::enterGameScreen(const Text& name, bool allowOverlays) {
    call("enterGameScreen", {name, allowOverlays});
}
// Leaving takes no name and no stack of screens is kept here, so the caller must pair each leave
// with the right enter.
void Tallix::leaveGameScreen() {
    call("leaveGameScreen");
}
void Tallix::reportGameEvent(const Text& eventName) {
    call("reportGameEvent", {eventName});
}
// The value stays an integer argument beside its name instead of being joined into the event text.
void Tallix::reportGameEventWithValue(const Text& eventName, const Text& valueName, std::int32_t valueData) {
    call("reportGameEventWithValue", {eventName, valueName, valueData});
}

// ---- multiplayer ----

void Tallix::showMultiplayerWall() {
    call("showMultiplayerWall");
}
void Tallix::cancelMultiplayerGame() {
    call("cancelMultiplayerGame");
}
void Tallix::updateMultiplayerScore(std::int32_t score) {
    call("updateMultiplayerScore", {score});
}
// No score is remembered from updateMultiplayerScore, so the final one must be passed again.
void Tallix::completeMultiplayerGame(std::int32_t score) {
    call("completeMultiplayerGame", {score});
}

// ---- overlay, banner, offerwall, special offer ----

bool Tallix::isAdOverlayReady() {
    // Readiness is asked afresh at each call and not cached. The show methods do not consult it,
    // so the caller checks first.
    return ask("isAdOverlayReady");
}
bool Tallix::isAdBannerReady() {
    return ask("isAdBannerReady");
}
bool Tallix::isOfferwallReady() {
    return ask("isOfferwallReady");
}
bool Tallix::isSpecialOfferReady() {
    return ask("isSpecialOfferReady");
}
void Tallix::setAdOverlayIconMode(bool bIconMode) {
    call("setAdOverlayIconMode", {bIconMode});
}
// The corner values are passed as given, neither scaled nor sorted, followed by the duration and
// the rectangle flag.
void Tallix::showAdOverlay(double x1, double y1, double x2, double y2, std::int32_t nAnimDuration,
                           bool bShowRectangle) {
    call("showAdOverlay", {x1, y1, x2, y2, nAnimDuration, bShowRectangle});
}
void Tallix::advanceAdOverlay() {
    call("advanceAdOverlay");
}
// Carries its own duration; the one given to showAdOverlay is not remembered here.
void Tallix::hideAdOverlay(std::int32_t nAnimDuration) {
    call("hideAdOverlay", {nAnimDuration});
}
void Tallix::showAdBanner(const Text& pos) {
    call("showAdBanner", {pos});
}
void Tallix::hideAdBanner() {
    call("hideAdBanner");
}
void Tallix::showOfferwall() {
    call("showOfferwall");
}
void Tallix::showSpecialOffer(const Text& grantedReward) {
    call("showSpecialOffer", {grantedReward});
}

// ---- commands, log, market, version ----

void Tallix::executeCommand(const Text& command, const Text& parameters) {
    call("executeCommand", {command, parameters});
}
void Tallix::logMessage(const Text& module, const Text& message) {
    call("logMessage", {module, message});
}
// Uses textAnswer rather than describe, since this question takes no filter argument.
Tallix::OptText Tallix::getMarket() {
    return connectors::textAnswer(call("getMarket"));
}
Tallix::OptText Tallix::getAppVersionName() {
    return connectors::textAnswer(call("getAppVersionName"));
}
// The result has no empty state, so a missing answer becomes whatever integer nativeInt gives for
// an empty value.
std::int32_t Tallix::getAppVersionCode() {
    return platform::nativeInt(call("getAppVersionCode"));
}
