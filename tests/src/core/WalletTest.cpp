/*
 * Exercises the player's wallet through cMain: coins, diamonds, card backs, opt-outs, daily and
 * surprise bonuses, chest and video rewards, and the texts that show amounts and times. A typical
 * test loads the wallet, changes it, calls crashAndRestart and loads again, so that what it then
 * reads is what had reached the disk. Time comes from the fixture's nowMs, which has to be set
 * before the load or check that looks at it. Sounds, analytics events, requests and log lines are
 * collected in lists that the tests inspect. Two plain tests at the end cover text formatting and
 * need no wallet.
 */
#include "platform/store/LocalStore.h"
#include "src/core/cMain.h"
#include "tests/support/EconomyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace {

using platform::LocalStore;
using test_support::EconomyFixture;

// The tests steer the clock and the ad's readiness through members inherited from EconomyFixture
// (nowMs, adReady), and read back what the game did from its lists (sounds, events, requests,
// logLines).
class Wallet : public ::testing::Test, public EconomyFixture {
protected:
    // Reads the store directly and not cMain's fields, so a test can tell a value that was written
    // from one that is merely in memory.
    LocalStore::Value stored(const char* key) { return LocalStore::open("orvandelle_mon")->get(key); }

    // Shared by the first run and by an older wallet that lacks these keys, since both must end up
    // with the same stored values: back 0 chosen, back 0 alone unlocked, and neither opt-out set.
    void expectFirstRunBacksAndOptOuts() {
        EXPECT_EQ(stored("disableVideoRewards"), false);
        EXPECT_EQ(stored("disableFreePlayDay"), false);
        EXPECT_EQ(stored("cardBackIndex"), 0);
        EXPECT_EQ(stored("unlockedBacks"), LocalStore::Value::array({0}));
    }

    // A wallet as an earlier version of the game left it on disk.
    void writeWallet(const std::string& json) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the restart below.
        std::ofstream(storeFile("orvandelle_mon")) << json;
        // The restart has to follow the write, so that the next load works from this text and not
        // from a store opened earlier.
        crashAndRestart();
    }
};

// Checks both sides of a first load: the values in cMain, then the same wallet in the store after
// a crash. Today's date is stored as the bonus day, which is why a new player gets no daily bonus
// on day one.
TEST_F(Wallet, FirstRunWritesTheStartingWallet) {
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_EQ(cMain::diamonds, 0);
    EXPECT_FALSE(cMain::bAllowDailyBonus);
    EXPECT_EQ(cMain::surpriseBonus, 0);
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0}));

    crashAndRestart(); // the load is flushed: a crash right after loses nothing
    EXPECT_EQ(stored("coins"), 100);
    EXPECT_EQ(stored("diamonds"), 0);
    EXPECT_EQ(stored("lastChestTime"), 0);
    EXPECT_EQ(stored("lastBonusDate"), "Tue Mar 10 2026");
    EXPECT_EQ(stored("version"), "0.02");
    expectFirstRunBacksAndOptOuts();
}

// The bonus is due when the stored date differs from today's, not only when today is later, so a
// clock set back a day raises it too. The balance stays at 100 + 50 = 150 in each row, because
// loading raises the flag but pays nothing.
TEST_F(Wallet, DailyBonusIsDueOnAnyOtherDay) {
    cMain::loadMonetary();
    cMain::addCoins(50);

    struct Case {
        const char* what;
        double at;
        bool due;
    };
    const Case cases[] = {
        {"same day, evening", kNoon + 11 * 3600 * 1000.0, false},
        {"next day", kNoon + kDayMs, true},
        {"clock set back a day", kNoon - kDayMs, true},
    };
    for (const Case& c : cases) {
        crashAndRestart();
        nowMs = c.at;
        cMain::loadMonetary();
        EXPECT_EQ(cMain::bAllowDailyBonus, c.due) << c.what;
        EXPECT_EQ(cMain::coins, 150) << c.what;
        EXPECT_EQ(cMain::surpriseBonus, 0) << c.what;
    }
}

// The credit has to clear the flag, store today as the bonus day and pay, 100 + 250 = 350. If the
// coins were saved without the day, the load after the crash would offer the bonus a second time.
TEST_F(Wallet, GrantingTheBonusMakesTodayTheBonusDay) {
    cMain::loadMonetary();
    restart();
    nowMs = kNoon + kDayMs;
    cMain::loadMonetary();
    // Without a due bonus the checks that the flag is cleared would pass for the wrong reason, so
    // the test stops here.
    ASSERT_TRUE(cMain::bAllowDailyBonus);
    cMain::creditDailyBonus(250); // what the main menu does when it grants the bonus
    EXPECT_FALSE(cMain::bAllowDailyBonus);
    crashAndRestart(); // the day and the coins in one write
    cMain::loadMonetary();
    EXPECT_FALSE(cMain::bAllowDailyBonus);
    EXPECT_EQ(cMain::coins, 350);
}

// The resume check is silent while the date is unchanged: no flag and no request. Once the day has
// changed, a single call both raises the flag and sends one request for the settings.
TEST_F(Wallet, ResumeOnANewDayRaisesTheFlagAndFetchesTheSettingsAgain) {
    // Set ahead of the checks because the expected request address below begins with this host.
    setenv("ZENDRAL_SETTINGS_HOST", "http://127.0.0.1:9", 1);
    cMain::loadMonetary();
    cMain::checkForDailyBonus();
    EXPECT_FALSE(cMain::bAllowDailyBonus);
    EXPECT_TRUE(requests.empty());

    nowMs += kDayMs;
    cMain::checkForDailyBonus();
    EXPECT_TRUE(cMain::bAllowDailyBonus);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], "http://127.0.0.1:9/data/zendral/settings.xml?r=658067455");
    // The environment belongs to the whole process, so the variable is removed again for the tests
    // that run after this one.
    unsetenv("ZENDRAL_SETTINGS_HOST");
}

// There is deliberately no loadMonetary here: without it no bonus date is stored, and a changed
// day has nothing to be compared with.
TEST_F(Wallet, NoStoredWalletMeansNoBonusTestOnResume) {
    nowMs += kDayMs;
    cMain::checkForDailyBonus();
    EXPECT_FALSE(cMain::bAllowDailyBonus);
}

// A missing version or 0.005, stored as text or as a number, owes the 3600 coins, while 0.01 and
// later owe nothing. A version that is no number, such as beta, owes nothing either.
TEST_F(Wallet, SurpriseBonusForOldSavesOnlyOnce) {
    struct Case {
        const char* versionField; // JSON text of the stored version, or nullptr for none
        std::int32_t bonus;
    };
    const Case cases[] = {
        {nullptr, 3600}, {"\"0.005\"", 3600}, {"0.005", 3600}, {"\"0.01\"", 0},
        {"\"0.02\"", 0}, {"\"beta\"", 0},     {"\"\"", 3600},
    };
    for (const Case& c : cases) {
        // The object is left open here so that the version field can be appended; the closing
        // brace is added when the wallet is written.
        std::string json = R"({"coins": 500, "lastBonusDate": "Tue Mar 10 2026")";
        if (c.versionField != nullptr) {
            json += std::string(R"(, "version": )") + c.versionField;
        }
        writeWallet(json + "}");
        cMain::loadMonetary();
        const std::string label = c.versionField ? c.versionField : "none";
        EXPECT_EQ(cMain::surpriseBonus, c.bonus) << label;
        EXPECT_EQ(cMain::coins, 500) << label;
        // An end before the menu credits the coins keeps them owed; the credit saves them with the new
        // version in one write, so the bonus is never offered again.
        crashAndRestart();
        cMain::loadMonetary();
        EXPECT_EQ(cMain::surpriseBonus, c.bonus) << label;
        // Rows that owe nothing skip the credit and simply load once more, which must leave the
        // balance at 500. A row that owes ends at 500 + 3600 = 4100.
        if (cMain::surpriseBonus != 0) {
            cMain::creditSurpriseBonus();
        }
        crashAndRestart();
        cMain::loadMonetary();
        EXPECT_EQ(cMain::surpriseBonus, 0) << label;
        EXPECT_EQ(cMain::coins, 500 + c.bonus) << label;
    }
}

// A load must fill in missing keys without touching what is there: the 4200 coins stay and
// diamonds start at 0.
TEST_F(Wallet, OlderWalletGetsItsMissingKeysWithFirstRunValues) {
    writeWallet(R"({"coins": 4200, "lastBonusDate": "Tue Mar 10 2026", "version": "0.02"})");
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 4200);
    EXPECT_EQ(cMain::diamonds, 0);
    // A wallet without a chest time reads as NaN, unlike the 0 that a first run stores. NaN is not
    // equal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(cMain::lastChestTime));
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0}));
    // No save was called, so keys found after this crash were written by the load itself.
    crashAndRestart();
    expectFirstRunBacksAndOptOuts();
}

// Three saves share the work: saveCardInfo covers both the chosen back and the unlocked list, and
// each opt-out has its own. Nothing flushes between them and the crash, so each has to reach the
// disk unaided.
TEST_F(Wallet, CardBacksAndOptOutsSurviveARestart) {
    cMain::loadMonetary();
    cMain::cardBackIndex = 3;
    cMain::unlockedCards = {0, 2, 5};
    cMain::saveCardInfo();
    cMain::bDisableVideoRewards = true;
    cMain::saveVideoRewardsState();
    cMain::bDisableFreePlayDay = true;
    cMain::saveFreePlayDayState();
    crashAndRestart();
    cMain::loadMonetary();
    EXPECT_EQ(cMain::cardBackIndex, 3);
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0, 2, 5}));
    EXPECT_TRUE(cMain::bDisableVideoRewards);
    EXPECT_TRUE(cMain::bDisableFreePlayDay);
}

// The first pair of changes survives the crash as 100 - 30 = 70 coins and 0 + 7 = 7 diamonds. The
// unsaved 5 make 75 in memory, and the crash takes the balance back to 70.
TEST_F(Wallet, EveryBalanceChangeIsOnDiskAtOnce) {
    cMain::loadMonetary();
    cMain::addCoins(-30);
    cMain::addDiamonds(7);
    crashAndRestart();
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 70);
    EXPECT_EQ(cMain::diamonds, 7);

    cMain::addCoins(5, false); // a change without a write stays in memory only
    crashAndRestart();
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 70);
}

// coinsSpent is a negative running total. Taking 300 moves it to -300, and earning 300 afterwards
// does not bring it back towards zero.
TEST_F(Wallet, CoinsSpentCountsOnlyWhatIsTaken) {
    cMain::loadMonetary();
    cMain::addCoins(1000);
    cMain::addCoins(-300);
    EXPECT_EQ(cMain::coins, 800);
    EXPECT_EQ(cMain::coinsSpent, -300);
    cMain::addCoins(300);
    EXPECT_EQ(cMain::coinsSpent, -300);
}

// The sum must be clamped without overflowing 32 bits: kMax - 10 plus 690000 stays at kMax, and
// 100 - 300 stops at 0. The kMin row matters because its negation does not fit in an int32.
TEST_F(Wallet, BalancesSaturateAndNeverGoBelowZero) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t start;
        std::int32_t amount;
        std::int32_t expected;
    };
    const Case cases[] = {
        {kMax - 10, 690000, kMax}, {kMax, kMax, kMax}, {100, -300, 0}, {100, kMin, 0}, {0, -1, 0}, {100, -100, 0},
    };
    cMain::loadMonetary();
    for (const Case& c : cases) {
        cMain::coins = c.start;
        cMain::addCoins(c.amount);
        EXPECT_EQ(cMain::coins, c.expected) << c.start << " + " << c.amount;
        cMain::diamonds = c.start;
        cMain::addDiamonds(c.amount);
        EXPECT_EQ(cMain::diamonds, c.expected) << c.start << " + " << c.amount;
    }
    // The last row left the balance at 0, yet the tally still moves down. From kMin + 5 a further
    // -100 would wrap around, so it stops at kMin.
    cMain::coinsSpent = kMin + 5;
    cMain::addCoins(-100);
    EXPECT_EQ(cMain::coinsSpent, kMin);
}

TEST_F(Wallet, CanAffordTheWholeBalanceButNotOneMore) {
    cMain::loadMonetary();
    EXPECT_TRUE(cMain::canAfford(100));
    EXPECT_FALSE(cMain::canAfford(101));
    EXPECT_TRUE(cMain::canAfford(0));
}

// A damaged file costs the latest save but not the wallet: the copy before it holds 5000, so the
// last 1000 coins are lost.
TEST_F(Wallet, GarbageWalletKeepsTheLastGoodCopy) {
    cMain::loadMonetary();
    cMain::addCoins(4900); // 5000, flushed: the file before it becomes the last good copy
    cMain::addCoins(1000); // 6000
    crashAndRestart();
    // The text breaks off inside the object and does not parse. It is written after the restart,
    // so that the following load meets the damaged file.
    std::ofstream(storeFile("orvandelle_mon"), std::ios::trunc) << "{\"coins\": 60";
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 5000);
    // The bonus date comes back with the copy; a wallet restored without it could offer a bonus on
    // the same day.
    EXPECT_FALSE(cMain::bAllowDailyBonus);
}

TEST_F(Wallet, StoredBalanceOfTheWrongTypeIsReportedNotReplacedByTheStartingCoins) {
    writeWallet(R"({"coins": "2500", "diamonds": "many", "lastBonusDate": "Tue Mar 10 2026", "version": "0.02"})");
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 2500);
    EXPECT_EQ(cMain::diamonds, 0);
    // Exactly one line: the text 2500 converts to a number and passes without a report, while many
    // does not, reads as 0 and is named in the log.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("diamonds"), std::string::npos);

    // 1e12 is a valid number but too large for an int32, so it reads as the largest one.
    writeWallet(R"({"coins": 1e12, "lastBonusDate": "Tue Mar 10 2026", "version": "0.02"})");
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, std::numeric_limits<std::int32_t>::max());
}

// The coins are paid at once, 100 + 170 = 270, but the sound waits until playQueuedResumeSfx. That
// call also empties the queue, so a second resume stays silent.
TEST_F(Wallet, VideoAwardPaysQueuesItsSoundForTheResumeAndReports) {
    cMain::loadMonetary();
    cMain::awardMovie(170);
    EXPECT_EQ(cMain::coins, 270);
    EXPECT_TRUE(sounds.empty());
    cMain::playQueuedResumeSfx();
    EXPECT_EQ(sounds, (std::vector<std::string>{"chest_appear"}));
    cMain::playQueuedResumeSfx();
    EXPECT_EQ(sounds.size(), 1u);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<std::string, std::string>{"Rewarded Ad Coins", "170"}));
    crashAndRestart();
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 270);
}

// awardChest checks the offer itself: with none, it neither pays nor reports. Once offered it pays
// 100 + 200 = 300, stores the current time as the chest time and plays its sound at once, unlike
// awardMovie.
TEST_F(Wallet, ChestPaysOnlyWhenOffered) {
    cMain::loadMonetary();
    cMain::awardChest(200);
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_TRUE(events.empty());

    // Five taps on the menu's hidden corner offer the chest without any video.
    cMain::forceChestCount = 5;
    EXPECT_TRUE(cMain::chestAvailable());
    cMain::awardChest(200);
    EXPECT_EQ(cMain::coins, 300);
    EXPECT_EQ(cMain::lastChestTime, nowMs);
    EXPECT_EQ(sounds, (std::vector<std::string>{"chest_appear"}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "Award Chest Coins");
    crashAndRestart();
    cMain::loadMonetary();
    EXPECT_EQ(cMain::lastChestTime, nowMs);
}

// The order of the calls is the point. chestAvailable reads the readiness recorded earlier, and
// isVideoBonusAvailable is what asks again and records it, so the chest appears only after that
// call.
TEST_F(Wallet, ChestIsOfferedForAReadyVideoAsLastRecorded) {
    EXPECT_FALSE(cMain::chestAvailable());
    adReady = true;
    EXPECT_FALSE(cMain::chestAvailable()); // not a fresh query
    EXPECT_TRUE(cMain::isVideoBonusAvailable());
    EXPECT_TRUE(cMain::chestAvailable());
    EXPECT_FALSE(cMain::isChestBonusAvailable());
    EXPECT_FALSE(cMain::isSurveyBonusAvailable());
}

TEST_F(Wallet, VideoRewardFlagFollowsReadinessUnlessTheServerSwitchesItOff) {
    cMain::checkIfVideoRewardAvailable();
    EXPECT_FALSE(cMain::bVideoRewardAvailable);
    adReady = true;
    // The setting is compared with regard to case: yes holds the reward back even with an ad
    // ready, while Yes further down does not.
    cMain::serverSettingsLoaded(R"(<s><server><property id="disableStoreMovie" value="yes"/></server></s>)");
    cMain::checkIfVideoRewardAvailable();
    EXPECT_FALSE(cMain::bVideoRewardAvailable);
    cMain::serverSettingsLoaded(R"(<s><server><property id="disableStoreMovie" value="Yes"/></server></s>)");
    cMain::checkIfVideoRewardAvailable();
    EXPECT_TRUE(cMain::bVideoRewardAvailable);
    adReady = false;
    cMain::checkIfVideoRewardAvailable(); // once true it stays until a reward handler clears it
    EXPECT_TRUE(cMain::bVideoRewardAvailable);
}

// Fractions are cut, so 59.9 gives 0:59, and seconds are padded, so 65 gives 1:05. Minutes do not
// roll over into hours: 3600 gives 60:00. Negative times and NaN read as 0:00.
TEST(WalletText, FormatTimeString) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},   {59.9, "0:59"}, {61, "1:01"}, {3600, "60:00"},
        {300, "5:00"}, {65, "1:05"},   {-4, "0:00"}, {std::nan(""), "0:00"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(cMain::formatTimeString(time), text) << time;
    }
}

// Values are cut towards zero with the sign kept, so -0.5 gives -0. Huge values stop at
// 2,147,483,647 in either direction, which makes the lower limit one short of the smallest int32.
TEST(WalletText, AddCommas) {
    const std::pair<double, const char*> cases[] = {
        {999, "999"},
        {1000, "1,000"},
        {690000, "690,000"},
        {12.9, "12"},
        {-3000, "-3,000"},
        {-0.5, "-0"},
        {0, "0"},
        {1234567, "1,234,567"},
        {1e12, "2,147,483,647"},
        {-1e12, "-2,147,483,647"},
        {std::nan(""), "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(cMain::addCommas(value), text) << value;
    }
}

// With a wait of 1800 s, a chest taken exactly 1800 s ago is already due. One taken 600 s ago
// leaves 1200 s, shown as 20:00.
TEST_F(Wallet, ChestCountDownFollowsTheChestTime) {
    cMain::loadMonetary();
    cMain::serverSettingsLoaded("ERROR: no server"); // the tuning time: 1800 s
    cMain::lastChestTime = nowMs - 1800 * 1000.0;
    EXPECT_EQ(cMain::getChestCountDown(), "Tap Now!");
    cMain::lastChestTime = nowMs - 600 * 1000.0;
    EXPECT_EQ(cMain::getChestCountDown(), "20:00");
}

} // namespace
