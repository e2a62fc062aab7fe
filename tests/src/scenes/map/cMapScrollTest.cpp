// The map's drag and fling: the window of the last 10 frame moves, the fling speed it gives, the coasting
// and the clamp.
#include "src/scenes/map/cMapScroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

struct Move {
    double x, y;
};

// A drag from (500, 300) with the map at (100, 200): one move a frame, then the release.
cMapScroll drag(const std::vector<Move>& moves) {
    cMapScroll s;
    s.startDrag(500, 300, 100, 200);
    double px = 500, py = 300;
    for (const Move& m : moves) {
        px += m.x;
        py += m.y;
        s.update(px, py, kFrame);
    }
    s.release();
    return s;
}

std::vector<Move> repeat(Move m, int frames) {
    return std::vector<Move>(static_cast<std::size_t>(frames), m);
}

TEST(MapScroll, FlingSpeedFromTheLastTenMoves) {
    struct Case {
        const char* what;
        std::vector<Move> moves;
        double vx, vy;
    };
    std::vector<Move> fastThenSlow = repeat({100, -100}, 20);
    for (const Move& m : repeat({5, 5}, 10)) {
        fastThenSlow.push_back(m);
    }
    const Case cases[] = {
        {"tap", {}, 0, 0},
        {"held still", repeat({0, 0}, 5), 0, 0},
        {"30 frames down", repeat({0, 5}, 30), 0, 1000.0 / 3},
        {"30 frames across and down", repeat({5, 5}, 30), 1000.0 / 3, 1000.0 / 3},
        {"only the last 10 count", fastThenSlow, 1000.0 / 3, 1000.0 / 3},
        {"exactly 10 frames", repeat({5, 5}, 10), 1000.0 / 3, 1000.0 / 3},
        {"9 frames", repeat({5, 5}, 9), 300, 300},
        {"3 frames", repeat({10, -20}, 3), 600, -1200},
        {"1 frame", {{2, 3}}, 120, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cMapScroll s = drag(c.moves);
        EXPECT_FALSE(s.bDragging);
        EXPECT_NEAR(s.mapVelocity.x, c.vx, 1e-9);
        EXPECT_NEAR(s.mapVelocity.y, c.vy, 1e-9);
        // The drag itself moved the map by every move.
        double dx = 0, dy = 0;
        for (const Move& m : c.moves) {
            dx += m.x;
            dy += m.y;
        }
        EXPECT_DOUBLE_EQ(s.mapScrollX, 100 + dx);
        EXPECT_DOUBLE_EQ(s.mapScrollY, 200 + dy);
    }
}

TEST(MapScroll, TheWindowKeepsTheNewestLast) {
    std::vector<Move> moves;
    for (int i = 1; i <= 12; ++i) {
        moves.push_back({static_cast<double>(i), 0});
    }
    cMapScroll s;
    s.startDrag(0, 0, 0, 0);
    double px = 0;
    for (const Move& m : moves) {
        px += m.x;
        s.update(px, 0, kFrame);
    }
    EXPECT_EQ(s.vStepCount, cMapScroll::SAMPLES - 1);
    for (int i = 0; i < cMapScroll::SAMPLES; ++i) {
        EXPECT_TRUE(s.velocitySteps[static_cast<std::size_t>(i)].bSet);
        EXPECT_DOUBLE_EQ(s.velocitySteps[static_cast<std::size_t>(i)].x, i + 3);
    }
    // A new touch starts a new window.
    s.startDrag(7, 7, 40, 50);
    EXPECT_TRUE(s.bDragging);
    EXPECT_EQ(s.vStepCount, 0);
    EXPECT_DOUBLE_EQ(s.mapScrollX, 40);
    for (const cCustomPoint& p : s.velocitySteps) {
        EXPECT_FALSE(p.bSet);
    }
}

// A fling coasts only when it moves on both axes, slowing by 0.95 each frame; a release without a drag
// changes nothing.
TEST(MapScroll, CoastingSlowsOnceAFrame) {
    cMapScroll s = drag(repeat({10, -20}, 3)); // (600, -1200)
    s.update(0, 0, kFrame);
    EXPECT_NEAR(s.mapScrollX, 130 + 10, 1e-9);
    EXPECT_NEAR(s.mapScrollY, 140 - 20, 1e-9);
    EXPECT_NEAR(s.mapVelocity.x, 570, 1e-9);
    // The slow-down is per frame whatever the interval; the move follows the interval.
    s.update(0, 0, 2 * kFrame);
    EXPECT_NEAR(s.mapScrollX, 140 + 19, 1e-9);
    EXPECT_NEAR(s.mapVelocity.x, 541.5, 1e-9);

    cMapScroll straight = drag(repeat({0, 5}, 30));
    straight.update(0, 0, kFrame);
    EXPECT_DOUBLE_EQ(straight.mapScrollY, 350);
    EXPECT_NEAR(straight.mapVelocity.y, 1000.0 / 3, 1e-9);

    cMapScroll idle;
    idle.mapVelocity = {5, 5};
    idle.release();
    EXPECT_DOUBLE_EQ(idle.mapVelocity.x, 5);
}

TEST(MapScroll, TheMapStaysInsideItsClamp) {
    struct Case {
        double x, y, cx, cy;
    };
    const Case cases[] = {{512, 300, 512, 300}, {-116, -445, -116, -445}, {1140, 1047, 1140, 1047},
                          {-117, 0, -116, 0},   {1200, 1100, 1140, 1047}, {-5000, -5000, -116, -445},
                          {0, 1047.5, 0, 1047}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        cMapScroll s;
        s.jumpTo({c.x, c.y});
        const auto at = s.endFrame(false);
        ASSERT_TRUE(at);
        EXPECT_DOUBLE_EQ(at->x, c.cx);
        EXPECT_DOUBLE_EQ(at->y, c.cy);
        EXPECT_DOUBLE_EQ(s.mapScrollX, c.cx);
    }
    // A drag past the edge stops at it; the fling's speed is not cut there, and frame after frame of
    // coasting the map stays at the edge.
    cMapScroll s = drag(repeat({-400, 400}, 10));
    EXPECT_EQ(s.endFrame(false)->x, cMapScroll::MIN_X);
    const double vx = s.mapVelocity.x;
    for (int frame = 0; frame < 600; ++frame) {
        s.update(0, 0, kFrame);
        const auto at = s.endFrame(false);
        EXPECT_GE(at->x, cMapScroll::MIN_X);
        EXPECT_LE(at->x, cMapScroll::MAX_X);
        EXPECT_GE(at->y, cMapScroll::MIN_Y);
        EXPECT_LE(at->y, cMapScroll::MAX_Y);
    }
    EXPECT_LT(vx, 0);
    // While the map is tweened the scroll is left alone and not applied.
    cMapScroll t;
    t.jumpTo({3000, 3000});
    EXPECT_FALSE(t.endFrame(true));
    EXPECT_DOUBLE_EQ(t.mapScrollX, 3000);
}

TEST(MapScroll, CentringBringsASpotToTheMiddle) {
    const cMapScroll::Point at = cMapScroll::centreOn(-100, 50);
    EXPECT_DOUBLE_EQ(at.x, 612);
    EXPECT_DOUBLE_EQ(at.y, 250);
    const cMapScroll::Point corner = cMapScroll::centreOn(-1140 + 281, -1046 + 283); // the map's first cell
    EXPECT_DOUBLE_EQ(corner.x, cMapScroll::MAX_X);
    EXPECT_DOUBLE_EQ(corner.y, cMapScroll::MAX_Y);
}

} // namespace
