// The container bridge's sub-objects: each member is one function call into the container with its
// arguments in order, its result handed back unchanged (none reads as false for a Boolean).
#include "services/connectors/CoinsAPI.h"
#include "services/connectors/GamedataAPI.h"
#include "services/connectors/InAppAPI.h"
#include "services/connectors/InsightsAPI.h"
#include "services/connectors/KDGameAPI.h"

namespace {

// Goes straight to apiCall, without the instance check that the class-wide calls make first. The
// coins, insights and inApp objects exist before create(), so a missing instance does not throw at
// this point.
KDValue call(const std::string& name, const KDValue::List& args = {}) {
    return KDGameAPI::apiCall(name, args);
}

// Turns each text into a value, keeping order and duplicates. No items give an empty list, which
// is still a list and not none.
KDValue::List texts(const std::vector<std::string>& items) {
    return KDValue::List(items.begin(), items.end());
}

} // namespace

// ---- CoinsAPI ----

void CoinsAPI::init(const std::string& appId, std::int32_t gameId) {
    call("coinsInit", {appId, gameId});
}
// False also covers a container that lacks the function or fails in it, not only a player who is
// logged out.
bool CoinsAPI::loggedIn() const {
    return call("coinsGetLoggedIn").isTrue();
}
// A name of another kind, such as a number, is treated as no name.
std::optional<std::string> CoinsAPI::username() const {
    KDValue answer = call("coinsGetUsername");
    return answer.asText() != nullptr ? std::optional<std::string>(*answer.asText()) : std::nullopt;
}
// The container reads these by position: success is fifth and failure sixth. An empty callback
// still takes its place as none, so the others do not shift.
void CoinsAPI::grantCurrency(const std::string& currency, std::int32_t amount, const std::string& reason,
                             const std::string& trigger, Callback success, Callback failure) {
    call("coinsGrant", {currency, amount, reason, trigger, std::move(success), std::move(failure)});
}
// Differs from grantCurrency only in the container function it names. The amount goes out as
// given, without a change of sign.
void CoinsAPI::spendCurrency(const std::string& currency, std::int32_t amount, const std::string& reason,
                             const std::string& trigger, Callback success, Callback failure) {
    call("coinsSpend", {currency, amount, reason, trigger, std::move(success), std::move(failure)});
}

// ---- GamedataAPI ----

void GamedataAPI::subscribe(const std::string& email, const std::string& name, Callback success, Callback failure) {
    call("gamedataSubscribeEmail", {email, name, std::move(success), std::move(failure)});
}
void GamedataAPI::logStat(std::int32_t stat, const std::string& data, Callback success, Callback failure) {
    call("gamedataLogStat", {stat, data, std::move(success), std::move(failure)});
}

// ---- InAppAPI ----

void InAppAPI::addInventoryListener(Callback success, Callback failure) {
    call("addInventoryListener", {std::move(success), std::move(failure)});
}
bool InAppAPI::areSubscriptionsSupported() {
    return call("areSubscriptionsSupported").isTrue();
}
void InAppAPI::launchProductPage() {
    call("launchProductPage");
}
// The ids travel as one nested list, so the container gets three arguments however many items are
// asked for: {"a", "b"} gives a list of two, then success, then failure.
void InAppAPI::loadItemDetails(const std::vector<std::string>& itemIds, Callback success, Callback failure) {
    call("loadItemDetails", {texts(itemIds), std::move(success), std::move(failure)});
}
bool InAppAPI::isBillingServiceRunning() {
    return call("isBillingServiceRunning").isTrue();
}
void InAppAPI::purchaseItem(const std::string& itemId, Callback success, Callback failure) {
    call("purchaseItem", {itemId, std::move(success), std::move(failure)});
}
void InAppAPI::consumeItem(const std::string& itemId, Callback success, Callback failure) {
    call("consumeItem", {itemId, std::move(success), std::move(failure)});
}
void InAppAPI::purchaseSubscriptionItem(const std::string& itemId, const std::string& payload, Callback success,
                                        Callback failure) {
    call("purchaseSubscriptionItem", {itemId, payload, std::move(success), std::move(failure)});
}
void InAppAPI::loadPlayerInventory() {
    call("loadPlayerInventory");
}
// Hands back the answer only if it is a list. An empty list stays a list, so a caller can tell an
// empty inventory from none, which means there was no usable answer.
KDValue InAppAPI::getInventory() {
    KDValue answer = call("getInventory");
    return answer.asList() != nullptr ? answer : KDValue();
}

// ---- InsightsAPI ----

void InsightsAPI::init(const std::string& applicationKey, const std::string& privateKey) {
    call("insightsInit", {applicationKey, privateKey});
}
void InsightsAPI::loadAB(const std::string& projectName) {
    call("insightsLoadAB", {projectName});
}
void InsightsAPI::recordEvent(const std::string& event) {
    call("insightsEvent", {event});
}
bool InsightsAPI::isABLoaded(const std::string& projectName) {
    return call("insightsIsABLoaded", {projectName}).isTrue();
}
// The default is used twice: the container gets it as the third argument, and it is returned here
// when the answer is not a text. A variable answered as the number 3 therefore reads as the
// default, not "3".
std::string InsightsAPI::getABVariable(const std::string& projectName, const std::string& variable,
                                       const std::string& defaultValue) {
    KDValue answer = call("insightsGetABVariable", {projectName, variable, defaultValue});
    return answer.asText() != nullptr ? *answer.asText() : defaultValue;
}
