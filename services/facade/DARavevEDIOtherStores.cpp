// The stores beside Google Play and the container: the iOS store's product list and the Amazon Appstore
// through its purchase extension. No iOS purchase package exists on this platform, so the iOS store
// stays unavailable.
#include "platform/native/NativeExtension.h"
#include "services/connectors/ConnectorCalls.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "services/facade/DARavevEDIState.h"

#include <nlohmann/json.hpp>

namespace {

using P = DARavevEDIPeriphery;

// Connects the facade to the Amazon purchase extension and prepares the product names of the iOS
// store. setupAmazon creates the extension, registers the listener and asks for item data; it has
// to succeed before amazonPurchase can start anything. Replies arrive later as a code and a text
// in onAmazonAnswer, which fills the product list that amazonPrice searches, or reports a purchase
// through the facade's result function.
const std::string kAmazonExtension = "amazon.appstore.purchasing";

// A missing key or a value that is not text gives an empty string instead of an exception, so a
// price sent as a JSON number would be stored as empty.
std::string field(const nlohmann::json& item, const char* name) {
    auto it = item.find(name);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void DARavevEDIPeriphery::setupIOSInapps() {
    auto& s = facade();
    const DARavevEDIOptions& o = s.options;
    if (!o.ios_product_ids) {
        return;
    }
    std::vector<std::string> parts = splitCommas(*o.ios_product_ids);
    if (o.append_package_on_ios) {
        // Steps by two because only the even positions hold product ids. With package "pkg", the
        // list "gold,1,gems,2" yields "pkg.gold.ios" and "pkg.gems.ios", and "1" and "2" stay
        // untouched.
        for (std::size_t i = 0; i < parts.size(); i += 2) {
            parts[i] = o.brq_package_id.value_or("") + "." + parts[i] + ".ios";
            DARavevEDI::log("Product ID: " + parts[i]);
        }
    }
    s.storeAvailable = false; // the iOS purchase package is not supported here
}

void DARavevEDIPeriphery::setupAmazon() {
    const DARavevEDIOptions& o = facade().options;
    if (!o.amazon) {
        return;
    }
    auto amazon = platform::NativeExtensionContext::create(kAmazonExtension);
    // Nothing has been stored yet at this point, so on an unsupported device amazonPurchase keeps
    // returning false.
    if (!amazon || !connectors::truthy(connectors::safeCall(amazon, false, "isSupported"))) {
        return;
    }
    state().amazon = amazon;
    // Registered before the item data is requested, so the listener is in place when the answer
    // comes.
    amazon->setStatusListener([](const platform::NativeStatus& status) { onAmazonAnswer(status.code, status.level); });
    std::string ids;
    const std::vector<std::string> parts = splitCommas(o.product_ids.value_or(""));
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        // Keeps the ids and skips the entry after each: "gold,1,gems,2" becomes "gold,gems". The
        // comma goes in front of every id but the first.
        ids += (i > 0 ? "," : "") + parts[i];
    }
    connectors::safeCall(amazon, {}, "loadItemData", {ids});
}

// True says only that the request was passed on. Success or failure comes later through
// onAmazonAnswer.
bool DARavevEDIPeriphery::amazonPurchase(const std::string& id) {
    if (!facade().options.amazon || !state().amazon) {
        return false;
    }
    DARavevEDI::log("Attempting to purchase Amazon in-app: " + id);
    connectors::safeCall(state().amazon, {}, "purchase", {id});
    return true; // the iOS package, which the App Store market would also ask, does not exist here
}

std::optional<std::string> DARavevEDIPeriphery::amazonPrice(const std::string& id) {
    // The first match wins, so if the same sku was loaded twice the earlier price is returned. No
    // value means the sku has not been loaded.
    for (const auto& p : state().amazonProducts) {
        if (p.sku == id) {
            return p.price;
        }
    }
    return std::nullopt;
}

void DARavevEDIPeriphery::onAmazonAnswer(const std::string& code, const std::string& level) {
    // A copy, so the function stays valid for this answer even if the stored one is replaced while
    // it runs.
    auto fn = facade().purchaseResultFunc;
    // The meaning of the text depends on the code: a product id for the purchase answers, JSON for
    // loaded item data, and a comma-separated list of skus for failed item data.
    const std::string& id = level;
    auto answer = [&](bool ok, const std::string& price) {
        if (fn) {
            fn(ok, id, price);
        }
    };
    if (code == "onItemDataLoaded") {
        // {"items": [{"sku", "title", "description", "price"}...], "unavailable": [sku...]}
        nlohmann::json data = nlohmann::json::parse(level, nullptr, false);
        if (!data.is_object()) {
            DARavevEDI::log("Amazon item data could not be read.");
            return;
        }
        for (const auto& item : data.value("items", nlohmann::json::array())) {
            if (!item.is_object()) {
                continue;
            }
            DARavevEDIPeripheryState::AmazonProduct p{field(item, "sku"), field(item, "title"),
                                                      field(item, "description"), field(item, "price")};
            DARavevEDI::log("item title:" + p.title);
            DARavevEDI::log("item sku:" + p.sku);
            DARavevEDI::log("description:" + p.description);
            DARavevEDI::log("price:" + p.price);
            state().amazonProducts.push_back(p);
        }
        for (const auto& sku : data.value("unavailable", nlohmann::json::array())) {
            if (sku.is_string()) {
                DARavevEDI::log("this sku was not available: " + sku.get<std::string>());
            }
        }
    } else if (code == "onItemDataFailed") {
        for (const std::string& sku : splitCommas(level)) {
            DARavevEDI::log("item data failed: " + sku);
        }
    } else if (code == "onPurchaseSucceeded" || code == "onAlreadyEntitled") {
        DARavevEDI::log(
            (code == "onPurchaseSucceeded" ? "Amazon - Purchase Success: " : "Amazon - Already Entitled: ") + id);
        // Done before the result function is called, so the game hears of the purchase after it
        // has been recorded. An item already entitled takes the same path and also counts as a
        // success.
        DARavevEDI::forceProductPurchase(id); // recorded as owned, like every other store's purchase
        answer(true, DARavevEDI::getProductPriceString(id));
    } else if (code == "onPurchaseFailed") {
        DARavevEDI::log("Amazon - Purchase Failed: " + id);
        answer(false, DARavevEDI::getProductPriceString(id));
    } else if (code == "onInvalidSku") {
        DARavevEDI::log("Amazon - Invalid Sku: " + id);
        // Answers with the fixed price "0" and does not look one up for an id the store rejected.
        answer(false, "0");
    }
}
