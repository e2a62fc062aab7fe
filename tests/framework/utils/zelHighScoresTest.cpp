// The player-name store and the local top-10 tables: defaults on a fresh device, the insertion order, the
// text list, and rows that survive a restart.
#include "framework/utils/zelHighScores.h"
#include "platform/store/LocalStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using platform::LocalStore;

// Each test starts with an empty data folder and a reset table. Both the table and the open stores
// are static, so restart has to drop both before a test can tell what really reached the disk.
class zelHighScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalStore::closeAll();
        LocalStore::setDataDir(dir.path());
        zelHighScores::reset();
    }
    void TearDown() override { LocalStore::closeAll(); }
    // A new run: nothing in memory; only what was flushed is on disk.
    static void restart() {
        LocalStore::closeAll();
        zelHighScores::reset();
    }
    // A table with scores 900, 800, ..., 0 in rows 0 to 9.
    static void fillTable(const std::string& mode) {
        // Loading first gives the lists their ten rows, which the loop then overwrites by index.
        // Levels are left as loaded, so a row may carry the level of an earlier case.
        zelHighScores::loadHS(mode);
        for (int i = 0; i < 10; ++i) {
            zelHighScores::names[static_cast<std::size_t>(i)] = "p" + std::to_string(i);
            // Row i holds 900 - 100 * i: row 3 has 600 and row 9 has 0.
            zelHighScores::scores[static_cast<std::size_t>(i)] = std::to_string(900 - 100 * i);
        }
        zelHighScores::writeHS(mode);
    }

    test_support::TempDir dir;
};

TEST_F(zelHighScoresTest, AFreshDeviceHasNoNameAndKeepsTheHint) {
    EXPECT_EQ(zelHighScores::loadName(), "Input Name Here");
    restart();
    auto store = LocalStore::open("TarnwellGames_HSName");
    // The hint is stored under a key of its own, apart from Name, so a device with only the hint
    // still counts as having no name.
    EXPECT_EQ(store->text("DefaultName"), "Input Name Here") << "flushed at once";
    EXPECT_FALSE(store->has("Name"));
}

TEST_F(zelHighScoresTest, AWrittenNameIsReadBackAndAnEmptyOneChangesNothing) {
    zelHighScores::writeName("Amira");
    restart();
    EXPECT_EQ(zelHighScores::loadName(), "Amira");
    // Both the empty text and the call without an argument must leave Amira in place.
    zelHighScores::writeName("");
    zelHighScores::writeName();
    restart();
    EXPECT_EQ(zelHighScores::loadName(), "Amira");
}

TEST_F(zelHighScoresTest, ANewTableReadsAsTenDefaultRowsAndIsNotWritten) {
    zelHighScores::loadHS("Classic");
    EXPECT_EQ(zelHighScores::names, std::vector<std::string>(10, "Tarnwell"));
    EXPECT_EQ(zelHighScores::scores, std::vector<std::string>(10, "0"));
    EXPECT_EQ(zelHighScores::levels, std::vector<double>(10, 1));
    // A store can be opened and asked for its path before its file exists; reading the defaults
    // must not create that file.
    EXPECT_FALSE(std::filesystem::exists(LocalStore::open("TarnwellGames_HS/Classic")->filePath()));
}

TEST_F(zelHighScoresTest, ScoresEnterInFallingOrderAndEqualScoresGoAboveTheOlder) {
    struct Case {
        double score;
        int row;
    };
    // 600 equals the score in row 3 and takes that row; 650 lies between 700 in row 2 and 600, so
    // it takes row 3 too. 0 equals the last score and still enters at row 9, while -1 is below it
    // and gets no row, shown as -1.
    const Case cases[] = {{950, 0}, {900, 0}, {600, 3}, {650, 3}, {1, 9}, {0, 9}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The case before has changed the stored table, so it is filled again each time.
        fillTable("Classic");
        EXPECT_EQ(zelHighScores::submitScore("Classic", "new", c.score, 7), c.row);
        EXPECT_EQ(zelHighScores::linkNameID, c.row);
        restart();
        zelHighScores::loadHS("Classic");
        if (c.row < 0) {
            EXPECT_EQ(zelHighScores::scores.back(), "0") << "unchanged";
            EXPECT_EQ(zelHighScores::names.back(), "p9");
            // A row of -1 must not reach the cast below, where it would become a huge index.
            continue;
        }
        auto r = static_cast<std::size_t>(c.row);
        EXPECT_EQ(zelHighScores::names[r], "new");
        EXPECT_EQ(zelHighScores::levels[r], 7);
        // Row 9 has no row after it. For any other, the older entry is one further down: after an
        // entry at row 3, names[4] is p3.
        if (c.row < 9) {
            EXPECT_EQ(zelHighScores::names[r + 1], "p" + std::to_string(c.row)) << "the older row moved down";
        }
        EXPECT_EQ(zelHighScores::scores.size(), 10u);
        EXPECT_NE(zelHighScores::names.back(), "p9") << "row 9 dropped out";
    }
}

TEST_F(zelHighScoresTest, TheTextListOfAFreshTable) {
    std::string expected = "10,local,classic,local,Anonymous User,";
    for (int i = 0; i < 10; ++i) {
        // Ten groups of five fields joined by commas, with no comma before the first because the
        // heading already ends in one. Only the fourth field changes, counting the rows from 0.
        expected += (i > 0 ? "," : "") + std::string("0,Tarnwell,0,") + std::to_string(i) + ",1";
    }
    EXPECT_EQ(zelHighScores::formatScoreString("Classic"), expected);
}

TEST_F(zelHighScoresTest, ScoresShowWithThousandsCommas) {
    EXPECT_EQ(zelHighScores::formatScore("999"), "999");
    EXPECT_EQ(zelHighScores::formatScore("1000"), "1,000");
    EXPECT_EQ(zelHighScores::formatScore("1234567"), "1,234,567");
    zelHighScores::submitScore("Timed", "a", 1000, 1);
    zelHighScores::submitScore("Timed", "b", 2500000, 2);
    EXPECT_EQ(zelHighScores::getScoresString(), "2,500,000\n1,000\n0\n0\n0\n0\n0\n0\n0\n0");
    EXPECT_EQ(zelHighScores::getNamesString().substr(0, 4), "b\na\n");
}

TEST_F(zelHighScoresTest, LargeScoresKeepTheirDigitsAndTheirOrder) {
    // These scores exceed 2147483647, the largest signed 32-bit integer, so they must be kept and
    // compared in a wider type. 100000 is there for its text: the shortest form of that double is
    // 1e+05, and the table must show the digits.
    zelHighScores::submitScore("Classic", "a", 4e9, 1);
    zelHighScores::submitScore("Classic", "b", 3e9, 1);
    EXPECT_EQ(zelHighScores::submitScore("Classic", "c", 3.5e9, 1), 1);
    EXPECT_EQ(zelHighScores::submitScore("Classic", "d", 100000, 1), 3);
    restart();
    zelHighScores::loadHS("Classic");
    EXPECT_EQ(zelHighScores::scores[1], "3500000000");
    EXPECT_EQ(zelHighScores::scores[3], "100000");
    // Three lines of 13 characters with their line breaks make 42, and 100,000 adds 7, which gives
    // 49.
    EXPECT_EQ(zelHighScores::getScoresString().substr(0, 49), "4,000,000,000\n3,500,000,000\n3,000,000,000\n100,000");
}

TEST_F(zelHighScoresTest, ClearingResetsTheModeOnly) {
    zelHighScores::submitScore("Classic", "a", 10, 1);
    zelHighScores::submitScore("Timed", "b", 20, 1);
    zelHighScores::clearHS("Classic");
    // The restart shows that the clearing reached the disk and is not just a change in memory.
    restart();
    zelHighScores::loadHS("Classic");
    EXPECT_EQ(zelHighScores::names[0], "Tarnwell");
    zelHighScores::loadHS("Timed");
    EXPECT_EQ(zelHighScores::names[0], "b");
}

TEST_F(zelHighScoresTest, StoredRowsOfTheWrongShapeReadAsDefaults) {
    auto store = LocalStore::open("TarnwellGames_HS/Classic");
    // Three kinds of damage: an entry of the wrong type, a text in place of a list, and lists
    // shorter than ten rows. Each bad or absent entry gets its default alone, so x and the level 2
    // beside them survive.
    store->set("sNames", LocalStore::Value::array({"x", 5}));
    store->set("sScores", "not a list");
    store->set("sLevels", LocalStore::Value::array({2, "three"}));
    // Without the flush the restart would lose these values and the test would read a fresh table.
    store->flush();
    restart();
    zelHighScores::loadHS("Classic");
    ASSERT_EQ(zelHighScores::names.size(), 10u);
    EXPECT_EQ(zelHighScores::names[0], "x");
    EXPECT_EQ(zelHighScores::names[1], "Tarnwell");
    EXPECT_EQ(zelHighScores::scores, std::vector<std::string>(10, "0"));
    EXPECT_EQ(zelHighScores::levels[0], 2);
    EXPECT_EQ(zelHighScores::levels[1], 1);
    // The repaired table still takes scores: 5 is above the ten zeros and goes to row 0.
    EXPECT_EQ(zelHighScores::submitScore("Classic", "y", 5, 1), 0);
}

TEST_F(zelHighScoresTest, AModeWithASlashStaysOneFileInTheDataFolder) {
    // Used as a plain path under TarnwellGames_HS, this mode would climb two folders and end in
    // escape beside the data folder, which is the place checked last.
    zelHighScores::submitScore("../../escape/", "a", 10, 1);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        // A folder made from a slash in the mode would show up here as an entry that is not a
        // regular file.
        EXPECT_TRUE(e.is_regular_file()) << e.path();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape"));
}

} // namespace
