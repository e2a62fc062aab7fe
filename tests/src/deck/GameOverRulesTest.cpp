// How a game ends: headlines, tease or not, the coins of a level end, the next screen, the event values.
#include "src/deck/cGameOverRules.h"

#include <gtest/gtest.h>

namespace {

using R = cGameOverRules;

// A reason outside the known ones gives an empty headline and counts as no loss, so callers can
// pass -1 before a game has ended. A time loss is a loss as well, in both the plain and the LF
// form.
TEST(GameOverRules, ReasonsHeadlinesAndTheRescueEachLossOffers) {
    struct Case {
        std::int32_t reason;
        const char* headline;
        bool loss, timeLoss;
    };
    const Case cases[] = {
        {R::NO_MATCHES, "GAME OVER", true, false},
        {R::NO_TIME, "GAME OVER", true, true},
        {R::NO_MATCHES_LF, "LEVEL FAILED", true, false},
        {R::NO_TIME_LF, "LEVEL FAILED", true, true},
        {R::LEVEL_COMPLETE, "LEVEL COMPLETE", false, false},
        {-1, "", false, false},
        {5, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(R::headline(c.reason), c.headline);
        EXPECT_EQ(R::isLoss(c.reason), c.loss);
        EXPECT_EQ(R::isTimeLoss(c.reason), c.timeLoss);
    }
    EXPECT_EQ(R::teaseKey(false), "orIsIt");
    EXPECT_EQ(R::teaseKey(true), "orDidIt");
}

TEST(GameOverRules, OnlyALossInAGameThatTeasesTeases) {
    using E = R::Ending;
    // Classic and the adventure rounds tease on a loss; layout games and 52-pickup never do.
    EXPECT_EQ(R::ending(R::NO_TIME, true), E::Tease);
    EXPECT_EQ(R::ending(R::NO_MATCHES_LF, true), E::Tease);
    // A win keeps its headline even in a game that teases: both the loss and the flag are needed.
    EXPECT_EQ(R::ending(R::LEVEL_COMPLETE, true), E::Headline);
    EXPECT_EQ(R::ending(R::NO_MATCHES, false), E::Headline);
    EXPECT_EQ(R::ending(R::LEVEL_COMPLETE, false), E::Headline);
}

// The reason alone picks the share: the LF reasons pay a quarter, the plain losses an eighth, and
// running out of time pays the same as running out of matches. The mode is just a label for the
// trace.
TEST(GameOverRules, PayoutByModeAndOutcome) {
    struct Case {
        const char* mode;
        double base;
        // Fractions are dropped, not rounded: a base of 150 pays 37 from 37.5 and 18 from 18.75.
        std::int32_t won, lostAdventure, lost;
    };
    // A quarter for a lost adventure round, an eighth for any other loss, cut to whole coins.
    const Case cases[] = {
        {"Classic", 50, 50, 12, 6},
        {"Layouts", 100, 100, 25, 12},
        {"adventure standard", 200, 200, 50, 25},
        {"adventure speed", 150, 150, 37, 18},
        {"adventure action and Monte", 75, 75, 18, 9},
        {"adventure preset and collect", 125, 125, 31, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(R::levelEndCoins(c.base, R::LEVEL_COMPLETE, false), c.won);
        EXPECT_EQ(R::levelEndCoins(c.base, R::NO_MATCHES_LF, false), c.lostAdventure);
        EXPECT_EQ(R::levelEndCoins(c.base, R::NO_TIME_LF, false), c.lostAdventure);
        EXPECT_EQ(R::levelEndCoins(c.base, R::NO_MATCHES, false), c.lost);
        EXPECT_EQ(R::levelEndCoins(c.base, R::NO_TIME, false), c.lost);
        // The WildTangent context doubles a win only.
        EXPECT_EQ(R::levelEndCoins(c.base, R::LEVEL_COMPLETE, true), 2 * c.won);
        EXPECT_EQ(R::levelEndCoins(c.base, R::NO_MATCHES, true), c.lost);
        EXPECT_EQ(R::levelEndCoins(c.base, R::NO_TIME_LF, true), c.lostAdventure);
    }
    EXPECT_EQ(R::levelEndCoins(100, -1, false), 0); // the pre-play screen's "no reason yet"
    // A negative base pays nothing rather than taking coins away.
    EXPECT_EQ(R::levelEndCoins(-100, R::LEVEL_COMPLETE, false), 0);
}

// The second argument matters only when the first is true; with false, both values lead to the
// adventure screen.
TEST(GameOverRules, TheResultScreenFollowsTheGame) {
    using S = R::ResultScreen;
    EXPECT_EQ(R::resultScreen(false, false), S::Adventure);
    EXPECT_EQ(R::resultScreen(false, true), S::Adventure);
    EXPECT_EQ(R::resultScreen(true, false), S::Classic);
    EXPECT_EQ(R::resultScreen(true, true), S::Layouts);
}

TEST(GameOverRules, EventValuesAndMilestones) {
    EXPECT_EQ(R::coinsValue(0, 0), "0_0");
    // The parts are joined by underscores and a negative amount keeps its minus sign.
    EXPECT_EQ(R::coinsValue(0, -650), "0_-650");
    EXPECT_EQ(R::roomValue(1, 2, 7), "1_2_7");
    for (const char* room : {"1_1_5", "1_1_10", "1_1_25", "1_2_15", "1_3_10", "1_4_3", "2_1_5", "2_1_10", "2_1_25",
                             "2_2_15", "2_3_10", "2_4_3"}) {
        EXPECT_TRUE(R::isAdventureMilestone(room)) << room;
    }
    // The whole string has to match: a neighbouring number, an empty string or a trailing blank is
    // enough to fail.
    for (const char* room : {"1_1_4", "1_1_50", "2_4_30", "3_1_5", "", "1_1_5 "}) {
        EXPECT_FALSE(R::isAdventureMilestone(room)) << room;
    }
    // Winning levels 2, 4, 7 and 9 reaches the milestone levels 3, 5, 8 and 10.
    for (std::int32_t level = 1; level <= 12; ++level) {
        const bool milestone = level == 3 || level == 5 || level == 8 || level == 10;
        // The argument is the level reached, not the one just won, so winning level 2 passes 3 and
        // gives "IM_Classic_Complete_3". Levels between the milestones give an empty string, which
        // stands for no event.
        EXPECT_EQ(R::classicMilestone(level), milestone ? "IM_Classic_Complete_" + std::to_string(level) : "") << level;
    }
}

} // namespace
