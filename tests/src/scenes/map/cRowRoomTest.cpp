// What a standard or speed room deals from its data: the rows, the stock and its deal decks, the rows the
// flag counts and the speed round's clock; the clock's run with its slabs, its warning and its rescue.
#include "src/scenes/map/cRowRoom.h"
#include "src/scenes/map/cRoundStock.h"
#include "src/scenes/map/cSpeedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

cRoomData room(std::int32_t extraRows, double difficulty, double matchesPerCard = 1.5, double perSecond = 0.35,
               double adjustTime = 0) {
    cRoomData d;
    d.extraRows = extraRows;
    d.difficulty = difficulty;
    d.matchesPerCard = matchesPerCard;
    d.clearedPerSecond = perSecond;
    d.adjustTime = adjustTime;
    return d;
}

TEST(RowRoom, StandardRooms) {
    struct Case {
        std::int32_t extraRows;
        double difficulty;
        std::int64_t rowCards;
        std::int32_t stock;
        std::vector<std::int32_t> decks;
        std::int32_t totalRows;
    };
    const Case cases[] = {
        {0, 1, 52, 34, {10, 24}, 8},                                   // 52 / 1.5
        {0, 0.85, 52, 40, {16, 24}, 8},                                // an easy first room
        {4, 1, 76, 50, {2, 24, 24}, 12},                               // 50 stock cards: decks of 2, 24 and 24
        {2, 2, 67, 22, {22}, 10},        {-3, 1, 52, 34, {10, 24}, 8}, // no negative rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extraRows);
        const cRowRoom r = cRowRoom::standard(room(c.extraRows, c.difficulty));
        EXPECT_EQ(r.rules, &cRowRound::classicRows());
        EXPECT_EQ(r.rowCards, c.rowCards);
        EXPECT_EQ(r.startCards, c.stock);
        EXPECT_EQ(r.dealDecks, c.decks);
        EXPECT_EQ(r.packCards, c.rowCards + c.stock);
        EXPECT_EQ(r.totalRows, c.totalRows);
        EXPECT_EQ(r.clockSeconds, 0);
    }
}

TEST(RowRoom, SpeedRoomsAndTheirClock) {
    struct Case {
        std::int32_t extraRows;
        double difficulty;
        double bonusTime;
        double adjustTime;
        std::int64_t rowCards;
        std::int32_t totalRows;
        double seconds;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 52, 7, 52 / 0.35},
        {1, 1, 0, 40, 60, 8, 60 / 0.35 + 40},
        {2, 2, 60, 0, 69, 9, 69 / 0.7 + 60}, // the extra-time power-up
        {0, 1, 0, -200, 52, 7, 52 / 0.35 - 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extraRows);
        const cRowRoom r = cRowRoom::speed(room(c.extraRows, c.difficulty, 1.5, 0.35, c.adjustTime), c.bonusTime);
        EXPECT_EQ(r.rules, &cRowRound::speedRows());
        EXPECT_EQ(r.rowCards, c.rowCards);
        EXPECT_EQ(r.totalRows, c.totalRows);
        EXPECT_DOUBLE_EQ(r.clockSeconds, c.seconds);
    }
    EXPECT_EQ(cRowRound::speedRows().shufflePasses, 10);
    EXPECT_EQ(cRowRound::classicRows().shufflePasses, 7);
}

// Tuning values or a difficulty left out of the data (0), or worse, never divide by zero and never give a
// round without a stock.
TEST(RowRoom, DataThatWouldDivideByZeroStillDealsARound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double matchesPerCard, difficulty, perSecond;
    };
    const Case cases[] = {{0, 1, 0}, {1.5, 0, 0.35}, {nan, nan, nan}, {-1, 1, -0.35}, {1.5, 1e-300, 1e-300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.matchesPerCard << " " << c.difficulty << " " << c.perSecond);
        const cRowRoom r = cRowRoom::speed(room(0, c.difficulty, c.matchesPerCard, c.perSecond), 0);
        EXPECT_GE(r.startCards, 1);
        EXPECT_LE(r.startCards, cRoundStock::MAX_STOCK_CARDS);
        EXPECT_TRUE(std::isfinite(r.clockSeconds));
        EXPECT_FALSE(r.dealDecks.empty());
    }
    // A room of so hard a difficulty that its share is below one card still deals one.
    EXPECT_EQ(cRoundStock::stockCards(52, 1.5, 1000), 1);
}

TEST(RowRoom, DealDecksHoldTwentyFourEachTheRemainderFirst) {
    struct Case {
        std::int32_t cards;
        std::vector<std::int32_t> decks;
    };
    const Case cases[] = {{50, {2, 24, 24}}, {24, {24}}, {27, {3, 24}}, {1, {1}}, {0, {1}}, {-5, {1}}, {48, {24, 24}}};
    for (const auto& c : cases) {
        EXPECT_EQ(cRoundStock::dealDeckSizes(c.cards), c.decks) << c.cards;
    }
}

TEST(SpeedClock, TheSlabsCloseAsTheTimeRunsDownAndMeetAtTheTimeOut) {
    cSpeedClock clock;
    clock.start(100);
    EXPECT_EQ(clock.slabLeftX(), -512);
    EXPECT_EQ(clock.slabRightX(), 1024);
    // The opening deal: the clock stands.
    EXPECT_FALSE(clock.frame(5, false).bTimeUp);
    EXPECT_EQ(clock.time, 100);
    clock.frame(50, true);
    EXPECT_DOUBLE_EQ(clock.slabLeftX(), -256);
    EXPECT_DOUBLE_EQ(clock.slabRightX(), 768);
    // Past the end: held at 0, the slabs closed, the time up.
    const cSpeedClock::Frame last = clock.frame(70, true);
    EXPECT_TRUE(last.bTimeUp);
    EXPECT_EQ(clock.time, 0);
    EXPECT_EQ(clock.slabLeftX(), 0);
    EXPECT_EQ(clock.slabRightX(), 512);
}

TEST(SpeedClock, LowSoundsOncePerCrossingAndAgainAfterARescue) {
    cSpeedClock clock;
    clock.start(100);
    std::vector<double> lows; // the time at each warning
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            if (clock.frame(0.5, true).bLow) {
                lows.push_back(clock.time);
            }
        }
    };
    run(85); // 15 s left
    EXPECT_EQ(lows, (std::vector<double>{20}));
    // The time rescue: 45 s, beyond the full length, so the slabs draw back.
    const double closedBefore = clock.closed();
    clock.addRescueTime(45);
    EXPECT_EQ(clock.time, 60);
    EXPECT_EQ(clock.maxTime, 100);
    EXPECT_LT(clock.closed(), closedBefore);
    run(45);
    EXPECT_EQ(lows, (std::vector<double>{20, 20}));
    // A rescue beyond the full length raises it.
    clock.addRescueTime(200);
    EXPECT_EQ(clock.maxTime, clock.time);
    EXPECT_EQ(clock.slabLeftX(), -512);
}

TEST(SpeedClock, AClockOfNoTimeEndsTheRoundOnItsFirstFrame) {
    cSpeedClock clock;
    clock.start(52 / 0.35 - 200);                      // a negative adjustTime
    EXPECT_TRUE(clock.frame(1.0 / 60, false).bTimeUp); // before the deal is done
    EXPECT_EQ(clock.slabLeftX(), 0);
    clock.start(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(clock.frame(0, false).bTimeUp);
}

} // namespace
