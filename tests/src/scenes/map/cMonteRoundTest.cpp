// The Monte round's numbers: its set-up from the room, the spots, the shuffle drawn from a fixed random
// source, the layers dealt around the three cards, and the payout of a win.
#include "src/scenes/map/cMonteRound.h"
#include "src/scenes/map/cMontePayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <vector>

namespace {

using M = cMonteRound;

constexpr double kW = 89;
constexpr double kH = 124;

// Answers its numbers in turn and counts the draws.
struct Script {
    std::deque<double> values;
    int draws = 0;
    double next() {
        ++draws;
        if (values.empty()) {
            return 0.5;
        }
        const double v = values.front();
        values.pop_front();
        return v;
    }
    M::Random source() {
        return [this] { return next(); };
    }
};

cRoomData monteRoom(std::int32_t repeat, double difficulty, std::int32_t diamonds = 5) {
    cRoomData d;
    d.type = "monte";
    d.repeat = repeat;
    d.diamonds = diamonds;
    d.jokers = 2;
    d.difficulty = difficulty;
    d.matchesPerCard = 1.5;
    return d;
}

TEST(MonteRound, SetUpFromTheRoom) {
    struct Case {
        std::int32_t repeat;
        double difficulty;
        std::int64_t table;
        std::int32_t stock;
        std::vector<std::int32_t> decks;
    };
    const Case cases[] = {
        {0, 1, 30, 10, {10}}, // 15 / 1.5
        {1, 1, 54, 18, {18}},  {2, 0.5, 78, 52, {4, 24, 24}},
        {-1, 1, 30, 10, {10}}, {0, 100, 30, 1, {1}}, // a share below one card still deals one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        const M::Setup s = M::setup(monteRoom(c.repeat, c.difficulty));
        EXPECT_EQ(s.tableCards, c.table);
        EXPECT_EQ(s.startCards, c.stock);
        EXPECT_EQ(s.dealDecks, c.decks);
        EXPECT_EQ(s.packCards, c.table + c.stock);
        EXPECT_EQ(s.awardAmount, 5);
    }
    // 27 stock cards: a first deck of 3 and a second of 24.
    cRoomData r = monteRoom(0, 1);
    r.matchesPerCard = 15.0 / 27.5;
    EXPECT_EQ(M::setup(r).dealDecks, (std::vector<std::int32_t>{3, 24}));
}

TEST(MonteRound, TheThreeSpotsAndTheDiamondCard) {
    const auto spots = M::finalSpots(kH);
    EXPECT_NEAR(spots[0].x, 261.333, 1e-3);
    EXPECT_EQ(spots[1].x, 512);
    EXPECT_NEAR(spots[2].x, 762.667, 1e-3);
    EXPECT_EQ(spots[0].y, 287.5);
    EXPECT_EQ(spots[1].y, 163.5); // one card height higher
    EXPECT_EQ(spots[2].y, 287.5);
    Script s;
    s.values = {0, 0.34, 0.999, 1.0, -0.5};
    std::vector<std::int32_t> cards;
    for (int i = 0; i < 5; ++i) {
        cards.push_back(M::diamondCard(s.source()));
    }
    EXPECT_EQ(cards, (std::vector<std::int32_t>{0, 1, 2, 2, 0}));
}

TEST(MonteRound, OneShuffleRoundGoesStraightToTheFinalSpots) {
    Script s;
    // Nine draws for the final spots (the first pass swaps 0 and 2), the sound, the time.
    s.values = {0.9, 0.4, 0.0, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.7, 0.5};
    const M::Shuffle sh = M::shuffle(1, 0.5, 0.3, kH, s.source());
    ASSERT_EQ(sh.rounds.size(), 1u);
    EXPECT_EQ(s.draws, 11);
    EXPECT_TRUE(sh.rounds[0].bLast);
    EXPECT_EQ(sh.rounds[0].start, M::SHOW_FADE_OUT);
    EXPECT_EQ(sh.rounds[0].sound, 3);
    EXPECT_DOUBLE_EQ(sh.rounds[0].seconds, 0.65);
    EXPECT_DOUBLE_EQ(sh.end, 5.5 + 0.65);
    // Pass 1: 0<->2 (2,1,0), 1<->1, 2<->0 (0,1,2); passes 2 and 3 keep position 1 in place each time.
    std::array<std::int32_t, 3> sorted = sh.swapArray;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<std::int32_t, 3>{0, 1, 2}));
    const auto spots = M::finalSpots(kH);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sh.rounds[0].targets[i].x, spots[static_cast<std::size_t>(sh.swapArray[i])].x);
        EXPECT_EQ(sh.rounds[0].targets[i].y, spots[static_cast<std::size_t>(sh.swapArray[i])].y);
    }
}

TEST(MonteRound, ShuffleRoundsFollowEachOtherAndOnlyTheLastEndsOnTheSpots) {
    Script s;                                                       // every draw 0.5 but the scripted first round
    s.values = {0.0, 0.0, 0.0, 1.0 - 1e-9, 0.999, 0.5, 0.25, 0.75}; // sound, time, x and y of each card
    const M::Shuffle sh = M::shuffle(4, 0.4, 0.2, kH, s.source());
    ASSERT_EQ(sh.rounds.size(), 4u);
    // Round 1: sound 1, 0.4 s, targets from the corners of the 300 x 200 rectangle about (512, 225.5).
    EXPECT_EQ(sh.rounds[0].sound, 1);
    EXPECT_DOUBLE_EQ(sh.rounds[0].seconds, 0.4);
    EXPECT_DOUBLE_EQ(sh.rounds[0].targets[0].x, 362);
    EXPECT_NEAR(sh.rounds[0].targets[0].y, 325.5, 1e-6);
    EXPECT_DOUBLE_EQ(sh.rounds[0].targets[1].x, 661.7);
    EXPECT_DOUBLE_EQ(sh.rounds[0].targets[1].y, 225.5);
    EXPECT_DOUBLE_EQ(sh.rounds[0].targets[2].x, 437);
    EXPECT_DOUBLE_EQ(sh.rounds[0].targets[2].y, 275.5);
    double at = M::SHOW_FADE_OUT;
    for (std::size_t k = 0; k < sh.rounds.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(sh.rounds[k].start, at);
        EXPECT_EQ(sh.rounds[k].bLast, k == 3);
        at += sh.rounds[k].seconds;
        if (sh.rounds[k].bLast) {
            continue; // to the final spots
        }
        for (const auto& t : sh.rounds[k].targets) {
            EXPECT_GE(t.x, 362);
            EXPECT_LE(t.x, 662);
            EXPECT_GE(t.y, 125.5);
            EXPECT_LE(t.y, 325.5);
        }
    }
    EXPECT_DOUBLE_EQ(sh.end, at);
    // Three rounds of 8 draws (sound, time, 6 coordinates), then the last of 11.
    EXPECT_EQ(s.draws, 3 * 8 + 11);
    // Rounds below 1 would never end: one round. A bad time counts as none.
    Script z;
    EXPECT_EQ(M::shuffle(0, 0.3, 0.1, kH, z.source()).rounds.size(), 1u);
    EXPECT_EQ(M::shuffle(-4, std::nan(""), -1, kH, z.source()).end, M::SHOW_FADE_OUT);
}

TEST(MonteRound, LayersAroundAndOverTheThreeCards) {
    const std::array<M::Spot, 3> spots = {M::Spot{100, 300}, M::Spot{500, 200}, M::Spot{900, 300}};
    for (const std::int32_t repeat : {0, 1, 2}) {
        SCOPED_TRACE(repeat);
        const auto cards = M::layers(spots, repeat, kW, kH);
        // 27 around and over the three for repeat 0 (30 on the table); 75 for repeat 2, 0.1 s apart.
        ASSERT_EQ(static_cast<std::int64_t>(cards.size()), M::tableCards(repeat) - 3);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_NEAR(cards[i].delay, 0.1 * static_cast<double>(i), 1e-12);
        }
        EXPECT_EQ(cards.back().layer, 'D');
    }
    const auto cards = M::layers(spots, 0, kW, kH);
    const double w = 1.1 * kW;
    // Layer B: the four corners of card 0, then of card 1 and card 2.
    EXPECT_EQ(cards[0].layer, 'B');
    EXPECT_DOUBLE_EQ(cards[0].x, 100 - w / 2);
    EXPECT_DOUBLE_EQ(cards[0].y, 300 - 1.1 * kH / 2);
    EXPECT_DOUBLE_EQ(cards[1].x, 100 + w / 2);
    EXPECT_DOUBLE_EQ(cards[2].y, 300 + 1.1 * kH / 2);
    EXPECT_DOUBLE_EQ(cards[3].x, 100 - w / 2);
    EXPECT_EQ(cards[4].around, 1);
    // Layer C: above, right, below, left of each.
    EXPECT_EQ(cards[12].layer, 'C');
    EXPECT_DOUBLE_EQ(cards[12].y, 300 - 1.4 * kH / 2);
    EXPECT_DOUBLE_EQ(cards[13].x, 100 + w);
    EXPECT_DOUBLE_EQ(cards[14].y, 300 + 1.4 * kH / 2);
    EXPECT_DOUBLE_EQ(cards[15].x, 100 - w);
    // Layer D: on each card, turned 45 degrees.
    for (std::size_t i = 24; i < 27; ++i) {
        EXPECT_EQ(cards[i].layer, 'D');
        EXPECT_EQ(cards[i].rotation, 45);
        EXPECT_EQ(cards[i].x, spots[i - 24].x);
        EXPECT_EQ(cards[i].y, spots[i - 24].y);
    }
    EXPECT_EQ(cards[11].rotation, 0);
}

TEST(MontePayout, FiveDiamondsLandOneByOneAndThenTheRoomIsPassed) {
    cMontePayout pay(5);
    EXPECT_TRUE(pay.quitNow()); // no win yet
    EXPECT_FALSE(pay.start().bPass);
    EXPECT_FALSE(pay.start().bPass); // only once
    std::int32_t wallet = 0;
    for (std::int32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const cMontePayout::Flight f = cMontePayout::flight(k);
        EXPECT_DOUBLE_EQ(f.fadeInAt, 0.3 * k);
        EXPECT_DOUBLE_EQ(f.centreAt, 1 + 0.3 * k);
        EXPECT_DOUBLE_EQ(f.counterAt, 2.75 + 0.3 * k);
        EXPECT_DOUBLE_EQ(f.arrivesAt, 3.05 + 0.3 * k);
        const cMontePayout::Step step = pay.arrive();
        wallet += step.credit;
        EXPECT_EQ(wallet, k + 1);
        EXPECT_EQ(step.bPass, k == 4); // the result follows only after the fifth
        EXPECT_FALSE(step.bQuit);
    }
    EXPECT_TRUE(pay.finished());
    EXPECT_EQ(pay.arrive().credit, 0);
    EXPECT_EQ(pay.leave(), 0);
    EXPECT_DOUBLE_EQ(pay.duration(), 3.05 + 1.2);
}

TEST(MontePayout, LeavingMidPayoutCreditsTheDiamondsInFlightAndPassesNothing) {
    cMontePayout pay(6);
    pay.start();
    std::int32_t wallet = pay.arrive().credit + pay.arrive().credit;
    EXPECT_EQ(pay.inFlight(), 4);
    wallet += pay.leave();
    EXPECT_EQ(wallet, 6);
    // The flights that were under way land on a round that has been left: nothing more.
    for (int k = 0; k < 4; ++k) {
        const cMontePayout::Step step = pay.arrive();
        EXPECT_EQ(step.credit, 0);
        EXPECT_FALSE(step.bPass);
    }
    EXPECT_EQ(pay.leave(), 0);
    EXPECT_FALSE(pay.start().bPass);
    // Left before any win: nothing owed.
    cMontePayout never(3);
    EXPECT_EQ(never.leave(), 0);
    EXPECT_FALSE(never.start().bPass);
}

TEST(MontePayout, AQuitAskedOnceTheWinHasStartedWaitsForTheLastDiamond) {
    cMontePayout pay(3);
    pay.start();
    EXPECT_FALSE(pay.quitNow());
    EXPECT_EQ(pay.arrive().credit, 1);
    EXPECT_FALSE(pay.quitNow());
    EXPECT_FALSE(pay.arrive().bQuit);
    const cMontePayout::Step last = pay.arrive();
    EXPECT_EQ(last.credit, 1);
    EXPECT_TRUE(last.bPass); // the room is passed all the same
    EXPECT_TRUE(last.bQuit);
    EXPECT_TRUE(pay.quitNow());
    // A room that pays no diamond is passed as soon as it is won.
    cMontePayout none(0);
    EXPECT_TRUE(none.start().bPass);
    EXPECT_TRUE(none.quitNow());
}

} // namespace
