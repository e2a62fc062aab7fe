/*
 * Sends store requests to the native component and pairs its later statuses with the waiting
 * functions. Questions about support, ownership and texts are answered inside the call through
 * safeCall, which is given a default for each. Purchases, consumptions and restores instead fill a
 * success and failure slot first, make the call, and end when handleStatusEvent receives the
 * matching code. Each kind has its own pair, so a purchase and a restore can wait side by side.
 */
#include "services/connectors/LumetraInAppPurchases.h"

#include <utility>

using connectors::logCall;
using connectors::safeCall;
using platform::NativeValue;

namespace {

const std::string kLog = "[Lumetra.purchases]";

// Empties the pair and then calls the function of the answer (when set): a new request made from inside the
// answer keeps its own pair.
void answerPair(LumetraInAppPurchases::Callback& call, LumetraInAppPurchases::Callback& a,
                LumetraInAppPurchases::Callback& b) {
    // call is the same object as a or b, so the function must be moved out before the slots are
    // cleared. For onPurchaseFailed, call and b are one slot: fn takes the failure function, both
    // slots become empty, then fn runs. A repeated status finds nothing to call.
    auto fn = std::move(call);
    a = nullptr;
    b = nullptr;
    if (fn) {
        fn();
    }
}

} // namespace

LumetraInAppPurchases::LumetraInAppPurchases(connectors::NativeContext context) : context_(std::move(context)) {}

bool LumetraInAppPurchases::isSupported() {
    logCall(kLog, "isSupported", {});
    return platform::nativeBool(safeCall(context_, false, "isPurchasingSupported"));
}

void LumetraInAppPurchases::attemptPurchase(const std::string& productName, Callback onSuccess, Callback onFailed) {
    // Both slots are filled before the native call, so a status raised during that call already
    // finds its functions.
    onPurchaseSuccessCallback_ = std::move(onSuccess);
    onPurchaseFailedCallback_ = std::move(onFailed);
    logCall(kLog, "attemptPurchase", {{"productName", productName}});
    safeCall(context_, {}, "attemptPurchase", {productName});
}

void LumetraInAppPurchases::consume(const std::string& productName, Callback onSuccess, Callback onFailed) {
    // Consumption statuses are matched by code alone, without the product name, so one consumption
    // should be answered before the next begins.
    onConsumeSuccessCallback_ = std::move(onSuccess);
    onConsumeFailedCallback_ = std::move(onFailed);
    logCall(kLog, "consume", {{"productName", productName}});
    safeCall(context_, {}, "consumePurchase", {productName});
}

std::int32_t LumetraInAppPurchases::getOwnedItemCount(const std::string& productName) {
    logCall(kLog, "getOwnedPurchaseItemCount", {{"productName", productName}});
    // The typed zero makes the default a 32-bit integer value, the kind nativeInt is asked to
    // read.
    return platform::nativeInt(safeCall(context_, std::int32_t{0}, "getOwnedPurchaseItemCount", {productName}));
}

bool LumetraInAppPurchases::isItemOwned(const std::string& productName) {
    logCall(kLog, "isItemOwned", {{"productName", productName}});
    return platform::nativeBool(safeCall(context_, false, "isPurchaseItemOwned", {productName}));
}

// Takes two names because the log and the component may use different ones: the price is logged as
// getDisplayPrice but asked for as getPurchaseDisplayPrice.
std::optional<std::string> LumetraInAppPurchases::displayText(const std::string& native, const std::string& logged,
                                                              const std::string& productName,
                                                              const std::string& defaultKey,
                                                              const std::string& fallback) {
    logCall(kLog, logged, {{"productName", productName}, {defaultKey, fallback}});
    // The fallback goes out twice: to safeCall as the answer without a component, and to the
    // component as its second argument.
    NativeValue answer = safeCall(context_, fallback, native, {productName, fallback});
    // s points into the local answer, so the text is copied out on return. With the default
    // "0.99", a missing component gives "0.99", while a non-text answer gives nullopt.
    if (const std::string* s = platform::nativeText(answer)) {
        return *s;
    }
    return std::nullopt;
}

std::optional<std::string> LumetraInAppPurchases::getDisplayPrice(const std::string& productName,
                                                                  const std::string& defaultPrice) {
    return displayText("getPurchaseDisplayPrice", "getDisplayPrice", productName, "defaultPrice", defaultPrice);
}

std::optional<std::string> LumetraInAppPurchases::getDisplayTitle(const std::string& productName,
                                                                  const std::string& defaultTitle) {
    return displayText("getPurchaseDisplayTitle", "getDisplayTitle", productName, "defaultTitle", defaultTitle);
}

std::optional<std::string> LumetraInAppPurchases::getDisplayDescription(const std::string& productName,
                                                                        const std::string& defaultDescription) {
    return displayText("getPurchaseDisplayDescription", "getPurchaseDisplayDescription", productName,
                       "defaultDescription", defaultDescription);
}

void LumetraInAppPurchases::manuallyRestorePurchases(Callback onSuccess, Callback onFailed) {
    // Replaces both functions even when the new ones are empty; an empty one makes its status end
    // the request silently.
    onManualRestoreSuccessCallback_ = std::move(onSuccess);
    onManualRestoreFailedCallback_ = std::move(onFailed);
    logCall(kLog, "manuallyRestorePurchases", {});
    safeCall(context_, {}, "manuallyRestorePurchases");
}

void LumetraInAppPurchases::handleStatusEvent(const platform::NativeStatus* event) {
    if (event == nullptr) {
        return;
    }
    // Only the code is compared. An unknown code falls through the chain and leaves all pairs
    // waiting.
    const std::string& code = event->code;
    if (code == "onPurchaseSuccess") {
        answerPair(onPurchaseSuccessCallback_, onPurchaseSuccessCallback_, onPurchaseFailedCallback_);
    } else if (code == "onPurchaseFailed") {
        answerPair(onPurchaseFailedCallback_, onPurchaseSuccessCallback_, onPurchaseFailedCallback_);
    } else if (code == "onConsumeSuccess") {
        answerPair(onConsumeSuccessCallback_, onConsumeSuccessCallback_, onConsumeFailedCallback_);
    } else if (code == "onConsumeFailed") {
        answerPair(onConsumeFailedCallback_, onConsumeSuccessCallback_, onConsumeFailedCallback_);
    } else if (code == "onManualRestoreSuccess") {
        answerPair(onManualRestoreSuccessCallback_, onManualRestoreSuccessCallback_, onManualRestoreFailedCallback_);
    } else if (code == "onManualRestoreFailed") {
        answerPair(onManualRestoreFailedCallback_, onManualRestoreSuccessCallback_, onManualRestoreFailedCallback_);
    }
}
