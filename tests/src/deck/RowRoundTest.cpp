// The row tableau of Classic and the adventure's row rounds: the shapes of each game's rows, the opening
// deals, the extra rows of a room, and whole rounds played row by row with the slide and the flag.
#include "src/deck/cCard.h"
#include "src/deck/cClassicLayout.h"
#include "src/deck/cRowRound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using R = cRowRound;

constexpr double kW = 89; // the card on the logical stage
constexpr double kH = 124;

TEST(RowRound, RowShapesOfEachGame) {
    struct Case {
        const R::Rules& rules;
        std::int32_t cards;
        std::int32_t slots;
        std::vector<std::int32_t> used;
        double firstSlotX;
        bool bFaceUp; // a row of this size that comes in
    };
    const Case cases[] = {
        {R::classicRows(), 10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 75.5, false},
        {R::classicRows(), 3, 7, {0, 3, 6}, 221, false},
        {R::classicRows(), 4, 0, {}, 0, false},
        {R::classicRows(), 8, 0, {}, 0, false},
        {R::speedRows(), 4, 9, {1, 3, 5, 7}, 124, true},
        {R::speedRows(), 8, 8, {0, 1, 2, 3, 4, 5, 6, 7}, 172.5, false},
        {R::speedRows(), 9, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 124, true},
        {R::speedRows(), 10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 75.5, false},
        {R::speedRows(), 6, 0, {}, 0, false},
        {R::speedRows(), 3, 0, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        const R::RowShape shape = R::rowShape(c.rules, c.cards);
        EXPECT_EQ(shape.slots, c.slots);
        EXPECT_EQ(shape.used, c.used);
        EXPECT_EQ(shape.bFaceUp, c.bFaceUp);
        const std::vector<double> xs = R::rowXs(c.rules, c.cards, kW);
        ASSERT_EQ(xs.size(), c.used.size());
        for (std::size_t k = 0; k < xs.size(); ++k) {
            // Slot centres 97 apart from the first.
            EXPECT_DOUBLE_EQ(xs[k], c.firstSlotX + 97 * c.used[k]);
        }
    }
    // The speed round's row of 4 lies over the middle of a row of 9: 221, 415, 609, 803.
    EXPECT_EQ(R::rowXs(R::speedRows(), 4, kW), (std::vector<double>{221, 415, 609, 803}));
}

TEST(RowRound, OpeningDeals) {
    struct Case {
        const R::Rules& rules;
        std::vector<std::int32_t> rows; // cards of rows 5 down to 0
        std::vector<bool> faceUp;       // rows 5 down to 0
        std::int32_t cards;
        bool bTopHidden;
    };
    const Case cases[] = {
        {R::classicRows(), {9, 6, 3, 6, 9, 10}, {false, false, true, true, true, true}, 43, true},
        {R::speedRows(), {8, 9, 10, 9, 8, 4}, {false, true, false, true, false, true}, 48, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto spots = R::openingDeal(c.rules, kW, kH);
        ASSERT_EQ(static_cast<std::int32_t>(spots.size()), c.cards);
        EXPECT_EQ(R::openingCards(c.rules), c.cards);
        std::vector<std::int32_t> perRow(6, 0);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const auto& s = spots[i];
            ++perRow[static_cast<std::size_t>(5 - s.gridRow)];
            EXPECT_NEAR(s.delay, 0.075 * static_cast<double>(i), 1e-12);
            EXPECT_EQ(s.y, R::rowY(s.gridRow, kH));
            EXPECT_EQ(s.bFaceUp, c.faceUp[static_cast<std::size_t>(5 - s.gridRow)]);
            EXPECT_EQ(s.bShown, !(c.bTopHidden && s.gridRow == 5));
            if (i > 0) {
                EXPECT_LE(s.gridRow, spots[i - 1].gridRow); // from the top row down
            }
        }
        EXPECT_EQ(perRow, c.rows);
    }
    // Only Classic's bottom row is playable as it lands.
    for (const auto& s : R::openingDeal(R::classicRows(), kW, kH)) {
        EXPECT_EQ(s.bPlayable, s.gridRow == 0);
    }
    for (const auto& s : R::openingDeal(R::speedRows(), kW, kH)) {
        EXPECT_FALSE(s.bPlayable);
    }
}

TEST(RowRound, ExtraRowsAndTheRowsOfARound) {
    struct Case {
        const R::Rules& rules;
        std::int32_t extraRows;
        std::int64_t extraCards;
        std::int32_t totalRows;
    };
    const Case cases[] = {
        // The standard round's extra rows follow the cycle 6, 3, 6, 9 from its third entry.
        {R::classicRows(), 0, 0, 8},
        {R::classicRows(), 1, 6, 9},
        {R::classicRows(), 2, 15, 10},
        {R::classicRows(), 3, 21, 11},
        {R::classicRows(), 4, 24, 12},
        {R::classicRows(), 5, 30, 13},
        {R::classicRows(), 8, 48, 16},
        {R::classicRows(), -1, 0, 8},
        // The speed round's follow 4, 8, 9, 10, 9, 8 from its second entry.
        {R::speedRows(), 0, 0, 7},
        {R::speedRows(), 1, 8, 8},
        {R::speedRows(), 2, 17, 9},
        {R::speedRows(), 3, 27, 10},
        {R::speedRows(), 4, 36, 11},
        {R::speedRows(), 6, 48, 13},
        {R::speedRows(), 7, 56, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.extraRows << " extra rows, " << c.rules.cycle.size() << " cycle");
        EXPECT_EQ(R::extraCards(c.rules, c.extraRows), c.extraCards);
        const std::int64_t roundCards = R::BASE_CARDS + R::extraCards(c.rules, c.extraRows);
        EXPECT_EQ(R::totalRows(c.rules, roundCards), c.totalRows);
        // The rows use every card: nothing is left over once the opening deal and the rows that come in
        // have taken theirs.
        EXPECT_EQ(R::incomingRows(c.rules, roundCards - R::openingCards(c.rules)).leftOver, 0);
    }
    EXPECT_DOUBLE_EQ(R::bannerHeight(R::classicRows(), 400), 329);
    EXPECT_DOUBLE_EQ(R::bannerHeight(R::speedRows(), 400), 324);
    EXPECT_EQ(R::bannerHeight(R::speedRows(), 10), 0);
}

// A table of rows played row by row from the bottom, as a player who always clears the lowest row would.
struct Round {
    const R::Rules& rules;
    R::Grid grid{};
    R::RowState state;
    double cardsLeft = 0;
    std::vector<std::int32_t> incoming;
    std::int32_t steps = 0;
    std::int32_t slides = 0;

    Round(const R::Rules& r, std::int64_t roundCards) : rules(r) {
        std::vector<std::vector<std::shared_ptr<cCard>>> rows(6);
        for (const auto& spot : R::openingDeal(rules, kW, kH)) {
            rows[static_cast<std::size_t>(spot.gridRow)].push_back(std::make_shared<cCard>(1, cCard::HEARTS));
        }
        for (std::int32_t row = 0; row < 6; ++row) {
            R::placeRow(grid, row, rows[static_cast<std::size_t>(row)]);
        }
        cardsLeft = static_cast<double>(roundCards - R::openingCards(rules));
    }
    void play() {
        while (!R::gridEmpty(grid)) {
            std::int32_t row = 0;
            while (R::rowCount(grid, row) == 0) {
                ++row;
            }
            for (auto& cell : grid[static_cast<std::size_t>(row)]) {
                if (cell) {
                    ASSERT_TRUE(R::removeFromGrid(grid, cell.get()));
                    break;
                }
            }
            const R::RowCheck check = R::checkShiftDown(rules, grid, state, cardsLeft);
            steps += check.flagSteps;
            if (check.bSlide) {
                ++slides;
                R::shiftDown(grid);
                if (check.incoming > 0) {
                    incoming.push_back(check.incoming);
                    cardsLeft -= check.incoming;
                    std::vector<std::shared_ptr<cCard>> top;
                    for (std::int32_t i = 0; i < check.incoming; ++i) {
                        top.push_back(std::make_shared<cCard>(3, cCard::SPADES));
                    }
                    R::placeRow(grid, 5, top);
                }
            }
            ASSERT_LE(state.oneUpOffset, 5);
        }
    }
};

TEST(RowRound, WholeRoundsSlideInTheirRowsAndStepTheFlagOncePerRow) {
    struct Case {
        const char* what;
        const R::Rules& rules;
        std::int64_t roundCards;
        std::vector<std::int32_t> incoming;
        double leftOver; // cards that never come in
        std::int32_t totalRows;
    };
    const std::int64_t std0 = R::BASE_CARDS;
    const Case cases[] = {
        // Classic level 1: 10 cards for the rows that come in, one never does.
        {"Classic level 1",
         R::classicRows(),
         43 + cClassicLayout::incomingCards(1),
         {6, 3},
         1,
         cClassicLayout::totalRows(1)},
        {"standard E 0", R::classicRows(), std0, {6, 3}, 0, 8},
        {"standard E 1", R::classicRows(), std0 + R::extraCards(R::classicRows(), 1), {6, 3, 6}, 0, 9},
        {"standard E 4", R::classicRows(), std0 + R::extraCards(R::classicRows(), 4), {6, 3, 6, 9, 6, 3}, 0, 12},
        {"speed E 0", R::speedRows(), std0, {4}, 0, 7},
        {"speed E 1", R::speedRows(), std0 + R::extraCards(R::speedRows(), 1), {4, 8}, 0, 8},
        {"speed E 3", R::speedRows(), std0 + R::extraCards(R::speedRows(), 3), {4, 8, 9, 10}, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Round round(c.rules, c.roundCards);
        round.play();
        EXPECT_EQ(round.incoming, c.incoming);
        EXPECT_EQ(round.cardsLeft, c.leftOver);
        EXPECT_EQ(round.steps, c.totalRows);
        EXPECT_EQ(round.steps, R::totalRows(c.rules, c.roundCards));
        EXPECT_EQ(round.slides, static_cast<std::int32_t>(c.incoming.size()) + 1); // the last slide brings none
        EXPECT_TRUE(round.state.bStartCheckingOneUp);
    }
}

TEST(RowRound, ARowThatComesInIsRecordedForTheUndoAndTheCycleMovesOnRegardless) {
    R::Grid grid{};
    std::vector<std::shared_ptr<cCard>> keep;
    for (std::int32_t row = 1; row < 6; ++row) {
        keep.push_back(std::make_shared<cCard>(5, cCard::CLUBS));
        R::placeRow(grid, row, {keep.back()});
    }
    // Speed cycle: position 3 is a row of 10.
    R::RowState state;
    state.newRowAddIndex = 3;
    R::RowCheck check = R::checkShiftDown(R::speedRows(), grid, state, 10);
    EXPECT_TRUE(check.bSlide);
    EXPECT_EQ(check.incoming, 10);
    EXPECT_EQ(check.prevRowAddIndex, 3);
    EXPECT_EQ(state.newRowAddIndex, 4);
    // Nine cards left for the next row of 9 but only eight: the rows slide, nothing comes in.
    check = R::checkShiftDown(R::speedRows(), grid, state, 8);
    EXPECT_TRUE(check.bSlide);
    EXPECT_EQ(check.incoming, 0);
    EXPECT_EQ(check.prevRowAddIndex, -1);
    EXPECT_EQ(state.newRowAddIndex, 5);
    // The cycle wraps after its last entry.
    R::checkShiftDown(R::speedRows(), grid, state, 100);
    EXPECT_EQ(state.newRowAddIndex, 0);
}

} // namespace
