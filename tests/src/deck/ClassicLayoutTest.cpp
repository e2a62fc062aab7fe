// The Classic table as numbers: the deal, the rows that come in, the stock of each level, the slide.
#include "src/deck/cCard.h"
#include "src/deck/cClassicLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using L = cClassicLayout;

constexpr double kW = 89; // the card on the logical stage
constexpr double kH = 124;

std::vector<double> floored(const std::vector<double>& xs) {
    std::vector<double> out;
    for (double x : xs) {
        out.push_back(std::floor(x));
    }
    return out;
}

TEST(ClassicLayout, RowShapesAndSlotPositions) {
    struct Case {
        std::int32_t cards;
        std::int32_t slots;
        std::vector<double> xs; // as dealt: floored to whole units
    };
    const Case cases[] = {
        {10, 10, {75, 172, 269, 366, 463, 560, 657, 754, 851, 948}},
        {9, 9, {124, 221, 318, 415, 512, 609, 706, 803, 900}},
        {6, 8, {172, 269, 463, 560, 754, 851}},
        {3, 7, {221, 512, 803}},
        {0, 0, {}},
        {4, 0, {}},
        {12, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        EXPECT_EQ(L::rowShape(c.cards).slots, c.slots);
        EXPECT_EQ(floored(L::rowXs(c.cards, kW)), c.xs);
    }
    // The rows are centred across the stage whatever the card size.
    for (std::int32_t n : {7, 8, 9, 10}) {
        EXPECT_DOUBLE_EQ(L::slotX(n, 0, 60) + L::slotX(n, n - 1, 60), 1024) << n;
    }
}

TEST(ClassicLayout, RowHeights) {
    EXPECT_DOUBLE_EQ(L::spacingVert(kH), 81.84);
    const double expected[] = {389, 307, 225, 143, 61, -21};
    for (std::int32_t row = 0; row < L::startRows; ++row) {
        EXPECT_EQ(std::floor(L::rowY(row, kH)), expected[row]) << row;
    }
    // An incoming row starts one spacing above the top row and slides down into it.
    EXPECT_DOUBLE_EQ(L::newRowsStartY(kH) + L::spacingVert(kH), L::rowY(5, kH));
    EXPECT_EQ(std::floor(L::rowY(0, 125)), 388); // the whole part of 451 - 62.5
}

TEST(ClassicLayout, TheDealOfALevel) {
    const auto spots = L::layoutDeal(kW, kH);
    ASSERT_EQ(spots.size(), 43u);
    std::map<std::int32_t, std::int32_t> perRow;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto& s = spots[i];
        SCOPED_TRACE(i);
        ++perRow[s.gridRow];
        EXPECT_NEAR(s.delay, 0.075 * static_cast<double>(i), 1e-12);
        EXPECT_EQ(s.y, L::rowY(s.gridRow, kH));
        EXPECT_EQ(s.bFaceUp, s.gridRow <= 3);
        EXPECT_EQ(s.bPlayable, s.gridRow == 0);
        EXPECT_EQ(s.bShown, s.gridRow != 5);
        if (i > 0) {
            // From the top row down, each row left to right: later cards lie over the row above.
            EXPECT_TRUE(s.gridRow < spots[i - 1].gridRow ||
                        (s.gridRow == spots[i - 1].gridRow && s.x > spots[i - 1].x && s.cell == spots[i - 1].cell + 1));
        }
    }
    EXPECT_EQ(perRow, (std::map<std::int32_t, std::int32_t>{{0, 10}, {1, 9}, {2, 6}, {3, 3}, {4, 6}, {5, 9}}));
    EXPECT_EQ(std::floor(spots.front().x), 124);
    EXPECT_EQ(std::floor(spots.front().y), -21);
    EXPECT_EQ(std::floor(spots.back().x), 948);
    EXPECT_EQ(spots.back().y, 389);
}

TEST(ClassicLayout, StockAndRowsOfEachLevel) {
    struct Case {
        std::int32_t level;
        std::vector<std::int32_t> decks;
        std::int64_t stock, incoming;
        std::int32_t rows;
        std::int64_t rowCards, leftOver;
        std::int32_t totalRows;
    };
    const Case cases[] = {
        {1, {26, 25}, 51, 10, 2, 9, 1, 8},
        {2, {25, 24, 24}, 73, 40, 7, 39, 1, 13},
        {3, {24, 23, 23, 23}, 93, 72, 12, 72, 0, 18},
        {4, {23, 22, 22, 22, 22}, 111, 106, 18, 105, 1, 24},
        {5, {22, 21, 21, 21, 21, 21}, 127, 142, 23, 135, 7, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_EQ(L::dealDeckCount(c.level), static_cast<std::int32_t>(c.decks.size()));
        for (std::size_t i = 0; i < c.decks.size(); ++i) {
            EXPECT_EQ(L::dealDeckSize(c.level, static_cast<std::int32_t>(i)), c.decks[i]) << i;
        }
        EXPECT_EQ(L::stockSize(c.level), c.stock);
        EXPECT_EQ(L::incomingCards(c.level), c.incoming);
        // The formula of the supply: N^2 + 27N - 18.
        EXPECT_EQ(c.incoming, std::int64_t{c.level} * c.level + 27 * c.level - 18);
        const L::Supply supply = L::incomingRows(c.level);
        EXPECT_EQ(supply.rows, c.rows);
        EXPECT_EQ(supply.cards, c.rowCards);
        EXPECT_EQ(supply.leftOver, c.leftOver);
        EXPECT_EQ(L::totalRows(c.level), c.totalRows);
    }
}

TEST(ClassicLayout, FromLevelTwentySixEveryDealDeckKeepsACard) {
    // Below level 26 the formula holds; at 25 the later decks hold one card each.
    EXPECT_EQ(L::dealDeckSize(25, 0), 2);
    EXPECT_EQ(L::dealDeckSize(25, 25), 1);
    for (std::int32_t level : {26, 27, 40, 200}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(L::dealDeckSize(level, 0), 2); // one for the opening open card, one that stays
        EXPECT_EQ(L::dealDeckSize(level, level), 1);
        EXPECT_EQ(L::stockSize(level), level + 2);
        EXPECT_GT(L::incomingCards(level), 0);
        const L::Supply supply = L::incomingRows(level);
        EXPECT_EQ(supply.cards + supply.leftOver, L::incomingCards(level));
        EXPECT_LT(supply.leftOver, 9);
    }
}

TEST(ClassicLayout, JokersOfALevel) {
    EXPECT_EQ(L::levelJokers(1, 0), 1);
    EXPECT_EQ(L::levelJokers(1, 3), 1);
    EXPECT_EQ(L::levelJokers(2, 3), 3);
    EXPECT_EQ(L::levelJokers(2, 0), 1);
    EXPECT_EQ(L::levelJokers(7, 1), 1);
}

// A grid with the given number of cards in each row, from row 0 up.
struct Table {
    L::Grid grid{};
    std::vector<std::shared_ptr<cCard>> cards;
    explicit Table(const std::vector<std::int32_t>& counts) {
        for (std::size_t row = 0; row < counts.size(); ++row) {
            std::vector<std::shared_ptr<cCard>> rowCards;
            for (std::int32_t i = 0; i < counts[row]; ++i) {
                rowCards.push_back(std::make_shared<cCard>(1, cCard::HEARTS));
                cards.push_back(rowCards.back());
            }
            L::placeRow(grid, static_cast<std::int32_t>(row), rowCards);
        }
    }
    std::vector<std::int32_t> counts() const {
        std::vector<std::int32_t> out;
        for (std::int32_t row = 0; row < L::startRows; ++row) {
            out.push_back(L::rowCount(grid, row));
        }
        return out;
    }
    // Takes the first card of a row, as a match of it would.
    void clear(std::int32_t row) {
        for (auto& cell : grid[static_cast<std::size_t>(row)]) {
            if (cell) {
                ASSERT_TRUE(L::removeFromGrid(grid, cell.get()));
                return;
            }
        }
    }
};

TEST(ClassicLayout, TheGridShiftsDownAndFillsFromCellZero) {
    Table t({10, 9, 6, 3, 6, 9});
    EXPECT_EQ(t.counts(), (std::vector<std::int32_t>{10, 9, 6, 3, 6, 9}));
    const cCard* last = t.grid[5][8].get();
    L::shiftDown(t.grid);
    EXPECT_EQ(t.counts(), (std::vector<std::int32_t>{9, 6, 3, 6, 9, 0}));
    EXPECT_EQ(t.grid[4][8].get(), last);
    EXPECT_FALSE(L::removeFromGrid(t.grid, nullptr));
    auto stranger = std::make_shared<cCard>(2, cCard::CLUBS);
    EXPECT_FALSE(L::removeFromGrid(t.grid, stranger.get()));
    EXPECT_FALSE(L::gridEmpty(t.grid));
    EXPECT_TRUE(L::gridEmpty(L::Grid{}));
}

TEST(ClassicLayout, ClearingTheBottomRowSlidesTheRowsAndBringsTheNextOfTheCycle) {
    Table t({1, 9, 6, 3, 6, 9});
    L::RowState state;
    t.clear(0);
    L::RowCheck check = L::checkShiftDown(t.grid, state, 10);
    EXPECT_EQ(check.flagSteps, 1);
    EXPECT_TRUE(check.bSlide);
    EXPECT_EQ(check.incoming, 6);
    EXPECT_EQ(check.prevRowAddIndex, 0);
    EXPECT_EQ(state.newRowAddIndex, 1);

    // Cards left in row 0: nothing slides, nothing steps.
    Table busy({2, 9, 6, 3, 6, 9});
    busy.clear(0);
    L::RowState untouched;
    check = L::checkShiftDown(busy.grid, untouched, 10);
    EXPECT_EQ(check.flagSteps, 0);
    EXPECT_FALSE(check.bSlide);
    EXPECT_EQ(untouched.newRowAddIndex, 0);

    // Too few cards for the next row: the rows slide, the cycle moves on, row 5 stays empty.
    L::RowState late;
    late.newRowAddIndex = 3; // a row of 9 is next
    check = L::checkShiftDown(t.grid, late, 8);
    EXPECT_TRUE(check.bSlide);
    EXPECT_EQ(check.incoming, 0);
    EXPECT_EQ(check.prevRowAddIndex, -1);
    EXPECT_EQ(late.newRowAddIndex, 0);
}

TEST(ClassicLayout, TheEndPhaseStepsEachRowThatEmptiesInPlace) {
    // Row 0 cleared with nothing waiting at the top: no slide, the end phase begins with one step.
    Table t({1, 2, 1, 0, 0, 0});
    L::RowState state;
    t.clear(0);
    L::RowCheck check = L::checkShiftDown(t.grid, state, 0);
    EXPECT_EQ(check.flagSteps, 1);
    EXPECT_FALSE(check.bSlide);
    EXPECT_TRUE(state.bStartCheckingOneUp);
    EXPECT_EQ(state.oneUpOffset, 1);
    // Half of row 1: nothing.
    t.clear(1);
    EXPECT_EQ(L::checkShiftDown(t.grid, state, 0).flagSteps, 0);
    // The rest of row 1: one step; then row 2.
    t.clear(1);
    EXPECT_EQ(L::checkShiftDown(t.grid, state, 0).flagSteps, 1);
    EXPECT_EQ(state.oneUpOffset, 2);
    t.clear(2);
    EXPECT_EQ(L::checkShiftDown(t.grid, state, 0).flagSteps, 1);
    EXPECT_EQ(state.oneUpOffset, 3);
    EXPECT_TRUE(L::gridEmpty(t.grid));
}

TEST(ClassicLayout, FlagAndLevelState) {
    EXPECT_DOUBLE_EQ(L::flagStep(400, 8), 50);
    EXPECT_EQ(L::flagStep(400, 0), 0);
    using S = L::LevelState;
    struct Case {
        bool empty, stock, later, joker, match;
        S state;
    };
    const Case cases[] = {
        {true, true, true, true, true, S::Complete},       {true, false, false, false, false, S::Complete},
        {false, true, false, false, false, S::Playing},    {false, false, true, false, false, S::Playing},
        {false, false, false, true, false, S::Playing},    {false, false, false, false, true, S::Playing},
        {false, false, false, false, false, S::NoMatches},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(L::levelState(c.empty, c.stock, c.later, c.joker, c.match), c.state);
    }
}

} // namespace
