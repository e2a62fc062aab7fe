#include "src/common/dialogs/cPackCredit.h"

#include "framework/language/cLanguage.h"
#include "platform/runtime/DebugLog.h"
#include "platform/store/LocalStore.h"
#include "services/facade/DARavevEDI.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

std::int32_t cPackCredit::US_PRICE = 0;
std::function<void(const cPackCredit::Outcome&)> cPackCredit::showOutcome;

namespace {

using Currency = cShopPacks::Currency;

// The lists live in the wallet's own store, so that a balance and the record of what raised it reach
// the disk in one write.
constexpr const char* kWalletStore = "orvandelle_mon";
constexpr const char* kCredited = "packsCredited";
constexpr const char* kOwed = "packsOwed";

bool gWalletLoaded = false;
std::set<std::string> gSeenOwned; // packs the store reported as owned at this start
// The price each pack was started at: a purchase refused while another is under way sets US_PRICE too,
// and must not change what the one under way reports.
std::map<std::string, std::int32_t, std::less<>> gStartedAt;

std::shared_ptr<platform::LocalStore> wallet() {
    return platform::LocalStore::open(kWalletStore);
}

std::vector<std::string> listOf(const char* key) {
    std::vector<std::string> out;
    const platform::LocalStore::Value v = wallet()->get(key);
    if (v.is_array()) {
        for (const auto& item : v) {
            if (item.is_string()) {
                out.push_back(item.get<std::string>());
            }
        }
    }
    return out;
}

bool listed(const char* key, const std::string& id) {
    const std::vector<std::string> list = listOf(key);
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Sets a list in the store (not yet on disk).
void setListed(const char* key, const std::string& id, bool bListed) {
    std::vector<std::string> list = listOf(key);
    std::erase(list, id);
    if (bListed) {
        list.push_back(id);
    }
    wallet()->set(key, list);
}

void flushIfChanged() {
    const auto store = wallet();
    if (store->dirty()) {
        store->flush();
    }
}

// Credits the pack now: the record and the balance go to the disk in one write.
void creditNow(const std::string& id, const cShopPacks::Credit& credit) {
    setListed(kOwed, id, false);
    setListed(kCredited, id, true);
    if (credit.currency == Currency::Coins) {
        cMain::addCoins(credit.amount);
    } else {
        cMain::addDiamonds(credit.amount);
    }
    flushIfChanged();
}

// Credits now when the wallet is loaded; before that the balances in memory are not the player's, so
// the pack is owed (on disk before the store is asked to consume it) and credited once the wallet is.
void credit(const std::string& id, const cShopPacks::Credit& credit) {
    if (gWalletLoaded) {
        creditNow(id, credit);
        return;
    }
    setListed(kOwed, id, true);
    flushIfChanged();
}

cPackCredit::Outcome failed(const std::string& productId) {
    cPackCredit::Outcome out;
    out.productId = productId;
    out.header = cLanguage::getText("error");
    out.body = cLanguage::getText("error_purchase");
    return out;
}

} // namespace

void cPackCredit::purchase(const std::string& productId, std::int32_t usCents) {
    US_PRICE = usCents;
    gStartedAt[productId] = usCents;
    // The store sells a pack only while the player does not own it: a record of an earlier purchase of
    // it whose consume has since gone through is old, and would keep this purchase from being credited
    // at the next start should its answer be lost.
    if (listed(kCredited, productId) && !DARavevEDI::isProductPurchased(productId)) {
        setListed(kCredited, productId, false);
        flushIfChanged();
    }
    DARavevEDI::purchaseProduct(productId, purchaseResult);
    platform::debugLog("Attempting to purchase: " + productId);
}

void cPackCredit::purchaseResult(bool bResult, const std::string& productId, const std::string& /*price*/) {
    cEconomyLinks::log(std::string("purchaseResult(") + (bResult ? "true" : "false") + "," + productId + ");");
    Outcome out = failed(productId);
    if (bResult) {
        const cShopPacks::Credit amount = cShopPacks::creditFor(productId);
        if (amount.amount <= 0) {
            // A sale the game does not know how to pay: said as the error it is, never as a purchase.
            cEconomyLinks::log("purchaseResult: nothing to credit for " + productId);
        } else {
            credit(productId, amount);
            out.credited = true;
            out.currency = amount.currency;
            out.amount = amount.amount;
            out.header = cLanguage::getText("purchased");
            out.body = amount.currency == Currency::Coins
                           ? cLanguage::getText("purchase_b1", cMain::addCommas(amount.amount))
                           : cLanguage::getText("purchase_b2", amount.amount);
            cEconomyLinks::playSfx("chest_appear");
            const auto started = gStartedAt.find(productId);
            const std::int32_t cents = started != gStartedAt.end() ? started->second : US_PRICE;
            cEconomyLinks::reportGameEvent(cShopPacks::purchaseEventName(productId, cents), "");
        }
    }
    if (showOutcome) {
        showOutcome(out);
    }
}

void cPackCredit::ownedPackFound(bool bResult, const std::string& productId, const std::string& /*price*/) {
    if (!bResult) {
        return;
    }
    gSeenOwned.insert(productId);
    if (listed(kCredited, productId) || listed(kOwed, productId)) {
        cEconomyLinks::log("Owned pack credited already, consumed again: " + productId);
        return;
    }
    const cShopPacks::Credit amount = cShopPacks::creditFor(productId);
    if (amount.amount <= 0) {
        cEconomyLinks::log("Owned pack with nothing to credit: " + productId);
        return;
    }
    cEconomyLinks::log("Owned pack credited: " + productId);
    credit(productId, amount);
}

void cPackCredit::inventoryChecked() {
    std::vector<std::string> credited = listOf(kCredited);
    const auto gone = std::erase_if(credited, [](const std::string& id) { return gSeenOwned.count(id) == 0; });
    if (gone > 0) {
        wallet()->set(kCredited, credited);
        flushIfChanged();
    }
}

void cPackCredit::walletLoaded() {
    gWalletLoaded = true;
    for (const std::string& id : listOf(kOwed)) {
        const cShopPacks::Credit amount = cShopPacks::creditFor(id);
        if (amount.amount > 0) {
            creditNow(id, amount);
        } else {
            setListed(kOwed, id, false);
            flushIfChanged();
        }
    }
}

void cPackCredit::resetForTests() {
    US_PRICE = 0;
    showOutcome = nullptr;
    gWalletLoaded = false;
    gSeenOwned.clear();
    gStartedAt.clear();
}
