/*
 * Holds a gate's pipe pieces in one vector indexed by cell, row by row, and plays the puzzle on
 * it. Room data becomes a Layout, the constructor makes a piece for each filled cell, and scramble
 * turns them away from their laid-out rotation. After that each accepted turn runs the charge
 * check over the whole grid and tests whether the gate is solved. The static solver works on a
 * Layout alone and touches no puzzle in play.
 */
#include "src/scenes/map/cGatePuzzle.h"

#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/scenes/map/cMapGrid.h"

#include <cmath>
#include <string>

namespace {

bool readSide(std::string_view text, int& out) {
    const double n = cNumbers::toNumber(text);
    // The range test is written as a negation so that NaN, for which every comparison is false, is
    // refused too. The last test refuses fractions such as 2.5.
    if (text.empty() || !(n >= 1 && n <= cGatePuzzle::MAX_SIDE) || n != std::trunc(n)) {
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

} // namespace

cGatePuzzle::Layout cGatePuzzle::readLayout(std::string_view size, std::string_view layout) {
    Layout out;
    const std::size_t x = size.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !readSide(size.substr(0, x), w) ||
        !readSide(size.substr(x + 1, size.find('x', x + 1) - (x + 1)), h)) {
        return out;
    }
    out.gridWidth = w;
    out.gridHeight = h;
    out.kinds.assign(static_cast<std::size_t>(w * h), 0);
    const std::vector<std::int32_t> entries = cMapGrid::readCells(layout);
    // Stops at the shorter of the two: entries past the grid are ignored, and cells without an
    // entry keep their 0.
    for (std::size_t i = 0; i < entries.size() && i < out.kinds.size(); ++i) {
        const std::int32_t kind = entries[i];
        out.kinds[i] = kind >= 1 && kind <= cPipePiece::KINDS ? kind : 0;
    }
    return out;
}

cGatePuzzle::Layout cGatePuzzle::forRoom(std::int32_t pyramid, std::int32_t floor, std::int32_t room) {
    const Settings& s = Settings::getInstance();
    const std::string p = std::to_string(pyramid);
    const std::string f = std::to_string(floor);
    const std::string r = std::to_string(room);
    Layout out = readLayout(s.getPyramidLocationData(p, f, r, "size"), s.getPyramidLocationData(p, f, r, "layout"));
    const double scale = cNumbers::toNumber(s.getPyramidLocationData(p, f, r, "scale"));
    // A scale that is not a finite number becomes 0, not the default of 1 in Layout.
    out.scale = std::isfinite(scale) ? scale : 0;
    out.cost = cNumbers::truncSaturate(cNumbers::toNumber(s.getPyramidLocationData(p, f, r, "cost")));
    return out;
}

cGatePuzzle::cGatePuzzle(const Layout& layout) : width_(layout.gridWidth), height_(layout.gridHeight) {
    pieces_.resize(layout.kinds.size());
    for (std::size_t i = 0; i < layout.kinds.size(); ++i) {
        if (layout.kinds[i] > 0) {
            const int cell = static_cast<int>(i);
            // The index gives the place: in a grid 5 wide, cell 7 is column 2, row 1.
            pieces_[i].emplace(layout.kinds[i], width_, cell % width_, cell / width_);
        }
    }
}

void cGatePuzzle::scramble(const std::function<double()>& random) {
    // A source that kept giving 0 or 4 turns would hold the loop for ever; after many draws one turn is
    // taken instead.
    constexpr int kDraws = 100;
    for (std::optional<cPipePiece>& p : pieces_) {
        if (!p || !p->fStartRotation) {
            continue;
        }
        // The loop runs only while the piece stands at its laid-out rotation, so one already
        // turned away is left alone and a second scramble does not move it.
        for (int draw = 0; p->fRotation == *p->fStartRotation; ++draw) {
            const int turns = draw < kDraws ? static_cast<int>(random() * 5) : 1;
            for (int t = 0; t < turns; ++t) {
                p->rotatePiece(true);
            }
        }
    }
}

std::vector<const cPipePiece*> cGatePuzzle::grid() const {
    std::vector<const cPipePiece*> out;
    out.reserve(pieces_.size());
    for (const std::optional<cPipePiece>& p : pieces_) {
        // Empty cells stay in the list as null, so an index is still a cell number. The pointers
        // lead into pieces_ and hold only while that vector is not resized.
        out.push_back(p ? &*p : nullptr);
    }
    return out;
}

cPipePiece* cGatePuzzle::piece(int cell) {
    if (cell < 0 || cell >= static_cast<int>(pieces_.size()) || !pieces_[static_cast<std::size_t>(cell)]) {
        return nullptr;
    }
    return &*pieces_[static_cast<std::size_t>(cell)];
}

std::vector<int> cGatePuzzle::checkAll() {
    // One list of pointers serves the whole pass, so a piece checked later sees the changes made
    // to those checked before it.
    const std::vector<const cPipePiece*> all = grid();
    std::vector<int> charged;
    for (std::optional<cPipePiece>& p : pieces_) {
        if (p && p->checkCharged(all, width_, height_)) {
            charged.push_back(p->cell());
        }
    }
    return charged;
}

cGatePuzzle::Turn cGatePuzzle::turn(int cell) {
    Turn out;
    cPipePiece* p = piece(cell);
    // The order matters: rotatePiece changes the piece, so it is reached only when the gate is
    // unsolved and the cell holds one.
    if (bSolved_ || p == nullptr || !p->rotatePiece()) {
        return out;
    }
    out.turned = true;
    // The charges must be brought up to date before the loop below reads isCharged, or the result
    // would describe the grid before this turn.
    out.newlyCharged = checkAll();
    bool all = true;
    for (const std::optional<cPipePiece>& q : pieces_) {
        all = all && (!q || q->isCharged());
    }
    bSolved_ = all;
    out.solved = all;
    return out;
}

void cGatePuzzle::diamondAdded(int cell) {
    if (cPipePiece* p = piece(cell)) {
        p->diamondAdded();
    }
}

int cGatePuzzle::diamondsNeeded() const {
    return static_cast<int>(pieceCells().size());
}

std::vector<int> cGatePuzzle::pieceCells() const {
    std::vector<int> out;
    for (const std::optional<cPipePiece>& p : pieces_) {
        if (p) {
            out.push_back(p->cell());
        }
    }
    return out;
}

// The width must not be 0, as the cell is divided by it. For cell 7 of a grid 5 by 3 with cells of
// 60 by 60, x0 is 392 and y0 is 200; row 1, column 2 then gives (512, 260).
std::pair<double, double> cGatePuzzle::cellCentre(int cell, int width, int height, double cw, double ch) {
    const double x0 = 512 - width / 2.0 * cw + cw / 2;
    const double y0 = 300 - height / 2.0 * ch + ch / 2 - 40;
    const int row = cell / width;
    const int column = cell - row * width;
    return {column * cw + x0, row * ch + y0};
}

// Searches with backtracking in cell order: each piece takes the first turn that fits its
// neighbours so far, and when a later cell finds none the search returns and tries the next turn.
// Turns are tried from 0 up, so the answer found is the one with the fewest turns for the earliest
// cells.
std::optional<std::vector<int>> cGatePuzzle::solve(const Layout& layout) {
    const int w = layout.gridWidth;
    const int h = layout.gridHeight;
    const std::size_t cells = layout.kinds.size();
    // Every turn of every piece, from the laid-out one.
    std::vector<std::vector<cPipePiece>> turns(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        if (layout.kinds[i] > 0) {
            cPipePiece p(layout.kinds[i], w, static_cast<int>(i) % w, static_cast<int>(i) / w);
            for (int t = 0; t < 4; ++t) {
                // The copy is stored before the piece is turned, so index t holds the piece after
                // t quarter turns. The lists are complete before the search starts, which keeps
                // the pointers in placed valid.
                turns[i].push_back(p);
                p.rotatePiece(true);
            }
        }
    }
    std::vector<const cPipePiece*> placed(cells, nullptr);
    std::vector<int> chosen(cells, 0);
    // A turn fits when no exit leaves the grid or meets an empty cell, and it agrees with the pieces
    // already placed to its left and above: an exit there has its exit back, and theirs toward it too.
    auto fits = [&](const cPipePiece& p, std::size_t i) {
        for (const int e : p.exits) {
            // Exits are offsets between cells: -1 left, 1 right, -w up, w down. This test must
            // precede the lookup below: in a grid 5 wide, a right exit from cell 4 would otherwise
            // land on cell 5, the start of the next row.
            const bool offGrid = (e == -1 && p.gridX == 0) || (e == 1 && p.gridX == w - 1) ||
                                 (e == -w && p.gridY == 0) || (e == w && p.gridY == h - 1);
            if (offGrid || layout.kinds[static_cast<std::size_t>(static_cast<int>(i) + e)] == 0) {
                return false;
            }
        }
        const cPipePiece* left = p.gridX > 0 ? placed[i - 1] : nullptr;
        const cPipePiece* up = p.gridY > 0 ? placed[i - static_cast<std::size_t>(w)] : nullptr;
        // Comparing for equality covers both directions: two exits that meet pass, two closed
        // sides pass, and an exit against a closed side fails. The right and lower neighbours make
        // the same comparison when their own turn comes.
        return (left == nullptr || left->hasExit(1) == p.hasExit(-1)) &&
               (up == nullptr || up->hasExit(w) == p.hasExit(-w));
    };
    std::function<bool(std::size_t)> place = [&](std::size_t i) {
        if (i == cells) {
            return true;
        }
        // An empty cell has no turns to try and keeps 0 in the answer.
        if (turns[i].empty()) {
            return place(i + 1);
        }
        for (int t = 0; t < 4; ++t) {
            const cPipePiece& p = turns[i][static_cast<std::size_t>(t)];
            if (fits(p, i)) {
                placed[i] = &p;
                chosen[i] = t;
                if (place(i + 1)) {
                    return true;
                }
            }
        }
        placed[i] = nullptr;
        return false;
    };
    if (cells == 0 || !place(0)) {
        // A layout with no cells has no answer, while one made only of empty cells succeeds with
        // all zeros.
        return std::nullopt;
    }
    return chosen;
}
