// Progress that pays or costs coins, kept whole across an end at any moment: the progress store carries
// what it owes the wallet until the wallet has taken it in, and a start settles what an end left owed, once.
#include "platform/store/LocalStore.h"
#include "src/core/cMain.h"
#include "src/scenes/games/cClassicSave.h"
#include "tests/support/EconomyFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::LocalStore;
using Value = LocalStore::Value;

class ProgressLedger : public ::testing::Test, public test_support::EconomyFixture {
protected:
    static constexpr const char* kProgress = cClassicSave::STORE;

    std::shared_ptr<LocalStore> progress() { return LocalStore::open(kProgress); }
    Value wallet(const char* key) { return LocalStore::open("orvandelle_mon")->get(key); }

    // The level saved as the next one, 40 coins paid with it.
    bool winLevel(std::int32_t level) {
        return cMain::saveWithProgress(kProgress, 40, 0, [&] {
            progress()->set("currentLevel", level);
            return progress()->flush();
        });
    }

    // A start of the game on what is on disk, as the game reads the wallet and settles.
    void start() {
        crashAndRestart();
        cMain::loadMonetary();
        cMain::settleOwedProgress();
    }

    // Files as an end between two writes left them.
    void writeStores(const std::string& walletJson, const std::string& progressJson) {
        std::ofstream(storeFile("orvandelle_mon")) << walletJson;
        std::ofstream(storeFile(kProgress)) << progressJson;
        start();
    }
};

TEST_F(ProgressLedger, ThePaymentAndTheProgressAreBothOnDiskAndNothingStaysOwed) {
    cMain::loadMonetary();
    ASSERT_TRUE(winLevel(2));
    EXPECT_EQ(cMain::coins, 140);
    start();
    EXPECT_EQ(cMain::coins, 140);
    EXPECT_EQ(progress()->get("currentLevel"), 2);
    EXPECT_FALSE(progress()->has("walletOwed"));
    ASSERT_TRUE(winLevel(3)); // the next change has the next mark
    start();
    EXPECT_EQ(cMain::coins, 180);
    EXPECT_EQ(wallet("progressSettled")[kProgress], 2);
}

TEST_F(ProgressLedger, ProgressThatSavesNothingPaysNothing) {
    cMain::loadMonetary();
    EXPECT_FALSE(cMain::saveWithProgress(kProgress, -3000, -5, [] { return false; }));
    start();
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_FALSE(progress()->has("walletOwed"));
}

TEST_F(ProgressLedger, AStartSettlesWhatAnEndLeftOwedOnce) {
    const std::string walletBefore = R"({"coins": 5000, "diamonds": 10, "version": "0.02"})";
    const std::string walletAfter =
        R"({"coins": 2000, "diamonds": 8, "version": "0.02", "progressSettled": {"orvandelle_classic": 4}})";
    const std::string owed = R"({"currentLevel": 7, "walletOwed": {"id": 4, "coins": -3000, "diamonds": -2}})";
    struct Case {
        const char* what;
        std::string wallet;
        std::string progress;
        std::int32_t coins, diamonds;
    };
    const Case cases[] = {
        {"ended after the progress, before the wallet", walletBefore, owed, 2000, 8},
        {"ended after the wallet, before the debt was dropped", walletAfter, owed, 2000, 8},
        {"an owed change of an earlier mark than the wallet's", walletAfter,
         R"({"walletOwed": {"id": 3, "coins": -3000}})", 2000, 8},
        {"a debt that is no object", walletBefore, R"({"walletOwed": "lots"})", 5000, 10},
    };
    for (const Case& c : cases) {
        writeStores(c.wallet, c.progress);
        EXPECT_EQ(cMain::coins, c.coins) << c.what;
        EXPECT_EQ(cMain::diamonds, c.diamonds) << c.what;
        EXPECT_FALSE(progress()->has("walletOwed")) << c.what;
        start(); // and the next start pays nothing again
        EXPECT_EQ(cMain::coins, c.coins) << c.what;
        EXPECT_EQ(cMain::diamonds, c.diamonds) << c.what;
    }
}

} // namespace
