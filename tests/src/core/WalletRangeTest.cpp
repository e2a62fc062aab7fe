// A wallet file edited by hand: a debt or a card back that does not exist reads as a sound value with a
// line, and the file keeps what it holds until a save writes the sound values.
#include "platform/store/LocalStore.h"
#include "src/core/cMain.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/FileAccess.h"

#include <gtest/gtest.h>

namespace {

using platform::LocalStore;

class WalletRange : public ::testing::Test, public test_support::EconomyFixture {};

TEST_F(WalletRange, OutOfRangeValuesReadSoundAndTheFileKeepsThemUntilASave) {
    struct Case {
        const char* what;
        const char* key;
        int stored;
        std::int32_t coins, diamonds, back; // as read
        bool logged;
    };
    const Case cases[] = {
        {"a coin debt", "coins", -500, 0, 7, 3, true},
        {"a diamond debt", "diamonds", -1, 900, 0, 3, true},
        {"a back below the first", "cardBackIndex", -1, 900, 7, 7, true},
        {"a back far below", "cardBackIndex", -2147483647, 900, 7, 7, true},
        {"a back past the last", "cardBackIndex", 8, 900, 7, 0, true},
        {"a back far past", "cardBackIndex", 1000, 900, 7, 0, true},
        {"the last back", "cardBackIndex", 7, 900, 7, 7, false},
        {"no coins", "coins", 0, 0, 7, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalStore::Value wallet = {{"coins", 900},
                                    {"diamonds", 7},
                                    {"cardBackIndex", 3},
                                    {"unlockedBacks", {0, 3}},
                                    {"version", "0.02"},
                                    {"lastBonusDate", "Tue Mar 10 2026"},
                                    {"disableVideoRewards", false},
                                    {"disableFreePlayDay", false}};
        wallet[c.key] = c.stored;
        test_support::writeFile(storeFile("orvandelle_mon"), wallet.dump());
        crashAndRestart();
        logLines.clear();
        cMain::loadMonetary();
        EXPECT_EQ(cMain::coins, c.coins);
        EXPECT_EQ(cMain::diamonds, c.diamonds);
        EXPECT_EQ(cMain::cardBackIndex, c.back);
        ASSERT_EQ(logLines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(logLines[0].find(c.key), std::string::npos) << logLines[0];
            EXPECT_NE(logLines[0].find(std::to_string(c.stored)), std::string::npos) << logLines[0];
        }
        // Loading alone changes nothing the player saved.
        auto stored = [this](const char* key) {
            return LocalStore::Value::parse(test_support::readFile(storeFile("orvandelle_mon")))[key];
        };
        EXPECT_EQ(stored(c.key), c.stored);
        // The next save of the values writes the sound ones.
        cMain::saveMonetary();
        cMain::saveCardInfo();
        EXPECT_EQ(stored("coins"), c.coins);
        EXPECT_EQ(stored("diamonds"), c.diamonds);
        EXPECT_EQ(stored("cardBackIndex"), c.back);
    }
}

} // namespace
