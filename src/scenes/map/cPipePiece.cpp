/*
 * Keeps a piece's orientation twice, as exits for the rules and as a rotation for the picture;
 * rotatePiece moves both by the same quarter so that they agree. checkCharged compares the exits
 * with the neighbours' through connects and sets the look, from which texture makes the name. A
 * turn puts the look back to Bare, which blocks a further unforced turn until diamondAdded or
 * checkCharged changes it. The checks expect the pieces indexed by cell(), with a width equal to
 * the stride.
 */
#include "src/scenes/map/cPipePiece.h"

#include <algorithm>

cPipePiece::cPipePiece(int kind, int stride_, int gridX_, int gridY_)
    : exits(exitsOfKind(kind, stride_)), stride(stride_), gridX(gridX_), gridY(gridY_),
      fRotation(startRotationOf(kind).value_or(0)), fStartRotation(startRotationOf(kind)), index(kind) {}

std::vector<int> cPipePiece::exitsOfKind(int kind, int w) {
    switch (kind) {
    case 1:
        return {-1, w}; // elbow: left, down
    case 2:
        return {-w, -1};
    case 3:
        return {-w, 1};
    case 4:
        return {w, 1};
    case 5:
        return {-w, 1, w, -1}; // cross
    case 6:
        return {-w, 1, w}; // tee: up, right, down
    case 7:
        return {-w, w, -1};
    case 8:
        return {1, w, -1};
    case 9:
        return {-w, 1, -1};
    case 10:
        return {-w, w}; // straight: up, down
    case 11:
        return {-1, 1};
    default:
        return {};
    }
}

// The constructor starts a kind without a value at 0 but keeps the nullopt in fStartRotation, so
// the two cases stay distinguishable.
std::optional<double> cPipePiece::startRotationOf(int kind) {
    switch (kind) {
    case 1:
        return 0;
    case 2:
    case 8:
    case 11:
        return 90;
    case 3:
    case 7:
        return 180;
    case 4:
    case 9:
        return 270;
    default:
        return std::nullopt; // 5, 6 and 10
    }
}

// Rotation counts from the family's first picture, not from the kind as laid out: kind 2 starts at
// 90, one turn makes it 180, quarter 2, and the picture is 3, whose exits are the turned ones.
int cPipePiece::textureKind(int kind, double rotation) {
    const int quarter = static_cast<int>(rotation / 90) % 4;
    if (kind >= 1 && kind <= 4) {
        return 1 + quarter;
    }
    if (kind >= 6 && kind <= 9) {
        // Clockwise order, not numeric: the exits up, right, down of kind 6 turn into right, down,
        // left, which is kind 8.
        static constexpr int tees[] = {6, 8, 7, 9};
        return tees[quarter];
    }
    if (kind == 10 || kind == 11) {
        return quarter % 2 == 0 ? 10 : 11;
    }
    return kind;
}

bool cPipePiece::rotatePiece(bool bForce) {
    if (look == Look::Bare && !bForce) {
        return false;
    }
    fRotation += 90;
    if (fRotation >= 360) {
        fRotation = 0;
    }
    look = Look::Bare;
    // A quarter clockwise: left -> up -> right -> down -> left.
    for (int& e : exits) {
        // Directions are told apart by value, so the stride must be above 1, or left and up would
        // be the same number. In a gate 4 wide, the elbow {-1, 4} becomes {-4, -1}.
        if (e == -1) {
            e = -stride;
        } else if (e == -stride) {
            e = 1;
        } else if (e == 1) {
            e = stride;
        } else {
            e = -1;
        }
    }
    return true;
}

void cPipePiece::diamondAdded() {
    look = Look::Uncharged;
}

bool cPipePiece::hasExit(int offset) const {
    return std::find(exits.begin(), exits.end(), offset) != exits.end();
}

bool cPipePiece::connects(const std::vector<const cPipePiece*>& pieces, int width, int height) const {
    for (const int e : exits) {
        // Tested before the index is formed, because a sideways step off a row can still be a
        // valid index: with width 4, cell 3 plus 1 is cell 4, the start of the next row.
        const bool offGrid = (e == -1 && gridX == 0) || (e == 1 && gridX == width - 1) || (e == -width && gridY == 0) ||
                             (e == width && gridY == height - 1);
        if (offGrid) {
            return false;
        }
        const int other = cell() + e;
        if (other < 0 || other >= static_cast<int>(pieces.size())) {
            return false;
        }
        const cPipePiece* neighbour = pieces[static_cast<std::size_t>(other)];
        // The way back is the negated offset: an exit of 1 needs -1 in the piece to the right.
        if (neighbour == nullptr || !neighbour->hasExit(-e)) {
            return false;
        }
    }
    return true;
}

bool cPipePiece::checkCharged(const std::vector<const cPipePiece*>& pieces, int width, int height) {
    // Read before the look is overwritten. A turned piece arrives as Bare, so it reports true
    // again when it connects anew, while a piece that stayed charged reports false.
    const bool was = isCharged();
    look = connects(pieces, width, height) ? Look::Charged : Look::Uncharged;
    return isCharged() && !was;
}

std::string cPipePiece::texture() const {
    const std::string plain = "section" + std::to_string(textureKind(index, fRotation));
    switch (look) {
    case Look::Uncharged:
        return plain + "_din";
    case Look::Charged:
        return plain + "_charged";
    case Look::Bare:
        break;
    }
    return plain;
}
