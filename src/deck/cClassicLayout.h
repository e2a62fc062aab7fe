#pragma once
// The Classic game's table as numbers: the deal and where each card lies, the stock and the supply of
// rows of each level, and the row check that slides the rows down when the bottom row is cleared. The
// rows, the shapes, the cycle and the slide are the row tableau's (cRowRound) with the Classic rows, which
// the adventure's standard round plays too.
#include "src/deck/cRowRound.h"

#include <cstdint>
#include <vector>

class cClassicLayout : public cRowRound {
public:
    cClassicLayout() = delete;

    static constexpr std::int32_t startCards = 26; // base size of a deal deck
    static constexpr std::int32_t LAYOUT_CARDS = 43;

    static const Rules& rules() { return classicRows(); }

    // ---- Geometry (w and h: the card's width and height on the table) ------------------------------
    // The slots a row of `count` cards lies in: 10 and 9 fill their rows; 6 take 8 slots but the 3rd and
    // 6th; 3 take the 1st, 4th and 7th of 7. Other counts make no row (no slots).
    static RowShape rowShape(std::int32_t count) { return cRowRound::rowShape(rules(), count); }
    // The x of each card of a row of `count` cards, left to right (empty for counts that make no row).
    static std::vector<double> rowXs(std::int32_t count, double w) { return cRowRound::rowXs(rules(), count, w); }
    // The 43 cards of the deal: rows of 9, 6, 3, 6, 9 and 10 cards from the top, one every 0.075 s from 0.
    static std::vector<DealSpot> layoutDeal(double w, double h) { return openingDeal(rules(), w, h); }

    // ---- The stock and the rows of a level -----------------------------------------------------------
    // Deal decks of level N: N + 1; deck 0 holds 27 - N and every later one 26 - N, where deck 0's first
    // card is the opening open card. Far past what play reaches the formula would leave decks empty: from
    // level 26 on every deal deck keeps one card after the opening draw (deck 0 two, the others one).
    static std::int32_t dealDeckCount(std::int32_t level);
    static std::int32_t dealDeckSize(std::int32_t level, std::int32_t deckIndex);
    static std::int64_t stockSize(std::int32_t level);
    // Cards made after the layout: the 5 to King of spades, then N full runs of the sequence.
    static std::int64_t cardsAfterLayout(std::int32_t level) { return 9 + 52 * std::int64_t{level}; }
    // What is left for the incoming rows once the stock has taken its cards.
    static std::int64_t incomingCards(std::int32_t level) { return cardsAfterLayout(level) - stockSize(level); }

    // Rows of the cycle 6, 3, 6, 9 from its start, as long as the next row's count remains.
    static Supply incomingRows(std::int32_t level) { return cRowRound::incomingRows(rules(), incomingCards(level)); }
    // Rows of a level: the 6 of the deal and the incoming ones; the progress flag steps once for each.
    static std::int32_t totalRows(std::int32_t level) { return startRows + incomingRows(level).rows; }

    // Jokers on the pile at a level's start: 1 at level 1, later those left from the level before, and 1
    // when none were left.
    static std::int32_t levelJokers(std::int32_t level, std::int32_t jokersLeft);

    // The row check after a matched card has left the grid. cardsLeft: the undealt cards of the layout
    // deck. Changes the state as the check goes; the grid is the game's to shift.
    static RowCheck checkShiftDown(const Grid& grid, RowState& state, double cardsLeft) {
        return cRowRound::checkShiftDown(rules(), grid, state, cardsLeft);
    }
};
