// The wallet and its economy, and the fetch of the server settings (statics of cMain).
#include "src/core/cMain.h"

#include "framework/utils/cNumbers.h"
#include "framework/utils/cStoreValues.h"
#include "framework/utils/zelString.h"
#include "platform/store/LocalStore.h"
#include "src/ServerSettings.h"
#include "src/Settings.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

// Keeps the coin and diamond balances, the card backs and the bonus state in fields of cMain and
// mirrors them into one local store. loadMonetary fills the fields at start, or writes them out as
// a new wallet; from then on the add methods change the fields and the save methods write chosen
// groups of keys. An award adds with writing off and then saves once, so the balance and the mark
// that goes with it reach the store in the same flush. The fetched settings feed the chest
// countdown and the rescue video switches.
constexpr const char* kWalletStore = "orvandelle_mon";
constexpr const char* kWalletVersion = "0.02";
constexpr std::int32_t kSurpriseCoins = 3600;

// The ledger sets a key through one handle and lets saveMonetary flush it through another, so the
// code counts on open giving the same store for the same name.
std::shared_ptr<platform::LocalStore> wallet() {
    return platform::LocalStore::open(kWalletStore);
}

// JSON holds no NaN: an unknown chest time is kept as null, which reads back as unknown.
platform::LocalStore::Value realValue(double v) {
    return std::isfinite(v) ? platform::LocalStore::Value(v) : platform::LocalStore::Value();
}

// A stored balance that is no number is reported, not silently replaced by the first-run amount.
std::int32_t storedBalance(const platform::LocalStore& store, const char* key, std::int32_t missing) {
    if (!store.has(key)) {
        return missing;
    }
    std::int32_t value = 0;
    if (!cStoreValues::readInt32(store.get(key), value)) {
        cEconomyLinks::log(std::string("Wallet: ") + key + " in " + kWalletStore + " is not a number; read as 0");
        return 0;
    }
    // The game never saves a debt; a file edited by hand may hold one.
    if (value < 0) {
        cEconomyLinks::log(std::string("Wallet: ") + key + " in " + kWalletStore + " is " + std::to_string(value) +
                           ", below 0; read as 0");
        return 0;
    }
    return value;
}

// A stored card back outside the backs wraps as the back pickers do: below the first to the last, past the
// last to the first.
std::int32_t storedCardBack(std::int32_t index) {
    if (index >= 0 && index < cMain::totalCardBacks) {
        return index;
    }
    // Only the side matters, not the distance: -1 and -5 both give the last back, and
    // totalCardBacks or more gives 0.
    const std::int32_t wrapped = index < 0 ? cMain::totalCardBacks - 1 : 0;
    cEconomyLinks::log(std::string("Wallet: cardBackIndex in ") + kWalletStore + " is " + std::to_string(index) +
                       ", outside the backs; read as " + std::to_string(wrapped));
    return wrapped;
}

// The bonus date is stored and compared as this text, so a change of the format would make every
// stored date look like another day.
std::string today() {
    return cMain::dateText(cEconomyLinks::nowMs());
}

// Adds an amount to a balance: held inside the 32-bit range, and a negative amount never takes a
// balance below zero (callers test canAfford first; this keeps a slip from showing a debt).
std::int32_t changedBalance(std::int32_t balance, std::int32_t amount) {
    const std::int32_t next = cNumbers::addSaturate(balance, amount);
    // With a balance of 50 and an amount of -80 the sum is -30 and the result 0. A balance already
    // at -20 stays at -20 when 10 is taken, so a debt neither grows nor is wiped out by spending.
    if (amount < 0 && next < 0) {
        return std::min(balance, 0);
    }
    return next;
}

} // namespace

std::string cMain::dateText(double epochMs) {
    // Floor, not a cast alone, keeps times before 1970 in the right second: -1 ms gives second -1,
    // not 0.
    const auto seconds = static_cast<std::time_t>(std::floor(epochMs / 1000.0));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%a %b %d %Y", &local);
    return std::string(text, n);
}

// The "coins" key tells whether a wallet exists. A forced reset does not zero the balances: it
// writes whatever coins, diamonds and lastChestTime hold at that moment, so the caller sets them
// first.
void cMain::loadMonetary(bool bForceReset) {
    const auto store = wallet();
    const std::string day = today();
    if (store->has("coins") && !bForceReset) {
        coins = storedBalance(*store, "coins", coins);
        diamonds = storedBalance(*store, "diamonds", 0);
        lastChestTime = store->has("lastChestTime") ? cStoreValues::toReal(store->get("lastChestTime"),
                                                                           std::numeric_limits<double>::quiet_NaN())
                                                    : std::numeric_limits<double>::quiet_NaN();
        bAllowDailyBonus = day != cStoreValues::toText(store->get("lastBonusDate"));

        surpriseBonus = 0;
        // A wallet with no version, or one below 0.01, is due the surprise coins. A version of
        // 0.01 or more, or one that reads as no number, is due none.
        if (!store->has("version")) {
            surpriseBonus = kSurpriseCoins;
        } else {
            const double version =
                cStoreValues::toReal(store->get("version"), std::numeric_limits<double>::quiet_NaN());
            if (!std::isnan(version) && version < 0.01) {
                surpriseBonus = kSurpriseCoins;
            }
        }

        if (!store->has("disableVideoRewards")) {
            store->set("disableVideoRewards", false);
        }
        if (!store->has("disableFreePlayDay")) {
            store->set("disableFreePlayDay", false);
        }
        bDisableVideoRewards = cStoreValues::toBool(store->get("disableVideoRewards"), false);
        bDisableFreePlayDay = cStoreValues::toBool(store->get("disableFreePlayDay"), false);

        // The two keys are started together: without a stored back, the unlocked list also begins
        // again with back 0 alone.
        if (!store->has("cardBackIndex")) {
            store->set("cardBackIndex", 0);
            store->set("unlockedBacks", platform::LocalStore::Value::array({0}));
        }
        cardBackIndex = storedCardBack(cStoreValues::toInt32(store->get("cardBackIndex"), 0));
        unlockedCards = cStoreValues::toInt32List(store->get("unlockedBacks"));
        // Back 0 is put in so that the list in memory is never empty after a load.
        if (unlockedCards.empty()) {
            unlockedCards = {0};
        }
        // The old version stays until the surprise coins are credited with the new one.
        if (surpriseBonus == 0) {
            store->set("version", kWalletVersion);
        }
    } else {
        store->set("coins", coins);
        store->set("diamonds", diamonds);
        store->set("lastChestTime", realValue(lastChestTime));
        store->set("lastBonusDate", day);
        store->set("disableVideoRewards", false);
        store->set("disableFreePlayDay", false);
        store->set("cardBackIndex", 0);
        store->set("unlockedBacks", platform::LocalStore::Value::array({0}));
        store->set("version", kWalletVersion);
        bDisableVideoRewards = false;
        bDisableFreePlayDay = false;
        cardBackIndex = 0;
        unlockedCards = {0};
        surpriseBonus = 0;
        // The date written above is today's, so a new wallet gets its first daily bonus on another
        // day.
        bAllowDailyBonus = false;
    }
    store->flush();
}

// coinsSpent sums the negative amounts as asked for: spending 100 and then 50 adds -150 to it,
// even where the balance stopped at 0. With bWrite false the change lives in memory until one of
// the save methods runs.
void cMain::addCoins(std::int32_t value, bool bWrite) {
    if (value < 0) {
        coinsSpent = cNumbers::addSaturate(coinsSpent, value);
    }
    coins = changedBalance(coins, value);
    if (bWrite) {
        const auto store = wallet();
        store->set("coins", coins);
        store->flush();
    }
}

void cMain::addDiamonds(std::int32_t value, bool bWrite) {
    diamonds = changedBalance(diamonds, value);
    if (bWrite) {
        const auto store = wallet();
        store->set("diamonds", diamonds);
        store->flush();
    }
}

bool cMain::canAfford(std::int32_t value) {
    return coins >= value;
}

// The flush also carries keys set on the store just before. The ledger needs this: it sets
// "progressSettled" and then calls here, so the mark and the new balances land together.
void cMain::saveMonetary(bool bWriteBonusDate) {
    const auto store = wallet();
    store->set("coins", coins);
    store->set("diamonds", diamonds);
    store->set("lastChestTime", realValue(lastChestTime));
    if (bWriteBonusDate) {
        store->set("lastBonusDate", today());
    }
    store->flush();
}

// The balances go out with the backs so that a purchase and its price are kept or lost together.
void cMain::saveCardInfo() {
    const auto store = wallet();
    store->set("coins", coins);
    store->set("diamonds", diamonds);
    store->set("cardBackIndex", cardBackIndex);
    store->set("unlockedBacks", unlockedCards);
    store->flush();
}

// The coins and today's date share one flush; with the date left out, the next start would offer
// the bonus again.
void cMain::creditDailyBonus(std::int32_t amount) {
    bAllowDailyBonus = false;
    addCoins(amount, false);
    saveMonetary(true);
}

// The new version is what ends the offer: until it is stored, loadMonetary sets surpriseBonus
// again at each start. It goes out in the same flush as the coins, so they are paid once. The
// field is cleared only after addCoins has read it.
void cMain::creditSurpriseBonus() {
    addCoins(surpriseBonus, false);
    surpriseBonus = 0;
    const auto store = wallet();
    store->set("coins", coins);
    store->set("version", kWalletVersion);
    store->flush();
}

void cMain::saveVideoRewardsState() {
    const auto store = wallet();
    store->set("disableVideoRewards", bDisableVideoRewards);
    store->flush();
}

void cMain::saveFreePlayDayState() {
    const auto store = wallet();
    store->set("disableFreePlayDay", bDisableFreePlayDay);
    store->flush();
}

void cMain::checkForDailyBonus() {
    const auto store = wallet();
    // Without a wallet there is no date to compare; loadMonetary decides the bonus when it creates
    // one.
    if (!store->has("coins")) {
        return;
    }
    // Any other day counts, earlier or later.
    bAllowDailyBonus = today() != cStoreValues::toText(store->get("lastBonusDate"));
    // realActivate calls this method, so a game left in the background past midnight gets the new
    // day's bonus and fresh settings without a restart.
    if (bAllowDailyBonus) {
        loadServerSettings();
    }
}

void cMain::checkIfVideoRewardAvailable() {
    // A true answer sticks: neither the setting nor the ad state is asked again while the flag is
    // set.
    if (bVideoRewardAvailable) {
        return;
    }
    if (ServerSettings::getSetting("disableStoreMovie", "no") == "yes") {
        bVideoRewardAvailable = false;
        return;
    }
    bVideoRewardAvailable = cEconomyLinks::isRewardedAdReady();
}

// Refreshes the flag that chestAvailable reads; chestAvailable does not ask for the ad state
// itself.
bool cMain::isVideoBonusAvailable() {
    bVideoBonusAvailable = cEconomyLinks::isRewardedAdReady();
    return bVideoBonusAvailable;
}

bool cMain::isChestBonusAvailable() {
    bChestBonusAvailable = false;
    return false;
}

bool cMain::isSurveyBonusAvailable() {
    return false;
}

bool cMain::chestAvailable() {
    // A count of 5 or more gives the chest whatever the ad and survey flags say.
    if (forceChestCount >= 5) {
        return true;
    }
    return bVideoBonusAvailable || bSurveyBonusAvailable;
}

void cMain::awardMovie(std::int32_t amount) {
    // The sound is queued, not played: systemPause sets the volume to 0, and realActivate plays
    // the queue once it is back at 1.
    playOnResume.emplace_back("chest_appear");
    cEconomyLinks::reportGameEvent("Rewarded Ad Coins", std::to_string(amount));
    addCoins(amount, false);
    saveMonetary();
}

void cMain::awardChest(std::int32_t amount) {
    if (!chestAvailable()) {
        return;
    }
    cEconomyLinks::reportGameEvent("Award Chest Coins", std::to_string(amount));
    cEconomyLinks::playSfx("chest_appear");
    // The coins and the chest's time in one write: an end between the two would give the chest again.
    addCoins(amount, false);
    lastChestTime = cEconomyLinks::nowMs();
    bChestBonusAvailable = false;
    saveMonetary();
}

std::string cMain::getChestCountDown() {
    const double elapsed = (cEconomyLinks::nowMs() - lastChestTime) / 1000.0;
    // Both times are in seconds: with a reward time of 3600 and 3535 elapsed, the text is "1:05".
    // An unknown lastChestTime is NaN, which fails this test and shows as "0:00".
    if (elapsed >= chestRewardTime) {
        return "Tap Now!";
    }
    return formatTimeString(chestRewardTime - elapsed);
}

void cMain::showAd(const std::string& /*location*/, bool /*bFromClassic*/) {
    // The game shows no interstitial between levels.
}

void cMain::playQueuedResumeSfx() {
    std::vector<std::string> queued;
    // Emptying the queue before playing means that each name sounds once, and that a name added
    // meanwhile waits for the next resume instead of changing the list under the loop.
    queued.swap(playOnResume);
    for (const std::string& name : queued) {
        cEconomyLinks::playSfx(name);
    }
}

std::string cMain::formatTimeString(double time) {
    // A negative or unknown time shows as 0:00 rather than as a broken clock.
    if (std::isnan(time) || time < 0) {
        time = 0;
    }
    // Fractions are cut off and hours are not split out: 65.9 gives "1:05" and 3725 gives "62:05".
    const std::int32_t minutes = cNumbers::truncSaturate(time / 60.0);
    const std::int32_t seconds = cNumbers::truncSaturate(time - static_cast<double>(minutes) * 60.0);
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

std::string cMain::addCommas(double value) {
    const bool negative = value < 0;
    // The fraction is dropped and the size held to the 32-bit range. The sign is set aside so that
    // only digits are grouped: -1234.9 becomes "-1,234".
    const std::int32_t whole = cNumbers::truncSaturate(std::fabs(value));
    return (negative ? "-" : "") + zelString::addCommas(std::to_string(whole));
}

// ---- Server settings -----------------------------------------------------------------------------------

void cMain::loadServerSettings() {
    const std::string url = ServerSettings::requestUrl(cEconomyLinks::random());
    if (url.empty()) {
        return; // no settings server: the defaults stand
    }
    // The callback is static and captures nothing, so the answer may come at any time, whether or
    // not a cMain object exists.
    cEconomyLinks::loadDataFromURL(url, "GET", [](const std::string& answer) { serverSettingsLoaded(answer); });
}

void cMain::serverSettingsLoaded(const std::string& answer) {
    // A failed fetch, or an answer too long to be a settings file, keeps the table in effect.
    const bool failed = answer.find("ERROR") != std::string::npos || answer.size() > ServerSettings::kMaxFileBytes;
    // A failed fetch skips init but goes on, applying the table already in effect to the fields
    // below. An answer that does not parse leaves here with the fields untouched.
    if (!failed && !ServerSettings::init(answer)) {
        cEconomyLinks::log("Server settings: the answer does not parse; the settings in effect stay");
        return;
    }
    bDisableCardRescueVideo = ServerSettings::getSetting("disableCardRescueVideo", "no") == "yes";
    bDisableTimeRescueVideo = ServerSettings::getSetting("disableTimeRescueVideo", "no") == "yes";
    setChestRewardTimeFromSettings();
}

// The server's value wins over the local setting, and that over 0: a local 3600 with a server 1800
// gives 1800. At 0 the countdown reads as ready as soon as a chest time is known.
void cMain::setChestRewardTimeFromSettings() {
    const double tuning = cNumbers::toNumber(Settings::getInstance().getSetting("chestRewardTime"));
    chestRewardTime = std::isnan(tuning) ? 0 : tuning;
    chestRewardTime = ServerSettings::getSettingNumber("chestRewardTime", chestRewardTime);
}
