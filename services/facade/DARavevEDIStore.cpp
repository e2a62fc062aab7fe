// Store purchases: the Google Play path through the connector's store half, the saved "Purchases" list,
// and what every other context answers without a store of its own on this platform.
#include "services/facade/DARavevEDI.h"

#include "platform/store/LocalStore.h"
#include "services/connectors/ConnectorCalls.h"
#include "services/connectors/KDGameAPI.h"
#include "services/connectors/Lumetra.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "services/facade/DARavevEDIState.h"

#include <algorithm>

namespace {

using Internal = DARavevEDIInternal;

bool owns(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string functionText(bool set) {
    return set ? "[function]" : "null";
}

bool connectorStore() {
    return DARavevEDI::context == DARavevEDI::_BRQLUMETRA;
}

} // namespace

std::vector<std::string> splitCommas(const std::string& text) {
    return connectors::split(text, ',');
}

void DARavevEDIInternal::storeSetup() {
    DARavevEDI::State& s = DARavevEDI::state();
    DARavevEDIOptions& o = s.options;
    DARavevEDIPeriphery::setupAmazon();
    const std::string market = DARavevEDI::getMarket();
    DARavevEDI::log("Market: " + market);
    if (market != "googleplay") {
        DARavevEDI::log("Not on Google Play, removing Google Play license_key.");
        o.license_key.reset();
    }
    if (DARavevEDI::isAmazonUnderground()) {
        DARavevEDI::log("Amazon underground enabled, store being enabled.");
        loadPreviousPurchases();
        s.storeAvailable = true;
    }
    if (market == "appstore") {
        loadPreviousPurchases();
        DARavevEDIPeriphery::setupIOSInapps();
        setupScores();
    } else if (o.license_key && !o.license_key->empty()) {
        addDiagnostics("Google Play License key exists");
        DARavevEDI::log("Google Play License key exists");
        loadPreviousPurchases();
        if (Lumetra::purchases().isSupported()) {
            s.gplayProducts.clear();
            setupLumetraInapps();
        } else {
            DARavevEDI::log("Android IAB Not Supported");
            addDiagnostics("android IAB Not Supported");
            s.storeAvailable = false;
        }
    } else {
        addDiagnostics("License key does not exists");
        DARavevEDI::log("Google Play License key does not exists");
    }
}

void DARavevEDIInternal::loadPreviousPurchases() {
    DARavevEDI::State& s = DARavevEDI::state();
    DARavevEDI::log("Loading previous purchases.");
    auto store = platform::LocalStore::open("Purchases");
    platform::LocalStore::Value saved = store->get("purchases");
    if (saved.is_array()) {
        s.purchaseArray.clear();
        for (const auto& v : saved) {
            if (v.is_string()) {
                s.purchaseArray.push_back(v.get<std::string>());
            }
        }
    }
    store->flush();
}

void DARavevEDIInternal::setupLumetraInapps() {
    DARavevEDI::State& s = DARavevEDI::state();
    const DARavevEDIOptions& o = s.options;
    LumetraInAppPurchases& store = Lumetra::purchases();
    s.storeAvailable = true;
    const std::string list = o.product_ids.value_or("");
    addDiagnostics("Products: " + list);
    std::vector<std::string> parts = list.empty() ? std::vector<std::string>{} : splitCommas(list);
    s.productIdAutoConsume.clear();
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string& id = parts[i];
        const bool autoConsume = i + 1 < parts.size() && parts[i + 1] == "true";
        ids.push_back(id);
        if (autoConsume) {
            DARavevEDI::log("product is autoconsume: " + id);
            s.productIdAutoConsume.push_back(id);
        }
        if (store.isItemOwned(id)) {
            if (!owns(s.purchaseArray, id)) {
                s.purchaseArray.push_back(id);
            }
            DARavevEDI::log("User owns the following item: " + id);
            addDiagnostics("You own the item:" + id);
            if (autoConsume) {
                // An owned pack was paid for but never consumed: the game credits it before it goes.
                if (auto credit = o.owned_purchase_result) {
                    DARavevEDI::log("Auto consuming an owned item: " + id);
                    credit(true, id, "0");
                    DARavevEDI::consumeItem(id, internalConsumeResult);
                } else {
                    DARavevEDI::log("Owned item kept until the game can credit it: " + id);
                    s.uncredited.insert(id);
                }
            }
        }
        DARavevEDIProduct p;
        p.itemId = id;
        p.title = store.getDisplayTitle(id, "Title Not Found").value_or("");
        p.description = store.getDisplayDescription(id, "Desc Not Found").value_or("");
        p.price = store.getDisplayPrice(id, "Price Not Found").value_or("");
        s.gplayProducts.push_back(p);
        addDiagnostics("onItemDetails()");
        DARavevEDI::log("item id:" + p.itemId);
        DARavevEDI::log("title:" + p.title);
        DARavevEDI::log("description:" + p.description);
        DARavevEDI::log("price:" + p.price);
    }
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        joined += (i > 0 ? "," : "") + ids[i];
    }
    addDiagnostics("loadItemDetails: " + joined);
    addDiagnostics("android IAB Ready");
    if (auto ready = o.inventoryReadyCallback) {
        ready();
    }
}

void DARavevEDIInternal::internalConsumeResult(bool ok, const std::string& id) {
    DARavevEDI::log(std::string("internalConsumeResult: ") + (ok ? "true" : "false") + " : " + id);
}

void DARavevEDI::purchaseProduct(const std::string& id, PurchaseResult resultFunc) {
    State& s = state();
    s.purchaseResultFunc = resultFunc;
    log("purchaseProduct call received: " + id + " resultFunc: " + functionText(resultFunc != nullptr) +
        "  context: " + context);
    auto fail = [&] {
        log("Something went wrong with the purchase of " + id);
        if (resultFunc) {
            resultFunc(false, id, "0");
        }
    };
    if (connectorStore() && s.storeAvailable) {
        if (s.purchasePending && id != s.lastRequestPurchaseID) {
            // One purchase at a time: the store's answer names no product, so a purchase of another pack
            // while one is under way is refused (its answer could be credited to the wrong pack).
            log("A purchase is already under way: " + s.lastRequestPurchaseID);
            fail();
            return;
        }
        // The same pack asked for again while its answer is still out (a store that never answered) takes
        // the place of the earlier request: whichever answer comes is for this pack, so the player can
        // always try again.
        s.lastRequestPurchaseID = id;
        s.purchasePending = true;
        s.pendingPurchaseFunc = resultFunc;
        Lumetra::purchases().attemptPurchase(
            id, [] { DARavevEDIInternal::onPurchaseSuccessLumetra(); },
            [] { DARavevEDIInternal::onPurchaseFailLumetra(); });
        return;
    }
    if (context == _BRQMOBILE && KDGameAPI::exists()) {
        DARavevEDIPeriphery::containerPurchase(id, std::move(resultFunc));
        return;
    }
    if (isAmazonUnderground() && s.storeAvailable) {
        setProductAsPurchased(id); // every product counts as free and owned there
        if (resultFunc) {
            resultFunc(true, id, "$0.00");
        }
        return;
    }
    if ((context == _BRQTALLIX || context == _ANDROID) && DARavevEDIPeriphery::amazonPurchase(id)) {
        return; // the Amazon Appstore answers
    }
    // No store can sell here (or it is unavailable): the answer is a failure, at once.
    fail();
}

void DARavevEDIInternal::onPurchaseSuccessLumetra() {
    DARavevEDI::State& s = DARavevEDI::state();
    const std::string id = s.lastRequestPurchaseID;
    auto fn = s.pendingPurchaseFunc;
    s.purchasePending = false;
    s.pendingPurchaseFunc = nullptr;
    DARavevEDI::log("onPurchaseSuccess: " + id);
    addDiagnostics("onPurchaseSuccess");
    DARavevEDI::forceProductPurchase(id); // saved before anyone hears of it
    const std::string price = DARavevEDI::getProductPriceString(id);
    if (!fn) {
        // Nobody is there to credit the pack: it stays owned and unconsumed, so the store still holds it
        // and it is found (and credited) at a later start instead of being lost.
        if (owns(s.productIdAutoConsume, id)) {
            DARavevEDI::log("Owned item kept until the game can credit it: " + id);
            s.uncredited.insert(id);
        }
        return;
    }
    fn(true, id, price);
    if (owns(s.productIdAutoConsume, id)) {
        DARavevEDI::consumeItem(id, internalConsumeResult);
    }
}

void DARavevEDIInternal::onPurchaseFailLumetra() {
    DARavevEDI::State& s = DARavevEDI::state();
    const std::string id = s.lastRequestPurchaseID;
    auto fn = s.pendingPurchaseFunc;
    s.purchasePending = false;
    s.pendingPurchaseFunc = nullptr;
    DARavevEDI::log("Something went wrong with the purchase of " + id);
    addDiagnostics("onPurchaseFailed");
    if (fn) {
        fn(false, id, "0");
    }
}

void DARavevEDI::consumeItem(const std::string& id, ConsumeResult resultFunc) {
    State& s = state();
    s.consumeResultFunc = resultFunc;
    s.lastRequestedConsumeId = id;
    if (context == _BRQMOBILE && KDGameAPI::exists()) {
        DARavevEDIPeriphery::containerConsume(id, std::move(resultFunc));
        return;
    }
    if (!connectorStore() || !s.storeAvailable) {
        return; // nothing is sent and no answer follows
    }
    if (s.uncredited.count(id) != 0) {
        log("Not consuming an owned item the game has not credited: " + id);
        if (resultFunc) {
            resultFunc(false, id);
        }
        return;
    }
    // The store answers one consume at a time and names no product: consumes wait their turn, so each
    // answer reaches the pack and the function it belongs to.
    s.consumeQueue.emplace_back(id, std::move(resultFunc));
    if (!s.consumeInFlight) {
        DARavevEDIInternal::sendNextConsume();
    }
}

void DARavevEDIInternal::sendNextConsume() {
    DARavevEDI::State& s = DARavevEDI::state();
    if (s.consumeQueue.empty() || s.consumeInFlight) {
        return;
    }
    s.consumeInFlight = true;
    const std::string id = s.consumeQueue.front().first;
    DARavevEDI::log("consumeItem: " + id);
    Lumetra::purchases().consume(
        id, [] { onLumetraConsumeAnswer(true); }, [] { onLumetraConsumeAnswer(false); });
}

void DARavevEDIInternal::onLumetraConsumeAnswer(bool ok) {
    DARavevEDI::State& s = DARavevEDI::state();
    if (s.consumeQueue.empty()) {
        return;
    }
    auto [id, fn] = s.consumeQueue.front();
    s.consumeQueue.pop_front();
    s.consumeInFlight = false;
    if (ok) {
        DARavevEDI::log("Consume success: " + id);
        std::erase(s.purchaseArray, id); // in memory only: "Purchases" keeps it until the next write
    } else {
        DARavevEDI::log("Consume failed: " + id);
    }
    if (fn) {
        fn(ok, id);
    }
    // The connector forgets its answer functions once this answer returns: the next consume goes out on
    // the next frame, so its own answer functions are kept.
    platform::post([] { sendNextConsume(); });
}

std::string DARavevEDI::getProductPriceString(const std::string& id) {
    if (context == _ANDROID || context == _BRQMOBILE || context == _BRQTALLIX || context == _BRQLUMETRA) {
        if (auto amazon = DARavevEDIPeriphery::amazonPrice(id)) {
            return *amazon;
        }
        for (const auto& p : state().gplayProducts) {
            if (p.itemId == id) {
                return p.price;
            }
        }
    }
    return "Not Found"; // no iOS list on this platform
}

bool DARavevEDI::isProductPurchased(const std::string& id) {
    const State& s = state();
    if (context == _BRQLUMETRA || context == _BRQTALLIX || context == _ANDROID || context == _IOS ||
        context == _BRQMOBILE) {
        return s.storeAvailable && owns(s.purchaseArray, id);
    }
    return false; // the host movie, which would answer in sandbox, is not here
}

bool DARavevEDI::isInAppStoreAvailable() {
    const State& s = state();
    if (context == _BRQMOBILE) {
        log(std::string("_bStoreAvailable: ") + (s.storeAvailable ? "true" : "false"));
        return s.options.license_key ? s.storeAvailable : false;
    }
    if (context == _SANDBOX) {
        return true;
    }
    if (context == _BRQLUMETRA || context == _BRQTALLIX || context == _ANDROID || context == _IOS) {
        return s.storeAvailable;
    }
    return false;
}

bool DARavevEDI::showInAppButtons() {
    return isInAppStoreAvailable();
}

bool DARavevEDI::showInAppRestoreButton() {
    return isInAppStoreAvailable() && context == _IOS;
}

void DARavevEDI::restorePurchases(PurchaseResult resultFunc) {
    state().purchaseResultFunc = std::move(resultFunc); // no iOS store to ask on this platform
}

void DARavevEDI::forceProductPurchase(const std::string& id) {
    State& s = state();
    if (!owns(s.purchaseArray, id)) {
        s.purchaseArray.push_back(id);
    }
    auto store = platform::LocalStore::open("Purchases");
    store->set("purchases", s.purchaseArray);
    store->flush();
}

void DARavevEDI::setProductAsPurchased(const std::string& id) {
    forceProductPurchase(id);
}

bool DARavevEDI::isProductIDValid(const std::string& id) {
    const auto& list = state().options.ios_product_ids;
    if (!list || list->empty()) {
        return false;
    }
    // A whole product id of the list: neither a part of a longer id nor a flag word counts.
    std::vector<std::string> parts = splitCommas(*list);
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (parts[i] == id) {
            return true;
        }
    }
    return false;
}

std::string DARavevEDI::getPurchaseToken() {
    State& s = state();
    std::string token = s.purchaseToken;
    s.purchaseToken = "0";
    return token;
}

bool DARavevEDI::isAmazonUnderground() {
    return getMarket() == "amazon" && state().options.support_amazon_underground;
}
