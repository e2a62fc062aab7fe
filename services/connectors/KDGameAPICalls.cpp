// The container bridge's function calls: each calls the container function of the given name with its
// arguments in order and gives back its result (none reads as false for a Boolean).
#include "services/connectors/KDGameAPI.h"

namespace {

using Args = KDGameAPI::Args;

// A call of a class-wide operation: it needs the instance, like every class-wide operation.
KDValue call(const std::string& name, const Args& args = {}) {
    // The returned reference is dropped, since the lookup is made for its exception: without an
    // instance it throws here, so apiCall is not reached and the container sees nothing.
    KDGameAPI::getInstance();
    return KDGameAPI::apiCall(name, args);
}

// Only the Boolean true counts. An answer of 1 or "true" reads as false, and so does a call that
// failed or found no such function, so false does not prove that the container said no.
bool ask(const std::string& name, const Args& args = {}) {
    return call(name, args).isTrue();
}

// Passes on a text answer only, without converting other kinds: an answer of 5 gives none, not
// "5". The text is copied out because asText() points into the local answer.
std::optional<std::string> text(const std::string& name, const Args& args = {}) {
    KDValue answer = call(name, args);
    if (const std::string* s = answer.asText()) {
        return *s;
    }
    return std::nullopt;
}

// Keeps an absent value in its place in the argument list: it goes out as none, so the container
// function still gets the same number of arguments.
KDValue optionalText(const std::optional<std::string>& value) {
    return value ? KDValue(*value) : KDValue();
}

} // namespace

bool KDGameAPI::isPackageInstalled(const std::string& packageId) {
    return ask("isPackageInstalled", {packageId});
}
bool KDGameAPI::usingGameServices() {
    return ask("usingGameServices");
}
std::optional<std::string> KDGameAPI::getGameServicesName() {
    return text("getGameServicesName");
}
void KDGameAPI::displayScoreboard(const std::string& scoreboardId) {
    call("displayScoreboard", {scoreboardId});
}
void KDGameAPI::hideScoreboard() {
    call("hideScoreboard");
}
// The score travels as a real even when it is whole: 100 goes out as the real 100.0, because only
// KDValue::fromJson turns whole reals into whole numbers.
void KDGameAPI::submitScore(const std::string& scoreboardId, double score, const std::string& extra) {
    call("submitScore", {scoreboardId, score, extra});
}
void KDGameAPI::grantAchievement(const std::string& achievementId) {
    call("grantAchievement", {achievementId});
}
void KDGameAPI::showAchievements() {
    call("showAchievements");
}
bool KDGameAPI::hasAchievement(const std::string& achievementId) {
    return ask("hasAchievement", {achievementId});
}
void KDGameAPI::initChartBoost(const std::string& appId, const std::string& appSignature) {
    call("initChartBoost", {appId, appSignature});
}
void KDGameAPI::chartBoostShowInterstitial(const std::string& location) {
    call("chartBoostShowInterstitial", {location});
}
void KDGameAPI::chartBoostShowMoreApps() {
    call("chartBoostShowMoreApps");
}
// The container knows this function as "showAdvertisement", so a search for the method's own name
// does not find the container's side.
void KDGameAPI::show3rdPartyAd(const std::string& location, const std::string& extra) {
    call("showAdvertisement", {location, extra});
}
std::optional<std::string> KDGameAPI::getFilePath(const std::string& fileName) {
    return text("getFilePath", {fileName});
}
std::optional<std::string> KDGameAPI::getConfigVariable(const std::string& name) {
    return text("getConfigVariable", {name});
}
// The function is moved into a KDValue, which holds it by shared pointer, so copies of the
// argument list share one function object. An empty function becomes none, and the container then
// has nothing to call.
void KDGameAPI::supplyRewardUI(KDValue::Function showFunction) {
    call("supplyRewardUI", {KDValue(std::move(showFunction))});
}
void KDGameAPI::customOptIn(bool optIn) {
    call("customOptIn", {optIn});
}
void KDGameAPI::customOptInFiltered(bool optIn, const std::string& filterName) {
    call("customOptInFiltered", {optIn, filterName});
}
// The kind is checked before anything else, so a wrong one throws even when there is no instance.
// The match is exact: "Standard" is refused, "standard" passes.
bool KDGameAPI::isRewardedVideoAvailable(const std::string& type, const std::string& title, const std::string& offer,
                                         const std::string& confirmation) {
    if (type != REWARD_VIDEO_STANDARD && type != REWARD_VIDEO_ACHIEVEMENT && type != REWARD_VIDEO_HELP) {
        throw std::invalid_argument("Vide type:" + type +
                                    " is invalid.  It must be KDGameAPI.REWARD_VIDEO_STANDARD, "
                                    "KDGameAPI.REWARD_VIDEO_ACHIEVEMENT or videoType!=KDGameAPI.REWARD_VIDEO_HELP");
    }
    return ask("isRewardedVideoAvailable", {type, title, offer, confirmation});
}
// Unlike isRewardedVideoAvailable, this passes the kind on without checking it, so an unknown kind
// does not throw here.
bool KDGameAPI::isRewardedVideoAvailableFiltered(const std::string& type,
                                                 const std::optional<std::string>& filterName) {
    return ask("isRewardedVideoAvailableFiltered", {type, optionalText(filterName)});
}
void KDGameAPI::requestRewardedVideoFiltered(const std::string& type, const std::optional<std::string>& filter) {
    call("requestRewardedVideoFiltered", {type, optionalText(filter)});
}
void KDGameAPI::showCurrencyOffer() {
    call("showCurrencyOffer");
}
void KDGameAPI::listenForCurrencyEvent(KDValue::Function currencyFunction) {
    call("listenForCurrencyEvent", {KDValue(std::move(currencyFunction))});
}
void KDGameAPI::initZudaviRidadu(const std::string& id) {
    call("initZudaviRidadu", {id});
}
void KDGameAPI::showRewardScreen() {
    call("showRewardScreen");
}
void KDGameAPI::showShopScreen() {
    call("showShopScreen");
}
void KDGameAPI::showMoreZudaviRidaduGames() {
    call("showMoreZudaviRidaduGames");
}
void KDGameAPI::requestRewardedVideo() {
    call("requestRewardedVideo");
}
void KDGameAPI::scheduleLocalNotification(double time, const std::string& title, const std::string& message) {
    call("scheduleLocalNotification", {time, title, message});
}
// Takes whatever text it is given; the GAMESTATE_ constants are not enforced.
void KDGameAPI::reportGameState(const std::string& gameState) {
    call("reportGameState", {gameState});
}
void KDGameAPI::showRewardsOverlay(const std::string& location, const std::string& extra) {
    call("showRewardsOverlay", {location, extra});
}
void KDGameAPI::hideRewardsOverlay() {
    call("hideRewardsOverlay");
}
void KDGameAPI::shareText(const std::string& title, const std::string& body) {
    call("shareText", {title, body});
}
// While the argument list is built, a picture given as a record is shared by pointer, but one
// given as a text or a list is copied whole.
void KDGameAPI::shareImage(const KDValue& pictureData, const std::string& title, const std::string& body) {
    call("shareImage", {pictureData, title, body});
}
void KDGameAPI::logEvent(const std::string& event, const KDValue& parameters) {
    call("logEvent", {event, parameters});
}
