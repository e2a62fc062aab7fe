#include "src/deck/cClassicLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The rows of the deal from the top: cards, face up at the deal, playable at the deal.
struct DealRow {
    std::int32_t gridRow;
    std::int32_t cards;
    bool bFaceUp;
    bool bPlayable;
};
constexpr DealRow kDealRows[] = {
    {5, 9, false, false}, {4, 6, false, false}, {3, 3, true, false},
    {2, 6, true, false},  {1, 9, true, false},  {0, 10, true, true},
};

constexpr std::int32_t kCells = 10;
constexpr std::int32_t kCycleCards = 6 + 3 + 6 + 9;

} // namespace

double cClassicLayout::slotX(std::int32_t slots, std::int32_t k, double w) {
    const double rowWidth = slots * w + (slots - 1) * SPACING_HORZ;
    return (STAGE_WIDTH - rowWidth) / 2 + w / 2 + k * (w + SPACING_HORZ);
}

cClassicLayout::RowShape cClassicLayout::rowShape(std::int32_t count) {
    switch (count) {
    case 10:
        return {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    case 9:
        return {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    case 6:
        return {8, {0, 1, 3, 4, 6, 7}};
    case 3:
        return {7, {0, 3, 6}};
    default:
        return {};
    }
}

std::vector<double> cClassicLayout::rowXs(std::int32_t count, double w) {
    const RowShape shape = rowShape(count);
    std::vector<double> xs;
    xs.reserve(shape.used.size());
    for (const std::int32_t slot : shape.used) {
        xs.push_back(slotX(shape.slots, slot, w));
    }
    return xs;
}

double cClassicLayout::rowY(std::int32_t row, double h) {
    return std::trunc(GAME_AREA_HEIGHT - h / 2) - row * spacingVert(h);
}

std::vector<cClassicLayout::DealSpot> cClassicLayout::layoutDeal(double w, double h) {
    std::vector<DealSpot> spots;
    spots.reserve(LAYOUT_CARDS);
    for (const DealRow& row : kDealRows) {
        const std::vector<double> xs = rowXs(row.cards, w);
        for (std::size_t k = 0; k < xs.size(); ++k) {
            DealSpot spot;
            spot.x = xs[k];
            spot.y = rowY(row.gridRow, h);
            spot.delay = static_cast<double>(spots.size()) * DEAL_STEP;
            spot.gridRow = row.gridRow;
            spot.cell = static_cast<std::int32_t>(k);
            spot.bFaceUp = row.bFaceUp;
            spot.bPlayable = row.bPlayable;
            spot.bShown = row.gridRow != startRows - 1;
            spots.push_back(spot);
        }
    }
    return spots;
}

std::int32_t cClassicLayout::dealDeckCount(std::int32_t level) {
    return std::max(level, 0) + 1;
}

std::int32_t cClassicLayout::dealDeckSize(std::int32_t level, std::int32_t deckIndex) {
    const std::int32_t later = std::max(startCards - level, 1);
    return deckIndex == 0 ? later + 1 : later;
}

std::int64_t cClassicLayout::stockSize(std::int32_t level) {
    return std::int64_t{dealDeckCount(level)} * dealDeckSize(level, 1) + 1;
}

cClassicLayout::Supply cClassicLayout::incomingRows(std::int32_t level) {
    Supply supply;
    std::int64_t remaining = std::max<std::int64_t>(incomingCards(level), 0);
    // Whole cycles first, then the rows of the last cycle one by one.
    const std::int64_t cycles = remaining / kCycleCards;
    std::int64_t rows = 4 * cycles;
    supply.cards = cycles * kCycleCards;
    remaining -= supply.cards;
    for (const std::int32_t count : newRowAddCounts) {
        if (remaining < count) {
            break;
        }
        remaining -= count;
        supply.cards += count;
        ++rows;
    }
    supply.rows =
        static_cast<std::int32_t>(std::min<std::int64_t>(rows, std::numeric_limits<std::int32_t>::max() - startRows));
    supply.leftOver = remaining;
    return supply;
}

std::int32_t cClassicLayout::levelJokers(std::int32_t level, std::int32_t jokersLeft) {
    if (level <= 1) {
        return 1;
    }
    return jokersLeft > 0 ? jokersLeft : 1;
}

bool cClassicLayout::removeFromGrid(Grid& grid, const cCard* card) {
    for (auto& row : grid) {
        for (auto& cell : row) {
            if (cell && cell.get() == card) {
                cell.reset();
                return true;
            }
        }
    }
    return false;
}

std::int32_t cClassicLayout::rowCount(const Grid& grid, std::int32_t row) {
    if (row < 0 || row >= startRows) {
        return 0;
    }
    const auto& cells = grid[static_cast<std::size_t>(row)];
    return static_cast<std::int32_t>(
        std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c != nullptr; }));
}

bool cClassicLayout::gridEmpty(const Grid& grid) {
    for (std::int32_t row = 0; row < startRows; ++row) {
        if (rowCount(grid, row) > 0) {
            return false;
        }
    }
    return true;
}

void cClassicLayout::shiftDown(Grid& grid) {
    for (std::size_t k = 1; k < grid.size(); ++k) {
        grid[k - 1] = grid[k];
    }
    grid.back() = {};
}

void cClassicLayout::placeRow(Grid& grid, std::int32_t row, const std::vector<cUndoStack::CardPtr>& cards) {
    if (row < 0 || row >= startRows) {
        return;
    }
    auto& cells = grid[static_cast<std::size_t>(row)];
    cells = {};
    for (std::size_t k = 0; k < cards.size() && k < static_cast<std::size_t>(kCells); ++k) {
        cells[k] = cards[k];
    }
}

cClassicLayout::RowCheck cClassicLayout::checkShiftDown(const Grid& grid, RowState& state, double cardsLeft) {
    RowCheck check;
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
            state.oneUpOffset = 1;
        }
        return check;
    }
    ++check.flagSteps;
    check.bSlide = true;
    // The cycle moves on whether or not a row comes.
    const auto cycle = static_cast<std::int32_t>(newRowAddCounts.size());
    const std::int32_t position = ((state.newRowAddIndex % cycle) + cycle) % cycle;
    const std::int32_t count = newRowAddCounts[static_cast<std::size_t>(position)];
    state.newRowAddIndex = (position + 1) % cycle;
    if (cardsLeft >= count) {
        check.incoming = count;
        check.prevRowAddIndex = position;
    }
    return check;
}

double cClassicLayout::flagStep(double bannerHeight, std::int32_t totalRows) {
    return totalRows > 0 ? bannerHeight / totalRows : 0;
}

cClassicLayout::LevelState cClassicLayout::levelState(bool bGridEmpty, bool bStockLeft, bool bLaterDeck,
                                                      bool bJokerLeft, bool bGridMatch) {
    if (bGridEmpty) {
        return LevelState::Complete;
    }
    if (bStockLeft || bLaterDeck || bJokerLeft || bGridMatch) {
        return LevelState::Playing;
    }
    return LevelState::NoMatches;
}
