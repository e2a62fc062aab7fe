#pragma once
// The Classic game's table as numbers: the rows of the deal and where each card lies, the incoming rows,
// the stock and the supply of rows of each level, and the row check that slides the rows down when the
// bottom row is cleared. The grid holds 6 rows of 10 cells, row 0 at the bottom and row 5 the hidden row
// waiting at the top; a row's cards fill its cells from cell 0. The adventure's row rounds use the same
// rows and slide.
#include "src/deck/cUndoStack.h"

#include <array>
#include <cstdint>
#include <vector>

class cClassicLayout {
public:
    cClassicLayout() = delete;

    using Grid = cUndoStack::Grid;

    static constexpr std::int32_t startCards = 26; // base size of a deal deck
    static constexpr std::int32_t startRows = 6;   // rows of the grid
    static constexpr std::int32_t LAYOUT_CARDS = 43;
    static constexpr double STAGE_WIDTH = 1024;
    static constexpr double GAME_AREA_HEIGHT = 451;
    static constexpr double SPACING_HORZ = 8;  // the gap between two cards of a row
    static constexpr double DEAL_STEP = 0.075; // seconds between two cards of the deal
    static constexpr double SLIDE_SECONDS = 0.5;
    // The sizes of the rows that come in, one after the other, from the start of every level.
    static constexpr std::array<std::int32_t, 4> newRowAddCounts = {6, 3, 6, 9};

    // ---- Geometry (w and h: the card's width and height on the table) ------------------------------
    // The x of slot k of a row of n slots, centred across the stage.
    static double slotX(std::int32_t slots, std::int32_t k, double w);
    // The slots a row of `count` cards lies in: 10 and 9 fill their rows; 6 take 8 slots but the 3rd and
    // 6th; 3 take the 1st, 4th and 7th of 7. Other counts make no row (no slots).
    struct RowShape {
        std::int32_t slots = 0;         // slots across the row
        std::vector<std::int32_t> used; // the slots the cards take, left to right
    };
    static RowShape rowShape(std::int32_t count);
    // The x of each card of a row of `count` cards, left to right (empty for counts that make no row).
    static std::vector<double> rowXs(std::int32_t count, double w);
    // Two rows lie 0.66 of a card height apart.
    static double spacingVert(double h) { return 0.66 * h; }
    // Row 0 lies at the whole part of (451 - h / 2), row r one spacing higher for every row.
    static double rowY(std::int32_t row, double h);
    // An incoming row is dealt one spacing above the top row and slides down into it.
    static double newRowsStartY(double h) { return rowY(startRows - 1, h) - spacingVert(h); }

    // One card of the deal, in deal order (row 5 first, each row left to right).
    struct DealSpot {
        double x = 0;
        double y = 0;
        double delay = 0;
        std::int32_t gridRow = 0;
        std::int32_t cell = 0;
        bool bFaceUp = false;   // at the deal (the reveal power-up turns every card up)
        bool bPlayable = false; // at the deal; play turns the free cards playable
        bool bShown = true;     // the top row waits hidden
    };
    // The 43 cards of the deal: rows of 9, 6, 3, 6, 9 and 10 cards from the top, one every 0.075 s from 0.
    static std::vector<DealSpot> layoutDeal(double w, double h);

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

    struct Supply {
        std::int32_t rows = 0;     // rows that will come in
        std::int64_t cards = 0;    // cards they hold
        std::int64_t leftOver = 0; // cards that never come in
    };
    // Rows of the cycle 6, 3, 6, 9 from its start, as long as the next row's count remains.
    static Supply incomingRows(std::int32_t level);
    // Rows of a level: the 6 of the deal and the incoming ones; the progress flag steps once for each.
    static std::int32_t totalRows(std::int32_t level) { return startRows + incomingRows(level).rows; }

    // Jokers on the pile at a level's start: 1 at level 1, later those left from the level before, and 1
    // when none were left.
    static std::int32_t levelJokers(std::int32_t level, std::int32_t jokersLeft);

    // ---- The grid --------------------------------------------------------------------------------------
    // Empties the cell of the card (the first found, from row 0 up); false when the grid does not hold it.
    static bool removeFromGrid(Grid& grid, const cCard* card);
    static std::int32_t rowCount(const Grid& grid, std::int32_t row);
    static bool gridEmpty(const Grid& grid);
    // Every row moves down one: row k - 1 takes row k, and row 5 is left empty.
    static void shiftDown(Grid& grid);
    // Puts the cards into a row from cell 0 (a row holds at most 10).
    static void placeRow(Grid& grid, std::int32_t row, const std::vector<cUndoStack::CardPtr>& cards);

    // The level's place in the slide: the end phase (rows no longer slide and empty in place) and the
    // position in the cycle of incoming row sizes.
    struct RowState {
        bool bStartCheckingOneUp = false;
        std::int32_t oneUpOffset = 0;
        std::int32_t newRowAddIndex = 0;
    };
    // What a match that left the grid as it is asks of the table.
    struct RowCheck {
        std::int32_t flagSteps = 0;        // steps of the progress flag
        bool bSlide = false;               // every row slides down one (the game shifts the grid)
        std::int32_t incoming = 0;         // cards of the row to deal into row 5 after the slide; 0 for none
        std::int32_t prevRowAddIndex = -1; // the cycle position before this row, for the undo; -1 for none
    };
    // The row check after a matched card has left the grid. cardsLeft: the undealt cards of the layout
    // deck. Changes the state as the check goes; the grid is the game's to shift.
    static RowCheck checkShiftDown(const Grid& grid, RowState& state, double cardsLeft);
    // How far the progress flag climbs at each step: its travel over the rows of the level.
    static double flagStep(double bannerHeight, std::int32_t totalRows);

    enum class LevelState { Playing, Complete, NoMatches };
    // The level state after a move: complete once the grid is empty; else play goes on while the deal
    // deck in use has cards, a later deal deck remains, a joker is on the pile or a free grid card
    // matches the open card; else no move is left.
    static LevelState levelState(bool bGridEmpty, bool bStockLeft, bool bLaterDeck, bool bJokerLeft, bool bGridMatch);
};
