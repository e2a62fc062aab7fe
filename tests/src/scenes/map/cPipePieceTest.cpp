// The pipe pieces of a puzzle gate: the kinds as laid out, the quarter turns with their pictures, the looks
// and the charge check.
#include "src/scenes/map/cPipePiece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int W = 3; // a gate three cells wide: up is -3, down 3

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Each kind's exits, its rotation as laid out, and the pictures of its four turns (from the laid-out one).
TEST(PipePiece, KindsTurnsAndPictures) {
    struct Case {
        int kind;
        std::vector<int> exits;
        std::optional<double> start;
        int pictures[4];
    };
    const Case cases[] = {
        {1, {-1, W}, 0, {1, 2, 3, 4}},
        {2, {-W, -1}, 90, {2, 3, 4, 1}},
        {3, {-W, 1}, 180, {3, 4, 1, 2}},
        {4, {W, 1}, 270, {4, 1, 2, 3}},
        {5, {-W, 1, W, -1}, std::nullopt, {5, 5, 5, 5}},
        {6, {-W, 1, W}, std::nullopt, {6, 8, 7, 9}},
        {7, {-W, W, -1}, 180, {7, 9, 6, 8}},
        {8, {1, W, -1}, 90, {8, 7, 9, 6}},
        {9, {-W, 1, -1}, 270, {9, 6, 8, 7}},
        {10, {-W, W}, std::nullopt, {10, 11, 10, 11}},
        {11, {-1, 1}, 90, {11, 10, 11, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        cPipePiece p(c.kind, W, 1, 1);
        EXPECT_EQ(p.exits, c.exits);
        EXPECT_EQ(p.fStartRotation, c.start);
        EXPECT_DOUBLE_EQ(p.fRotation, c.start.value_or(0));
        EXPECT_EQ(p.look, cPipePiece::Look::Bare);
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(p.texture(), "section" + std::to_string(c.pictures[t])) << "turn " << t;
            // The picture always shows the exits the piece has: the kind it shows has them as laid out.
            EXPECT_EQ(sorted(p.exits), sorted(cPipePiece::exitsOfKind(c.pictures[t], W))) << "turn " << t;
            EXPECT_EQ(p.index, c.kind);
            ASSERT_TRUE(p.rotatePiece(true));
        }
        EXPECT_DOUBLE_EQ(p.fRotation, c.start.value_or(0)); // four turns: back where it was
        EXPECT_EQ(p.exits, c.exits);
    }
    EXPECT_TRUE(cPipePiece::exitsOfKind(0, W).empty());
    EXPECT_TRUE(cPipePiece::exitsOfKind(12, W).empty());
}

// A bare piece (no diamond yet, or turned a moment ago) refuses to turn until a look is given; a forced
// turn always goes. A turn shows the plain picture again.
TEST(PipePiece, OnlyAPieceWithALookTurns) {
    cPipePiece p(1, W, 0, 0);
    EXPECT_FALSE(p.rotatePiece());
    EXPECT_DOUBLE_EQ(p.fRotation, 0);
    p.diamondAdded();
    EXPECT_EQ(p.texture(), "section1_din");
    EXPECT_TRUE(p.rotatePiece());
    EXPECT_EQ(p.texture(), "section2");
    EXPECT_FALSE(p.rotatePiece());
    const std::vector<const cPipePiece*> alone = {&p};
    p.checkCharged(alone, 1, 1);
    EXPECT_EQ(p.texture(), "section2_din"); // not charged: its exits lead off the grid
    EXPECT_TRUE(p.rotatePiece());
    EXPECT_TRUE(p.rotatePiece(true));
    EXPECT_DOUBLE_EQ(p.fRotation, 270);
    EXPECT_TRUE(p.rotatePiece(true));
    EXPECT_DOUBLE_EQ(p.fRotation, 0);
}

// The charge check of one piece in a 3 x 2 gate: off the grid, towards an empty cell, towards a piece
// without the exit back, and the matched cases.
TEST(PipePiece, ChargeCheck) {
    struct Case {
        const char* what;
        std::vector<int> kinds; // 3 x 2, 0 empty
        int cell;               // the piece checked
        bool charged;
    };
    const Case cases[] = {
        {"elbow matched right and down", {4, 1, 0, 3, 2, 0}, 0, true},
        {"its partner to the right", {4, 1, 0, 3, 2, 0}, 1, true},
        {"exit towards an empty cell", {4, 0, 0, 3, 2, 0}, 0, false},
        {"exit off the left edge", {11, 11, 0, 0, 0, 0}, 0, false},
        {"exit off the right edge", {0, 11, 11, 0, 0, 0}, 2, false},
        {"exit off the top edge", {10, 0, 0, 10, 0, 0}, 0, false},
        {"exit off the bottom edge", {10, 0, 0, 10, 0, 0}, 3, false},
        {"neighbour without the exit back", {4, 10, 0, 3, 2, 0}, 0, false},
        {"a neighbour's extra exit does not matter", {4, 9, 0, 3, 2, 0}, 0, true},
        {"straight between two elbows", {4, 11, 1, 3, 11, 2}, 1, true},
        {"cross with all four neighbours of a 3 x 2 gate has no up", {4, 5, 1, 3, 9, 2}, 1, false},
        {"tee among elbows", {4, 8, 1, 3, 9, 2}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::optional<cPipePiece>> pieces(6);
        std::vector<const cPipePiece*> grid(6, nullptr);
        for (int i = 0; i < 6; ++i) {
            if (c.kinds[static_cast<std::size_t>(i)] != 0) {
                pieces[static_cast<std::size_t>(i)].emplace(c.kinds[static_cast<std::size_t>(i)], W, i % W, i / W);
                grid[static_cast<std::size_t>(i)] = &*pieces[static_cast<std::size_t>(i)];
            }
        }
        ASSERT_TRUE(pieces[static_cast<std::size_t>(c.cell)]);
        cPipePiece& p = *pieces[static_cast<std::size_t>(c.cell)];
        EXPECT_EQ(p.connects(grid, W, 2), c.charged);
        EXPECT_EQ(p.checkCharged(grid, W, 2), c.charged); // became charged just now
        EXPECT_EQ(p.isCharged(), c.charged);
        EXPECT_EQ(p.texture(), "section" + std::to_string(p.index) + (c.charged ? "_charged" : "_din"));
        EXPECT_FALSE(p.checkCharged(grid, W, 2)); // charged before: not again
        // A diamond landing after a check shows the piece uncharged until the next check.
        p.diamondAdded();
        EXPECT_FALSE(p.isCharged());
        EXPECT_EQ(p.checkCharged(grid, W, 2), c.charged);
    }
}

} // namespace
