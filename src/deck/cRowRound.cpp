/*
 * Lays out and paces a game whose rows of cards slide down a grid, with row 0 at the bottom. A
 * rules table for each of two variants gives the opening rows, the repeating cycle of row sizes
 * and the slots each size occupies; positions, card totals and row totals are all derived from it.
 * During play checkShiftDown reads the grid and advances the row state, but only reports that a
 * slide or a new row is due. The cards themselves move through shiftDown, which frees the top row,
 * and then placeRow, which can fill it.
 */
#include "src/deck/cRowRound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr std::int32_t kCells = 10;

cRowRound::Rules makeClassicRows() {
    cRowRound::Rules r;
    // Each size here and in the opening needs a shape below with that many used slots, or its row
    // gets no cards.
    r.cycle = {6, 3, 6, 9};
    r.opening = {
        {5, 9, false, false}, {4, 6, false, false}, {3, 3, true, false},
        {2, 6, true, false},  {1, 9, true, false},  {0, 10, true, true},
    };
    // The first number is the width in slots and the list holds the slots filled: six cards spread
    // over eight slots leave gaps at 2 and 5.
    r.shapes = {
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, false},
        {8, {0, 1, 3, 4, 6, 7}, false},
        {7, {0, 3, 6}, false},
    };
    r.bHiddenTopRow = true;
    r.extraStart = 2;
    r.bannerOffset = 71;
    r.shufflePasses = 7;
    return r;
}

cRowRound::Rules makeSpeedRows() {
    cRowRound::Rules r;
    // The opening rows, read from the bottom up, are exactly one pass of this cycle, 48 cards in
    // all.
    r.cycle = {4, 8, 9, 10, 9, 8};
    r.opening = {
        {5, 8, false, false}, {4, 9, true, false},  {3, 10, false, false},
        {2, 9, true, false},  {1, 8, false, false}, {0, 4, true, false},
    };
    r.shapes = {
        {9, {1, 3, 5, 7}, true},
        {8, {0, 1, 2, 3, 4, 5, 6, 7}, false},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
    };
    r.bHiddenTopRow = false;
    r.extraStart = 1;
    r.bannerOffset = 76;
    r.shufflePasses = 10;
    return r;
}

// The cycle entry at a position, wrapping either way; 0 for an empty cycle.
std::int32_t cycleAt(const cRowRound::Rules& rules, std::int64_t position) {
    const auto n = static_cast<std::int64_t>(rules.cycle.size());
    if (n == 0) {
        return 0;
    }
    return rules.cycle[static_cast<std::size_t>(((position % n) + n) % n)];
}

} // namespace

const cRowRound::Rules& cRowRound::classicRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Rules rules = makeClassicRows();
    return rules;
}

const cRowRound::Rules& cRowRound::speedRows() {
    static const Rules rules = makeSpeedRows();
    return rules;
}

double cRowRound::slotX(std::int32_t slots, std::int32_t k, double w) {
    // There is one gap fewer than there are slots. The full width is centred, unused slots
    // included, so the middle slot of three falls on the middle of the stage.
    const double rowWidth = slots * w + (slots - 1) * SPACING_HORZ;
    return (STAGE_WIDTH - rowWidth) / 2 + w / 2 + k * (w + SPACING_HORZ);
}

cRowRound::RowShape cRowRound::rowShape(const Rules& rules, std::int32_t count) {
    for (const RowShape& shape : rules.shapes) {
        if (static_cast<std::int32_t>(shape.used.size()) == count) {
            return shape;
        }
    }
    // An empty shape makes the row count as no cards in the deal and the totals, and stops it from
    // coming in later.
    return {};
}

std::vector<double> cRowRound::rowXs(const Rules& rules, std::int32_t count, double w) {
    const RowShape shape = rowShape(rules, count);
    std::vector<double> xs;
    xs.reserve(shape.used.size());
    for (const std::int32_t slot : shape.used) {
        xs.push_back(slotX(shape.slots, slot, w));
    }
    return xs;
}

double cRowRound::rowY(std::int32_t row, double h) {
    // Only the bottom row's position is cut to a whole unit; higher rows subtract the spacing
    // unrounded.
    return std::trunc(GAME_AREA_HEIGHT - h / 2) - row * spacingVert(h);
}

std::vector<cRowRound::DealSpot> cRowRound::openingDeal(const Rules& rules, double w, double h) {
    std::vector<DealSpot> spots;
    spots.reserve(static_cast<std::size_t>(openingCards(rules)));
    for (const OpeningRow& row : rules.opening) {
        const std::vector<double> xs = rowXs(rules, row.cards, w);
        for (std::size_t k = 0; k < xs.size(); ++k) {
            DealSpot spot;
            spot.x = xs[k];
            spot.y = rowY(row.gridRow, h);
            // The number of spots so far sets the delay, so it runs on across rows: in the classic
            // deal the top row's nine cards take steps 0 to 8 and the next row starts at 9.
            spot.delay = static_cast<double>(spots.size()) * DEAL_STEP;
            spot.gridRow = row.gridRow;
            spot.cell = static_cast<std::int32_t>(k);
            spot.bFaceUp = row.bFaceUp;
            spot.bPlayable = row.bPlayable;
            // A hidden card still takes its spot and its delay.
            spot.bShown = !(rules.bHiddenTopRow && row.gridRow == startRows - 1);
            spots.push_back(spot);
        }
    }
    return spots;
}

std::int32_t cRowRound::openingCards(const Rules& rules) {
    std::int32_t cards = 0;
    for (const OpeningRow& row : rules.opening) {
        // Counted through the shape rather than the row's stated size, so that the total agrees
        // with the spots openingDeal produces.
        cards += static_cast<std::int32_t>(rowShape(rules, row.cards).used.size());
    }
    return cards;
}

std::int64_t cRowRound::extraCards(const Rules& rules, std::int32_t extraRows) {
    std::int64_t cards = 0;
    for (std::int32_t e = 0; e < extraRows; ++e) {
        // The start is widened before the addition so that a large row number cannot overflow.
        // Three extra classic rows start at entry 2 and wrap: 6 + 9 + 6 = 21 cards.
        cards += cycleAt(rules, std::int64_t{rules.extraStart} + e);
    }
    return cards;
}

cRowRound::Supply cRowRound::incomingRows(const Rules& rules, std::int64_t cards) {
    Supply supply;
    std::int64_t remaining = std::max<std::int64_t>(cards, 0);
    const std::int64_t cycleCards = std::accumulate(rules.cycle.begin(), rules.cycle.end(), std::int64_t{0});
    std::int64_t rows = 0;
    if (cycleCards > 0) {
        // Whole cycles first, then the rows of the last cycle one by one.
        const std::int64_t cycles = remaining / cycleCards;
        // For 60 classic cards, two cycles of 24 give 8 rows; of the 12 cards left, rows of 6 and
        // 3 fit and the next 6 does not, so the result is 10 rows, 57 cards and 3 left over.
        rows = static_cast<std::int64_t>(rules.cycle.size()) * cycles;
        supply.cards = cycles * cycleCards;
        remaining -= supply.cards;
        for (const std::int32_t count : rules.cycle) {
            if (count <= 0 || remaining < count) {
                break;
            }
            remaining -= count;
            supply.cards += count;
            ++rows;
        }
    }
    // The cap leaves room for totalRows to add the opening rows without overflow.
    supply.rows =
        static_cast<std::int32_t>(std::min<std::int64_t>(rows, std::numeric_limits<std::int32_t>::max() - startRows));
    supply.leftOver = remaining;
    return supply;
}

std::int32_t cRowRound::totalRows(const Rules& rules, std::int64_t roundCards) {
    // A round smaller than the opening deal gives a negative supply, which counts as none, so the
    // result is at least startRows.
    return startRows + incomingRows(rules, roundCards - openingCards(rules)).rows;
}

bool cRowRound::removeFromGrid(Grid& grid, const cCard* card) {
    for (auto& row : grid) {
        for (auto& cell : row) {
            // Cards are matched by identity, and the test for a filled cell keeps a null card from
            // matching an empty one.
            if (cell && cell.get() == card) {
                cell.reset();
                return true;
            }
        }
    }
    return false;
}

std::int32_t cRowRound::rowCount(const Grid& grid, std::int32_t row) {
    if (row < 0 || row >= startRows) {
        return 0;
    }
    const auto& cells = grid[static_cast<std::size_t>(row)];
    return static_cast<std::int32_t>(
        std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c != nullptr; }));
}

bool cRowRound::gridEmpty(const Grid& grid) {
    for (std::int32_t row = 0; row < startRows; ++row) {
        if (rowCount(grid, row) > 0) {
            return false;
        }
    }
    return true;
}

void cRowRound::shiftDown(Grid& grid) {
    // Copying upward from row 1 reads each row before it is overwritten. Whatever row 0 held is
    // dropped from the grid, so it should be empty by then.
    for (std::size_t k = 1; k < grid.size(); ++k) {
        grid[k - 1] = grid[k];
    }
    // Without this the old top row would stand in two rows at once.
    grid.back() = {};
}

void cRowRound::placeRow(Grid& grid, std::int32_t row, const std::vector<cUndoStack::CardPtr>& cards) {
    if (row < 0 || row >= startRows) {
        return;
    }
    auto& cells = grid[static_cast<std::size_t>(row)];
    // Clearing first keeps old cards out of the cells beyond a shorter row. Cells are filled from
    // 0 by order in the row, not by slot number.
    cells = {};
    for (std::size_t k = 0; k < cards.size() && k < static_cast<std::size_t>(kCells); ++k) {
        cells[k] = cards[k];
    }
}

cRowRound::RowCheck cRowRound::checkShiftDown(const Rules& rules, const Grid& grid, RowState& state, double cardsLeft) {
    RowCheck check;
    // Nothing advances while the bottom row holds a card, so repeated calls during its play are
    // harmless to the row state.
    if (rowCount(grid, 0) > 0) {
        return check;
    }
    const bool bTopEmpty = rowCount(grid, startRows - 1) == 0;
    // The end phase: each row that has emptied in place, from the bottom up, steps the flag once.
    if (state.bStartCheckingOneUp && rowCount(grid, state.oneUpOffset) == 0) {
        ++check.flagSteps;
        state.oneUpOffset = std::min(state.oneUpOffset + 1, startRows - 1);
    }
    if (bTopEmpty) {
        // Nothing waits at the top: the rows stop sliding and the end phase begins.
        if (!state.bStartCheckingOneUp) {
            ++check.flagSteps;
            state.bStartCheckingOneUp = true;
            // The step just counted stands for row 0, so watching starts at row 1. That check has
            // already been passed in this call, so row 1 is looked at on the next one.
            state.oneUpOffset = 1;
        }
        return check;
    }
    ++check.flagSteps;
    check.bSlide = true;
    if (rules.cycle.empty()) {
        return check;
    }
    // The cycle moves on whether or not a row comes.
    const auto cycle = static_cast<std::int32_t>(rules.cycle.size());
    // Brings a negative or too large index into the cycle before it is used.
    const std::int32_t position = ((state.newRowAddIndex % cycle) + cycle) % cycle;
    const std::int32_t count = rules.cycle[static_cast<std::size_t>(position)];
    state.newRowAddIndex = (position + 1) % cycle;
    // A row comes whole or not at all: with 8 cards left and 9 due, the grid still slides but
    // nothing comes in, and the next check takes the following cycle entry.
    if (cardsLeft >= count && !rowShape(rules, count).used.empty()) {
        check.incoming = count;
        check.prevRowAddIndex = position;
    }
    return check;
}

double cRowRound::flagStep(double bannerHeight, std::int32_t totalRows) {
    // A banner of 300 over 10 rows moves 30 a step; without rows there is nothing to divide by.
    return totalRows > 0 ? bannerHeight / totalRows : 0;
}

double cRowRound::bannerHeight(const Rules& rules, double progressHeight) {
    // A progress bar shorter than the offset gives 0, so that the flag steps cannot turn negative.
    return std::max(progressHeight - rules.bannerOffset, 0.0);
}

cRowRound::LevelState cRowRound::levelState(bool bGridEmpty, bool bStockLeft, bool bLaterDeck, bool bJokerLeft,
                                            bool bGridMatch) {
    // Tested first, so that clearing the grid wins even when no stock, joker or match is left.
    if (bGridEmpty) {
        return LevelState::Complete;
    }
    if (bStockLeft || bLaterDeck || bJokerLeft || bGridMatch) {
        return LevelState::Playing;
    }
    return LevelState::NoMatches;
}
