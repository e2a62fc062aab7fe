#pragma once
// What a standard or a speed room deals, worked out from its data: the rows of the round (the base 52
// cards and the extra rows of the room), the stock and its deal decks, the pack made for both, the rows
// the progress flag counts, and for the speed round the clock. The rows themselves, their shapes, the
// slide and the flag are the row tableau's (cRowRound), shared with Classic.
#include "src/deck/cRowRound.h"
#include "src/scenes/map/cRoomData.h"

#include <cstdint>
#include <vector>

struct cRowRoom {
    // The most extra rows a room may ask; more are taken as this many.
    static constexpr std::int32_t MAX_EXTRA_ROWS = 1000;

    const cRowRound::Rules* rules = &cRowRound::classicRows();
    std::int32_t extraRows = 0;
    std::int64_t extraCards = 0;
    std::int64_t rowCards = 0;           // 52 + extra: every card the rows of the round use
    std::int32_t startCards = 1;         // the stock
    std::vector<std::int32_t> dealDecks; // the stock's deal decks, in the order they are used
    std::int64_t packCards = 0;          // the cards made into the layout deck: the rows and the stock
    std::int32_t totalRows = 0;          // rows the round deals: 8 + E standard, 7 + E speed
    double clockSeconds = 0;             // the speed round's clock (0 for the standard round)

    // The standard round: the Classic rows.
    static cRowRoom standard(const cRoomData& room);
    // The speed round with its clock: rows / (cards cleared a second x difficulty) + the extra-time
    // power-up's seconds + the room's adjustTime. A rate left out of the data counts as 1 a second.
    static cRowRoom speed(const cRoomData& room, double bonusTime);

private:
    static cRowRoom make(const cRowRound::Rules& rules, const cRoomData& room);
};
