// Around a level: the background pictures, the adventure's difficulty, the hint arrow's timing.
#include "src/deck/cHintArrow.h"
#include "src/deck/cLevelRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LevelRules, BackgroundsOfScoredGamesAndAdventureRooms) {
    EXPECT_EQ(cLevelRules::firstBackground(false, 7), 1);
    struct Case {
        std::int32_t room, picture;
    };
    for (const Case c : {Case{0, 4}, Case{1, 5}, Case{2, 6}, Case{3, 4}, Case{4, 4}, Case{9, 4}, Case{25, 4}}) {
        EXPECT_EQ(cLevelRules::firstBackground(true, c.room), c.picture) << c.room;
    }
    // Classic levels show 1, 2, 3, then 1 again; the rounds cycle 4, 5, 6.
    std::vector<std::int32_t> shown;
    for (std::int32_t n = cLevelRules::firstBackground(false, 0), i = 0; i < 5; ++i) {
        shown.push_back(n);
        n = cLevelRules::nextBackground(n, false);
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 1, 2}));
    shown.clear();
    for (std::int32_t n = cLevelRules::firstBackground(true, 1), i = 0; i < 4; ++i) {
        shown.push_back(n);
        n = cLevelRules::nextBackground(n, true);
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{5, 6, 4, 5}));
}

TEST(LevelRules, TheDifficultySawTooth) {
    const double expected[] = {1, 1.25, 1.5, 1.75, 2, 1.1, 1.35, 1.6, 1.85, 2.1, 1.2, 1.45};
    for (std::int32_t room = 1; room <= 12; ++room) {
        EXPECT_NEAR(cLevelRules::calculateDifficulty(4, 1, 2, 0.1, room), expected[room - 1], 1e-12) << room;
    }
    EXPECT_EQ(cLevelRules::calculateDifficulty(4, 1, 2, 0.1, 0), 0.85); // the first room above the first floor
    EXPECT_EQ(cLevelRules::calculateDifficulty(4, 1, 2, 0.1, -1), 0.85);
    // A floor without a usable step counts it as 1: no division by zero.
    for (double step : {0.0, -3.0}) {
        EXPECT_EQ(cLevelRules::calculateDifficulty(step, 1, 2, 0.1, 1), 1) << step;
        EXPECT_EQ(cLevelRules::calculateDifficulty(step, 1, 2, 0.1, 2), 2) << step;
        EXPECT_NEAR(cLevelRules::calculateDifficulty(step, 1, 2, 0.1, 3), 1.1, 1e-12) << step;
    }
}

TEST(LevelRules, TheHintArrowWaitsFiveSecondsOfNoMoveThenBobs) {
    cHintArrow arrow;
    int searches = 0;
    auto none = [&searches] {
        ++searches;
        return false;
    };
    double bob = 0;
    using Show = cHintArrow::Show;
    // Stock left, or no joker: hidden and not counting.
    EXPECT_EQ(arrow.update(1, false, 1, none, bob), Show::Hide);
    EXPECT_EQ(arrow.update(1, true, 0, none, bob), Show::Hide);
    EXPECT_EQ(searches, 0);
    // Used up, a joker left, nothing matches: one search, then 5 s of waiting.
    for (int frame = 0; frame < 300; ++frame) {
        ASSERT_EQ(arrow.update(1.0 / 60, true, 1, none, bob), Show::Keep) << frame;
    }
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(arrow.update(1.0 / 60, true, 1, none, bob), Show::Keep); // 5 s exactly is not more than 5
    EXPECT_EQ(arrow.update(1.0 / 60, true, 1, none, bob), Show::At);
    EXPECT_EQ(bob, 0);
    double lowest = 0, highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_EQ(arrow.update(1.0 / 60, true, 1, none, bob), Show::At);
        lowest = std::min(lowest, bob);
        highest = std::max(highest, bob);
    }
    EXPECT_NEAR(highest, 10, 0.05);
    EXPECT_NEAR(lowest, -10, 0.05);
    // The next move hides it: a card was drawn back by the undo, say, so the stock is not used up.
    EXPECT_EQ(arrow.update(1.0 / 60, false, 1, none, bob), Show::Hide);
    EXPECT_EQ(arrow.hintTime, 0);

    // A match on the table: known after one search, and the arrow stays away.
    arrow.arm();
    int found = 0;
    auto some = [&found] {
        ++found;
        return true;
    };
    EXPECT_EQ(arrow.update(1.0 / 60, true, 1, some, bob), Show::Keep);
    for (int frame = 0; frame < 600; ++frame) {
        ASSERT_EQ(arrow.update(1.0 / 60, true, 1, some, bob), Show::Hide);
    }
    EXPECT_EQ(found, 1);
}

} // namespace
