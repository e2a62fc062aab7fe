#pragma once
// The row tableau that Classic and the adventure's standard and speed rounds play: a grid of 6 rows of 10
// cells (row 0 at the bottom, row 5 at the top), the shapes the rows are laid in, the opening deal, the
// cycle of rows that come in at the top when the bottom row is cleared, the slide and the progress flag.
// Classic and the standard round lay their rows alike (with a hidden row waiting at the top); the speed
// round has rows of its own and no hidden row. One copy of the rules serves all three.
#include "src/deck/cUndoStack.h"

#include <cstdint>
#include <vector>

class cRowRound {
public:
    cRowRound() = delete;

    using Grid = cUndoStack::Grid;

    static constexpr std::int32_t startRows = 6; // rows of the grid
    static constexpr double STAGE_WIDTH = 1024;
    static constexpr double GAME_AREA_HEIGHT = 451;
    static constexpr double SPACING_HORZ = 8;  // the gap between two cards of a row
    static constexpr double DEAL_STEP = 0.075; // seconds between two cards of the deal
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr std::int32_t BASE_CARDS = 52; // the rows of an adventure round before its extra rows

    // The slots a row of some number of cards lies in, and whether a row of that many comes face up.
    struct RowShape {
        std::int32_t slots = 0;         // slots across the row
        std::vector<std::int32_t> used; // the slots the cards take, left to right
        bool bFaceUp = false;           // an incoming row of this shape is dealt face up
    };
    // A row of the opening deal.
    struct OpeningRow {
        std::int32_t gridRow = 0;
        std::int32_t cards = 0;
        bool bFaceUp = false;   // at the deal (the reveal power-up turns every card up)
        bool bPlayable = false; // at the deal; play turns the free cards playable
    };
    // What sets one row game apart from another.
    struct Rules {
        std::vector<std::int32_t> cycle; // sizes of the rows that come in, from the start of a round
        std::vector<OpeningRow> opening; // the rows of the deal, top row first
        std::vector<RowShape> shapes;    // one for each row size (the slots it uses)
        bool bHiddenTopRow = false;      // the top row waits hidden, and fades in as it slides down
        std::int32_t extraStart = 0;     // the cycle entry the extra rows of a room start at
        double bannerOffset = 0;         // the flag travels the progress layer's height less this
        std::int32_t shufflePasses = 0;  // passes over the adventure round's pack
    };
    // Classic and the standard round: rows of 10, 9, 6 and 3, the cycle 6, 3, 6, 9, the top row hidden.
    static const Rules& classicRows();
    // The speed round: rows of 4, 8, 9 and 10, the cycle 4, 8, 9, 10, 9, 8, every row shown.
    static const Rules& speedRows();

    // ---- Geometry (w and h: the card's width and height on the table) ------------------------------
    // The x of slot k of a row of n slots, centred across the stage.
    static double slotX(std::int32_t slots, std::int32_t k, double w);
    // The shape of a row of `count` cards; no slots for a count the rules give no shape.
    static RowShape rowShape(const Rules& rules, std::int32_t count);
    // The x of each card of a row of `count` cards, left to right (empty for counts that make no row).
    static std::vector<double> rowXs(const Rules& rules, std::int32_t count, double w);
    // Two rows lie 0.66 of a card height apart.
    static double spacingVert(double h) { return 0.66 * h; }
    // Row 0 lies at the whole part of (451 - h / 2), row r one spacing higher for every row.
    static double rowY(std::int32_t row, double h);
    // An incoming row is dealt one spacing above the top row and slides down into it.
    static double newRowsStartY(double h) { return rowY(startRows - 1, h) - spacingVert(h); }

    // One card of the deal, in deal order (the top row first, each row left to right).
    struct DealSpot {
        double x = 0;
        double y = 0;
        double delay = 0;
        std::int32_t gridRow = 0;
        std::int32_t cell = 0;
        bool bFaceUp = false;
        bool bPlayable = false;
        bool bShown = true; // a hidden top row waits unseen
    };
    // The cards of the opening deal, one every 0.075 s from 0.
    static std::vector<DealSpot> openingDeal(const Rules& rules, double w, double h);
    static std::int32_t openingCards(const Rules& rules);

    // ---- The rows of a round ----------------------------------------------------------------------
    // The cards of a room's `extraRows` rows beyond the base 52: that many entries of the cycle from its
    // extra-rows entry on, wrapping. With them the round's rows use exactly 52 + extra cards.
    static std::int64_t extraCards(const Rules& rules, std::int32_t extraRows);

    struct Supply {
        std::int32_t rows = 0;     // rows that will come in
        std::int64_t cards = 0;    // cards they hold
        std::int64_t leftOver = 0; // cards that never come in
    };
    // Rows of the cycle from its start, as long as the next row's count remains of `cards`.
    static Supply incomingRows(const Rules& rules, std::int64_t cards);
    // The rows a round of `roundCards` row cards deals: the grid's 6 and those that come in; the progress
    // flag steps once for each.
    static std::int32_t totalRows(const Rules& rules, std::int64_t roundCards);

    // ---- The grid --------------------------------------------------------------------------------------
    // Empties the cell of the card (the first found, from row 0 up); false when the grid does not hold it.
    static bool removeFromGrid(Grid& grid, const cCard* card);
    static std::int32_t rowCount(const Grid& grid, std::int32_t row);
    static bool gridEmpty(const Grid& grid);
    // Every row moves down one: row k - 1 takes row k, and row 5 is left empty.
    static void shiftDown(Grid& grid);
    // Puts the cards into a row from cell 0 (a row holds at most 10).
    static void placeRow(Grid& grid, std::int32_t row, const std::vector<cUndoStack::CardPtr>& cards);

    // The round's place in the slide: the end phase (rows no longer slide and empty in place) and the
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
    static RowCheck checkShiftDown(const Rules& rules, const Grid& grid, RowState& state, double cardsLeft);
    // How far the progress flag climbs at each step: its travel over the rows of the round.
    static double flagStep(double bannerHeight, std::int32_t totalRows);
    // The flag's travel: the progress layer's height less the rules' offset (never below 0).
    static double bannerHeight(const Rules& rules, double progressHeight);

    enum class LevelState { Playing, Complete, NoMatches };
    // The state after a move: complete once the grid is empty; else play goes on while the deal deck in
    // use has cards, a later deal deck remains, a joker is on the pile or a free grid card matches the
    // open card; else no move is left.
    static LevelState levelState(bool bGridEmpty, bool bStockLeft, bool bLaterDeck, bool bJokerLeft, bool bGridMatch);
};
