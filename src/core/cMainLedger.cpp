// Progress that pays or costs coins and diamonds, kept whole across a kill at any moment (statics of cMain).
//
// The progress and the wallet live in stores of their own, so no one write holds both. The progress store
// is written first, with what the change owes the wallet under "walletOwed" ({"id", "coins", "diamonds"});
// the wallet is written next with the new balances and, under "progressSettled", the id of the last change
// of each progress store it took in; the progress store drops its "walletOwed" last. A kill before the first
// write leaves neither change, one after the second both; one between them leaves a change owed, which the
// next start settles before anything reads the wallet, once, as the id tells.
#include "src/core/cMain.h"

#include "platform/store/LocalStore.h"
#include "src/scenes/games/cClassicSave.h"
#include "src/scenes/map/cMap.h"
#include "src/utils/cEconomyLinks.h"

#include <cstdint>

namespace {

using Value = platform::LocalStore::Value;

constexpr const char* kWalletStore = "orvandelle_mon";
constexpr const char* kOwed = "walletOwed";
constexpr const char* kSettled = "progressSettled";

std::shared_ptr<platform::LocalStore> wallet() {
    return platform::LocalStore::open(kWalletStore);
}

// A whole number the game wrote, or the fallback.
std::int64_t whole(const Value& v, std::int64_t fallback) {
    return v.is_number_integer() ? v.get<std::int64_t>() : fallback;
}

std::int64_t settledId(const std::string& progressStore) {
    const Value settled = wallet()->get(kSettled);
    return settled.is_object() && settled.contains(progressStore) ? whole(settled[progressStore], 0) : 0;
}

// Takes in what the progress store owes the wallet, unless the wallet has it already; then drops the debt.
void settle(const std::string& progressStore) {
    const auto progress = platform::LocalStore::open(progressStore);
    const Value owed = progress->get(kOwed);
    if (owed.is_null()) {
        return;
    }
    const std::int64_t id = owed.is_object() && owed.contains("id") ? whole(owed["id"], 0) : 0;
    if (id > settledId(progressStore)) {
        const auto amount = [&](const char* key) {
            return static_cast<std::int32_t>(owed.contains(key) ? whole(owed[key], 0) : 0);
        };
        cMain::addCoins(amount("coins"), false);
        cMain::addDiamonds(amount("diamonds"), false);
        Value settled = wallet()->get(kSettled);
        if (!settled.is_object()) {
            settled = Value::object();
        }
        settled[progressStore] = id;
        wallet()->set(kSettled, settled);
        cMain::saveMonetary();
    }
    progress->remove(kOwed);
    progress->flush();
}

} // namespace

bool cMain::saveWithProgress(const std::string& progressStore, std::int32_t coinsChange, std::int32_t diamondsChange,
                             const std::function<bool()>& saveProgress) {
    const auto progress = platform::LocalStore::open(progressStore);
    progress->set(kOwed,
                  Value{{"id", settledId(progressStore) + 1}, {"coins", coinsChange}, {"diamonds", diamondsChange}});
    if (!saveProgress()) {
        progress->remove(kOwed);
        return false;
    }
    // Written with the progress, whether or not saveProgress wrote its store itself.
    progress->flush();
    settle(progressStore);
    return true;
}

void cMain::settleOwedProgress() {
    for (const std::string& store : {cMap::mapSharedObjectString, std::string(cClassicSave::STORE)}) {
        if (platform::LocalStore::open(store)->has(kOwed)) {
            cEconomyLinks::log("Wallet: a change of " + store + " that an earlier run left unpaid is settled now");
            settle(store);
        }
    }
}
