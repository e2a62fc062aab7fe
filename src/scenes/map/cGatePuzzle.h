#pragma once
// The puzzle of a gate room: its grid of pipe pieces read from the room's data, the scramble, a turn with
// the charge check that follows it, where each piece stands and moves, and a solver that tells whether a
// layout can be charged at all. The gate scene draws the pieces and plays the sounds a turn asks for.
#include "src/scenes/map/cPipePiece.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class cGatePuzzle {
public:
    struct Layout {
        int gridWidth = 0;
        int gridHeight = 0;
        std::vector<int> kinds; // W x H cells, row by row; 0 an empty cell
        double scale = 1;
        std::int32_t cost = 0; // the coins of the price
    };
    static constexpr int MAX_SIDE = 100; // a side beyond this is no gate (and keeps W x H far inside int)

    // A gate's `size` ("WxH") and `layout` (kinds by cell, blanks dropped): cells the layout leaves out are
    // empty, and an entry that is no kind from 1 to 11 is an empty cell. A size that is not two whole
    // numbers from 1 to MAX_SIDE gives a gate of no cells.
    static Layout readLayout(std::string_view size, std::string_view layout);
    // The gate room `room` of a floor of the adventure data, with its scale and cost.
    static Layout forRoom(std::int32_t pyramid, std::int32_t floor, std::int32_t room);

    // The pieces of every cell whose kind is 1 to 11, at their laid-out turn, bare.
    explicit cGatePuzzle(const Layout& layout);

    // Every piece with a laid-out rotation is turned a random 0 to 4 times, again until it stands away
    // from it; `random` gives numbers in [0, 1).
    void scramble(const std::function<double()>& random);

    struct Turn {
        bool turned = false;           // false: refused (a bare piece, an empty cell, or the gate solved)
        std::vector<int> newlyCharged; // cells whose pieces became charged ("powerup_charge" each)
        bool solved = false;           // every piece is charged: the doors open; no turn is taken after
    };
    // The player turns the piece of a cell: the turn, then every piece's charge check.
    Turn turn(int cell);
    // The diamond of a cell's piece has landed.
    void diamondAdded(int cell);
    // Runs every piece's charge check; the cells that became charged.
    std::vector<int> checkAll();
    bool solved() const { return bSolved_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Cells in order; a piece or none.
    const std::vector<std::optional<cPipePiece>>& pieces() const { return pieces_; }
    cPipePiece* piece(int cell);
    // The diamonds of the price: one a piece.
    int diamondsNeeded() const;
    // The cells of the pieces, in cell order.
    std::vector<int> pieceCells() const;

    // The centre of a cell on the screen, for cells cw x ch (the picture "section1" times the scale):
    // the grid centred on the screen, 40 above its middle.
    static std::pair<double, double> cellCentre(int cell, int width, int height, double cw, double ch);
    // The door halves part: pieces left of the middle column go with the left one.
    static bool goesLeft(int column, int width) { return column < width / 2.0; }
    // The diamonds land in cell order, 0.15 s apart: the slot of the k-th piece (from 0) of `pieces`, the
    // first slot being the number of empty cells.
    static int diamondSlot(int k, int pieces, int cells) { return cells - pieces + k; }

    // Turns that charge every piece (quarter turns from the laid-out turn, by cell; 0 for empty cells), or
    // none when no turns can.
    static std::optional<std::vector<int>> solve(const Layout& layout);

private:
    std::vector<const cPipePiece*> grid() const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::optional<cPipePiece>> pieces_;
    bool bSolved_ = false;
};
