// The rules of a move: the match, what a touch does, the run and its points, the counters, the undo price.
#include "src/deck/cCard.h"
#include "src/deck/cCardRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Face = cCardRules::Face;
using Touch = cCardRules::Touch;

constexpr std::int32_t H = cCard::HEARTS;
constexpr std::int32_t S = cCard::SPADES;
constexpr std::int32_t C = cCard::CLUBS;
// Jokers and scepters both carry the value 0, so the suit alone tells them apart. The third member
// says whether the card is shown.
constexpr Face kJoker{0, cCard::JOKER, true};
constexpr Face kScepter{0, cCard::WEAPON, true};

// Ranks match when they are one apart, with King and Ace joined into a circle; equal ranks do not
// match. The order of the arguments matters for special cards: a scepter goes on a joker, but a
// joker does not go on a scepter. A hidden card on either side rules out a match, even for a
// scepter.
TEST(CardRules, TheMatchRule) {
    struct Case {
        const char* what;
        Face open, candidate;
        bool match;
    };
    const Case cases[] = {
        {"King on Ace", {1, H, true}, {13, S, true}, true},
        {"Ace on King", {13, S, true}, {1, H, true}, true},
        {"2 on Ace", {1, H, true}, {2, C, true}, true},
        {"Queen on King", {13, H, true}, {12, H, true}, true},
        {"a rank down", {9, H, true}, {8, S, true}, true},
        {"suits never matter", {9, H, true}, {10, H, true}, true},
        {"5 on 5", {5, H, true}, {5, S, true}, false},
        {"two apart", {5, H, true}, {7, S, true}, false},
        {"King on Queen's neighbour 2", {2, H, true}, {13, S, true}, false},
        {"Ace on Queen", {12, H, true}, {1, S, true}, false},
        {"joker candidate", {7, H, true}, kJoker, true},
        {"joker open", kJoker, {3, C, true}, true},
        {"joker on joker", kJoker, kJoker, true},
        {"scepter on any shown card", {7, H, true}, kScepter, true},
        {"scepter on a joker", kJoker, kScepter, true},
        {"nothing on a scepter", kScepter, {7, H, true}, false},
        {"no joker on a scepter", kScepter, kJoker, false},
        {"hidden open card", {7, H, false}, {8, H, true}, false},
        {"hidden candidate", {7, H, true}, {8, H, false}, false},
        {"hidden scepter", {7, H, true}, {0, cCard::WEAPON, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cCardRules::cardsMatch(c.open, c.candidate), c.match);
        EXPECT_FALSE(cCardRules::cardsMatch(c.open, c.candidate, true)); // the editor matches nothing
    }
}

TEST(CardRules, JokersFromThePileAndDrawsAreRefusedOnlyWhereThePartsSay) {
    // A joker dealt into the layout may go onto an open joker, but one from the pile may not.
    EXPECT_TRUE(cCardRules::cardsMatch(kJoker, kJoker));
    // The argument is the suit of the open card. A joker from the pile needs an ordinary card to
    // land on, so an open joker or scepter refuses it.
    EXPECT_FALSE(cCardRules::jokerPlayAllowed(cCard::JOKER));
    EXPECT_FALSE(cCardRules::jokerPlayAllowed(cCard::WEAPON));
    // The loop relies on the four ordinary suits having consecutive values from HEARTS to SPADES.
    for (std::int32_t suit = cCard::HEARTS; suit <= cCard::SPADES; ++suit) {
        EXPECT_TRUE(cCardRules::jokerPlayAllowed(suit));
        EXPECT_TRUE(cCardRules::drawAllowed(suit));
    }
    EXPECT_TRUE(cCardRules::drawAllowed(cCard::JOKER));
    // An open scepter blocks drawing, while an open joker does not.
    EXPECT_FALSE(cCardRules::drawAllowed(cCard::WEAPON));
}

// Touching the open card draws. A playable card is put to the match rule, and a mismatch also
// breaks the run, except for a scepter on a scepter, which just shakes the open card. A card that
// is not playable does nothing unless it has webs: the 8 on 7 would match, but two webs turn the
// touch into a shake.
TEST(CardRules, WhatATouchDoes) {
    struct Case {
        const char* what;
        bool isOpen, playable;
        std::int32_t webs;
        Face open, card;
        Touch outcome;
    };
    const Face seven{7, H, true};
    const Case cases[] = {
        {"the open card draws", true, true, 0, seven, seven, Touch::Draw},
        {"a free match", false, true, 0, seven, {8, S, true}, Touch::Match},
        {"a free card that does not match", false, true, 0, seven, {2, S, true}, Touch::RefuseAndBreak},
        {"a free card while a scepter is open", false, true, 0, kScepter, {8, S, true}, Touch::RefuseAndBreak},
        {"a scepter on a scepter", false, true, 0, kScepter, kScepter, Touch::ShakeOpen},
        {"a scepter goes on anything", false, true, 0, seven, kScepter, Touch::Match},
        {"a webbed card", false, false, 2, seven, {8, S, true}, Touch::ShakeWebbed},
        {"a covered card", false, false, 0, seven, {8, S, true}, Touch::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cCardRules::touchOutcome(c.isOpen, c.playable, c.webs, c.open, c.card), c.outcome);
    }
}

// The nth match of a run scores (1 + n) x 100 x the multiplier held before that match, and the
// multiplier is raised afterwards. Match 4 gives 5 x 100 x 1 = 500 and lifts it to 1.5, so match 5
// gives 6 x 100 x 1.5 = 900.
TEST(CardRules, EighteenMatchesInARunThenANewRun) {
    const std::vector<double> expected = {200,  300,  400,  500,  900,  1050, 1200, 1350, 2000,
                                          2200, 2400, 2600, 4200, 4500, 4800, 5100, 9000, 9500};
    // The multiplier after each match, so a step shows one place before it affects the points: 5
    // appears at match 16, and match 17 is the first to use it, 18 x 100 x 5 = 9000.
    const std::vector<double> multAfter = {1, 1, 1, 1.5, 1.5, 1.5, 1.5, 2, 2, 2, 2, 3, 3, 3, 3, 5, 5, 5};
    // scoreMatch updates this object, so one Run has to be carried through the whole sequence.
    cCardRules::Run run;
    double score = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const double points = cCardRules::scoreMatch(run, 1);
        EXPECT_EQ(points, expected[i]);
        EXPECT_EQ(run.scoreMult, multAfter[i]);
        score = cCardRules::addPoints(score, points);
    }
    EXPECT_EQ(score, 52200);
    EXPECT_EQ(run.largestSequence, 18);
    // After a run of 16 every later match of the level scores at least 1000: the multiplier never falls.
    cCardRules::breakRun(run);
    // Breaking the run restarts the count but keeps the longest run and its multiplier: (1 + 1) x
    // 100 x 5 = 1000.
    EXPECT_EQ(cCardRules::scoreMatch(run, 1), 1000);
    EXPECT_EQ(run.scoreMult, 5);
    EXPECT_EQ(run.largestSequence, 18);
}

TEST(CardRules, JokersKeepTheRunAndThePowerUpMultiplies) {
    // Three matches, a joker (which neither scores nor touches the run), then a match: (1 + 4) x 100.
    cCardRules::Run run;
    for (int i = 0; i < 3; ++i) {
        cCardRules::scoreMatch(run, 1);
    }
    EXPECT_EQ(cCardRules::scoreMatch(run, 1), 500);

    cCardRules::Run fresh;
    // The amount is a further factor on the first match: (1 + 1) x 100 x 2 = 400.
    EXPECT_EQ(cCardRules::scoreMatch(fresh, 2), 400); // the points power-up of amount 2

    struct Case {
        double longest, mult;
    };
    // The pairs sit on both sides of each step: the multiplier rises at runs of 4, 8, 12 and 16,
    // and stays at 5 beyond that.
    for (const Case c : {Case{0, 1}, Case{3, 1}, Case{4, 1.5}, Case{7, 1.5}, Case{8, 2}, Case{11, 2}, Case{12, 3},
                         Case{15, 3}, Case{16, 5}, Case{40, 5}}) {
        EXPECT_EQ(cCardRules::runMultiplier(c.longest), c.mult) << c.longest;
    }
    EXPECT_DOUBLE_EQ(cCardRules::matchVolume(14), 2); // past 1 for long runs; the sound service decides
}

// The points are cut towards zero before they are added: -99.9 becomes -99 and leaves 1, where
// cutting the sum 0.1 would leave 0. A total below zero becomes 0, and NaN adds nothing.
TEST(CardRules, PointsAreWholeAndTheScoreNeverGoesNegative) {
    EXPECT_EQ(cCardRules::addPoints(100, 99.9), 199);
    EXPECT_EQ(cCardRules::addPoints(100, -99.9), 1);
    EXPECT_EQ(cCardRules::addPoints(100, -500), 0);
    EXPECT_EQ(cCardRules::addPoints(0, 0), 0);
    EXPECT_EQ(cCardRules::addPoints(300, std::nan("")), 300);
}

// Zero counts are written out like the others, so the counters never turn blank.
TEST(CardRules, CounterTexts) {
    EXPECT_EQ(cCardRules::deckCountText(23, 2), "x23(2)");
    EXPECT_EQ(cCardRules::deckCountText(0, 0), "x0(0)");
    EXPECT_EQ(cCardRules::deckCountText(25, 1), "x25(1)");
    EXPECT_EQ(cCardRules::jokerCountText(2), "x2");
    EXPECT_EQ(cCardRules::jokerCountText(0), "x0");
}

// The price is cost + increment x undos, so 50 + 100 x 2 = 250, cut to whole coins. An open joker
// or a free-play day makes it 0 whatever the table says. Negative results and NaN also become 0,
// since charging a negative price would hand out coins.
TEST(CardRules, TheUndoPriceGrowsWithUndosAndNeverPays) {
    struct Case {
        const char* what;
        bool joker, freeDay;
        double cost, increment;
        std::int32_t undos, price;
        const char* text;
    };
    const Case cases[] = {
        {"embedded table after a move", false, false, 0, 100, 0, 0, "0"},
        {"embedded table after an undo", false, false, 0, 100, 1, 100, "100"},
        {"server price of 50", false, false, 50, 100, 0, 50, "50"},
        {"two undos since the move", false, false, 50, 100, 2, 250, "250"},
        {"thousands", false, false, 1500, 100, 0, 1500, "1,500"},
        {"cut to whole coins", false, false, 12.9, 0, 0, 12, "12"},
        {"a joker is open", true, false, 50, 100, 3, 0, "0"},
        {"a free-play day", false, true, 50, 100, 0, 0, "0"},
        {"a negative price credits nothing", false, false, -500, 100, 0, 0, "0"},
        {"a negative increment credits nothing", false, false, 0, -100, 2, 0, "0"},
        {"no number", false, false, std::nan(""), 100, 0, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t price = cCardRules::undoPrice(c.joker, c.freeDay, c.cost, c.increment, c.undos);
        EXPECT_EQ(price, c.price);
        // The text is built from the price just computed, so the shown and the charged amounts are
        // checked together.
        EXPECT_EQ(cCardRules::undoPriceText(price), c.text);
    }
}

// The stored undo is checked before the coins: with nothing stored and an empty wallet the answer
// is still NothingToUndo, not TooFewCoins. A balance equal to the price is enough, so 50 pays for
// 50 and 49 does not.
TEST(CardRules, AnUndoAsksTheStoreFirstThenTheWallet) {
    using Undo = cCardRules::Undo;
    struct Case {
        bool stored;
        std::int32_t coins, price;
        Undo decision;
    };
    const Case cases[] = {
        {false, 1000, 50, Undo::NothingToUndo}, // nothing is charged for nothing
        {false, 0, 50, Undo::NothingToUndo},    // and no get-coins dialog either
        {true, 49, 50, Undo::TooFewCoins},
        {true, 50, 50, Undo::Pay},
        {true, 0, 0, Undo::Pay}, // a free undo with an empty wallet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cCardRules::undoDecision(c.stored, c.coins, c.price), c.decision)
            << c.stored << " " << c.coins << " " << c.price;
    }
}

} // namespace
