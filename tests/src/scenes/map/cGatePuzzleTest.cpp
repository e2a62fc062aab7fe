// The puzzle of a gate: its layout read from the room data, the scramble, the player's turns with the
// charge check after each, the solver, and where the pieces stand.
#include "src/scenes/map/cGatePuzzle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GatePuzzle, LayoutsReadAsTheGateReadsThem) {
    struct Case {
        const char* size;
        const char* layout;
        int w, h;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"3x2", "4,8,1, 3,9,2", 3, 2, {4, 8, 1, 3, 9, 2}},
        {"2x2", "4,1", 2, 2, {4, 1, 0, 0}}, // missing entries are empty cells
        {"2x2", "", 2, 2, {0, 0, 0, 0}},
        {"2x1", "4,1,3,2", 2, 1, {4, 1}},               // entries past the grid are not read
        {"3x1", "12,-1,x", 3, 1, {0, 0, 0}},            // no kind: empty
        {"2x2", " 4 ,\n 1,3.7, 2", 2, 2, {4, 1, 3, 2}}, // blanks dropped, whole parts
        {" 2 x 3 ", "5", 2, 3, {5, 0, 0, 0, 0, 0}},
        {"1x3", "10,10,10", 1, 3, {10, 10, 10}}, // read; the data test refuses a width of 1
        {"", "4,1,3,2", 0, 0, {}},
        {"3", "4,1,3", 0, 0, {}},
        {"x2", "4,1", 0, 0, {}},
        {"3x", "4,1,3", 0, 0, {}},
        {"0x2", "4,1", 0, 0, {}},
        {"2x-2", "4,1", 0, 0, {}},
        {"1.5x2", "4,1", 0, 0, {}},
        {"101x1", "4", 0, 0, {}},
        {"axb", "4", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " / " + c.layout);
        const cGatePuzzle::Layout l = cGatePuzzle::readLayout(c.size, c.layout);
        EXPECT_EQ(l.gridWidth, c.w);
        EXPECT_EQ(l.gridHeight, c.h);
        EXPECT_EQ(l.kinds, c.kinds);
        const cGatePuzzle puzzle(l);
        EXPECT_EQ(puzzle.pieces().size(), c.kinds.size());
        int pieces = 0;
        for (const int k : c.kinds) {
            pieces += k > 0 ? 1 : 0;
        }
        EXPECT_EQ(puzzle.diamondsNeeded(), pieces);
    }
}

TEST(GatePuzzle, ShippedGateRoom) {
    const cGatePuzzle::Layout l = cGatePuzzle::forRoom(1, 1, 14);
    EXPECT_EQ(l.gridWidth, 2);
    EXPECT_EQ(l.gridHeight, 2);
    EXPECT_EQ(l.kinds, (std::vector<int>{4, 1, 3, 2}));
    EXPECT_DOUBLE_EQ(l.scale, 1);
    EXPECT_EQ(l.cost, 300);
    const cGatePuzzle::Layout none = cGatePuzzle::forRoom(1, 1, 1); // a standard room
    EXPECT_EQ(none.gridWidth, 0);
    EXPECT_TRUE(none.kinds.empty());
}

// Pieces with a laid-out rotation start turned away from it; the cross, the upright tee and the upright
// straight keep theirs. A random source stuck on no turn (or on four) still ends.
TEST(GatePuzzle, ScrambleTurnsPiecesAway) {
    const cGatePuzzle::Layout l = cGatePuzzle::readLayout("4x3", "1,2,3,4, 5,6,7,8, 9,10,11,0");
    struct Case {
        const char* what;
        std::vector<double> draws; // repeated
    };
    const Case cases[] = {
        {"one turn", {0.2}}, {"mixed", {0.0, 0.99, 0.5, 0.1, 0.7}}, {"stuck on 0", {0.0}}, {"stuck on 4", {0.99}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cGatePuzzle puzzle(l);
        std::size_t next = 0;
        puzzle.scramble([&] { return c.draws[next++ % c.draws.size()]; });
        for (const auto& p : puzzle.pieces()) {
            if (!p) {
                continue;
            }
            SCOPED_TRACE(p->index);
            if (p->fStartRotation) {
                EXPECT_NE(p->fRotation, *p->fStartRotation);
            } else {
                EXPECT_DOUBLE_EQ(p->fRotation, 0);
                EXPECT_EQ(p->exits, cPipePiece::exitsOfKind(p->index, 4));
            }
            EXPECT_EQ(p->look, cPipePiece::Look::Bare);
        }
    }
}

// The player's turns: a bare piece or an empty cell refuses; each turn runs every piece's check and names
// the pieces that became charged; the last turn that charges every piece solves the gate, and no turn is
// taken after it.
TEST(GatePuzzle, TurnsUntilEveryPieceIsCharged) {
    // A 2 x 2 ring: elbows 4 1 / 3 2. The bottom-right elbow starts two turns away.
    cGatePuzzle puzzle(cGatePuzzle::readLayout("3x2", "4,1,0, 3,2,0"));
    puzzle.piece(4)->rotatePiece(true);
    puzzle.piece(4)->rotatePiece(true);
    EXPECT_FALSE(puzzle.turn(0).turned); // no diamond yet
    EXPECT_FALSE(puzzle.turn(2).turned); // an empty cell
    EXPECT_FALSE(puzzle.turn(-1).turned);
    EXPECT_FALSE(puzzle.turn(99).turned);
    for (const int cell : puzzle.pieceCells()) {
        puzzle.diamondAdded(cell);
    }
    // First turn: the bottom-right elbow points left and down. The pieces it does not spoil charge.
    cGatePuzzle::Turn t = puzzle.turn(4);
    EXPECT_TRUE(t.turned);
    EXPECT_FALSE(t.solved);
    EXPECT_EQ(t.newlyCharged, (std::vector<int>{0, 3}));
    EXPECT_EQ(puzzle.piece(4)->look, cPipePiece::Look::Uncharged); // the check gave it a look: it turns
    // Second turn: up and left, and the ring is closed.
    t = puzzle.turn(4);
    EXPECT_TRUE(t.turned);
    EXPECT_TRUE(t.solved);
    EXPECT_EQ(t.newlyCharged, (std::vector<int>{1, 4}));
    EXPECT_TRUE(puzzle.solved());
    EXPECT_FALSE(puzzle.turn(0).turned);
    EXPECT_TRUE(puzzle.piece(0)->isCharged());
}

// Gates the solver can and cannot charge; every answer it gives charges every piece under the game's own
// check.
TEST(GatePuzzle, SolverFindsTurnsThatChargeEveryPiece) {
    struct Case {
        const char* size;
        const char* layout;
        bool solvable;
    };
    const Case cases[] = {
        {"2x2", "4,1,3,2", true},
        {"2x2", "1,1,1,1", true},                 // any elbows make a ring
        {"3x3", "4,11,1, 10,0,10, 3,11,2", true}, // a ring round an empty cell
        {"3x3", "4,8,1, 6,5,7, 3,9,2", true},     // tees round a cross
        {"3x2", "4,8,1, 3,9,2", true},
        {"4x1", "11,11,11,11", false}, // the ends lead off the grid
        {"2x2", "1,0,0,0", false},
        {"2x2", "4,1,3,0", false},
        {"3x3", "4,11,1, 10,5,10, 3,11,2", false}, // a cross needs four neighbours that turn to it
        {"2x3", "4,1, 10,10, 3,2", true},
        {"2x3", "4,1, 10,6, 3,2", false}, // a tee on the edge has no third neighbour
        {"", "4,1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " / " + c.layout);
        const cGatePuzzle::Layout l = cGatePuzzle::readLayout(c.size, c.layout);
        const auto turns = cGatePuzzle::solve(l);
        ASSERT_EQ(turns.has_value(), c.solvable);
        if (!turns) {
            continue;
        }
        // Each piece given the solver's turns (from the laid-out one): the game's check charges them all.
        cGatePuzzle puzzle(l);
        for (const int cell : puzzle.pieceCells()) {
            for (int t = 0; t < (*turns)[static_cast<std::size_t>(cell)]; ++t) {
                puzzle.piece(cell)->rotatePiece(true);
            }
        }
        puzzle.checkAll();
        for (const int cell : puzzle.pieceCells()) {
            EXPECT_TRUE(puzzle.piece(cell)->isCharged()) << cell;
        }
    }
}

TEST(GatePuzzle, WhereThePiecesStandAndGo) {
    // 3 x 3 cells of 100: the grid centred on the screen, 40 above its middle.
    struct Case {
        int cell;
        double x, y;
    };
    const Case cases[] = {{0, 412, 160}, {4, 512, 260}, {8, 612, 360}, {5, 612, 260}};
    for (const Case& c : cases) {
        const auto [x, y] = cGatePuzzle::cellCentre(c.cell, 3, 3, 100, 100);
        EXPECT_DOUBLE_EQ(x, c.x) << c.cell;
        EXPECT_DOUBLE_EQ(y, c.y) << c.cell;
    }
    const auto [x2, y2] = cGatePuzzle::cellCentre(1, 2, 1, 80, 60);
    EXPECT_DOUBLE_EQ(x2, 552);
    EXPECT_DOUBLE_EQ(y2, 260);
    // The door halves take the pieces left of the middle with the left door.
    EXPECT_TRUE(cGatePuzzle::goesLeft(1, 3));
    EXPECT_FALSE(cGatePuzzle::goesLeft(2, 3));
    EXPECT_FALSE(cGatePuzzle::goesLeft(1, 2));
    EXPECT_TRUE(cGatePuzzle::goesLeft(1, 4));
    EXPECT_FALSE(cGatePuzzle::goesLeft(2, 4));
    // Nine pieces of a 3 x 3 gate land 0.15 s apart, the last flight ending at 8 x 0.15 + 1 = 2.2 s; with
    // two empty cells the first piece takes slot 2.
    EXPECT_EQ(cGatePuzzle::diamondSlot(0, 9, 9), 0);
    EXPECT_NEAR(cGatePuzzle::diamondSlot(8, 9, 9) * 0.15 + 0.5 + 0.5, 2.2, 1e-12);
    EXPECT_EQ(cGatePuzzle::diamondSlot(0, 7, 9), 2);
    EXPECT_EQ(cGatePuzzle::diamondSlot(6, 7, 9), 8);
}

} // namespace
