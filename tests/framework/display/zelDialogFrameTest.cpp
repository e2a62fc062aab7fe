/*
 * Checks the arithmetic of the dialog frame on bare numbers, with no textures or stage.
 * roundToTiles enlarges a size until whole edge tiles fit between two corners; build applies it to
 * both sides and returns the background rectangle and the list of tiles. For a full-screen dialog
 * it returns no tiles, but a background over the stage and the panel's offset.
 */
#include "framework/display/zelDialogFrame.h"

#include <gtest/gtest.h>

namespace {

// Uses one corner size for the whole frame and one value e for the edge tiles, both along the edge
// and across it.
zelDialogFrame::TileSizes tiles(double cw, double ch, double e) {
    zelDialogFrame::TileSizes t;
    t.cornerWidth = t.topRightWidth = t.bottomRightWidth = cw;
    t.cornerHeight = t.bottomRightHeight = t.bottomLeftHeight = ch;
    t.topWidth = t.bottomWidth = t.bottomHeight = t.leftHeight = t.rightWidth = t.rightHeight = e;
    return t;
}

const zelDialogFrame::Steps kGameSteps{11, 11, 10, 10};

TEST(zelDialogFrame, SizesGrowToWholeEdgeTiles) {
    struct Case {
        int size;
        double corner, edge;
        int expected;
    };
    // For 547 with corners of 18, 511 remains, which needs 16 tiles of 34: 36 + 544 = 580. At 546
    // the remaining 510 is exactly 15 tiles, so nothing is added.
    const Case cases[] = {
        {546, 18, 34, 546}, {547, 18, 34, 580}, {579, 18, 34, 580}, {580, 18, 34, 580}, // one tile wider
        {546, 35, 17, 546}, {547, 35, 17, 563}, {384, 39, 17, 384}, {385, 39, 17, 401},
        {424, 35, 17, 427}, {368, 39, 17, 384}, // the code-built confirmation box
        {100, 0, 0, 100},                       // no edge art: kept as asked
        {10, 35, 17, 36},                       // smaller than two corners
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zelDialogFrame::roundToTiles(c.size, c.corner, c.edge), c.expected)
            << c.size << " with corner " << c.corner << " and edge " << c.edge;
    }
}

TEST(zelDialogFrame, EveryDialogFileSizeSurvivesTheRoundingOfTheGameTiles) {
    // These sizes lie whole multiples of 34 apart, so they fit tiles of 34 and of 17 alike; a
    // dialog file with another step would come out larger than it asks for.
    for (int w : {546, 580, 648, 716}) {
        EXPECT_EQ(zelDialogFrame::roundToTiles(w, 35, 17), w);
        EXPECT_EQ(zelDialogFrame::roundToTiles(w, 18, 34), w);
    }
    for (int h : {384, 418, 486, 520, 554, 622}) {
        EXPECT_EQ(zelDialogFrame::roundToTiles(h, 39, 17), h);
        EXPECT_EQ(zelDialogFrame::roundToTiles(h, 22, 34), h);
    }
}

TEST(zelDialogFrame, BackgroundAndTilesOfAnOrdinaryDialog) {
    const auto f = zelDialogFrame::build(547, 384, false, tiles(35, 39, 17), kGameSteps);
    EXPECT_EQ(f.width, 563);
    EXPECT_EQ(f.height, 384);
    // The background is inset by half the steps' sum on each axis, 21 / 2 and 20 / 2, so that its
    // edge is hidden beneath the tiles.
    EXPECT_DOUBLE_EQ(f.backX, 10.5);
    EXPECT_DOUBLE_EQ(f.backY, 10);
    EXPECT_DOUBLE_EQ(f.backWidth, 563 - 21);
    EXPECT_DOUBLE_EQ(f.backHeight, 384 - 20);
    // 493 / 17 = 29 tiles across and 306 / 17 = 18 down, which makes 4 + 58 + 36 = 98. The indexes
    // below rely on the order corners, top, bottom, left, right.
    const int n = (563 - 70) / 17, m = (384 - 78) / 17;
    ASSERT_EQ(f.tiles.size(), static_cast<std::size_t>(4 + 2 * n + 2 * m));
    EXPECT_EQ(f.tiles[1].texture, "corner_top_right.png");
    EXPECT_DOUBLE_EQ(f.tiles[1].x, 563 - 35);
    EXPECT_DOUBLE_EQ(f.tiles[2].y, 384 - 39);
    const auto& lastTop = f.tiles[4 + n - 1];
    EXPECT_EQ(lastTop.texture, "top_horizontal.png");
    EXPECT_DOUBLE_EQ(lastTop.x + 17, 563 - 35); // the edges exactly fill the space between the corners
    EXPECT_DOUBLE_EQ(lastTop.y, 10);
    const auto& firstBottom = f.tiles[4 + n];
    EXPECT_EQ(firstBottom.texture, "bottom_horizontal.png");
    EXPECT_DOUBLE_EQ(firstBottom.y, 384 - 17 - 10);
    const auto& firstLeft = f.tiles[4 + 2 * n];
    EXPECT_EQ(firstLeft.texture, "left_vertical.png");
    EXPECT_DOUBLE_EQ(firstLeft.x, 11);
    EXPECT_DOUBLE_EQ(firstLeft.y, 39);
    const auto& lastRight = f.tiles.back();
    EXPECT_EQ(lastRight.texture, "right_vertical.png");
    EXPECT_DOUBLE_EQ(lastRight.x, 563 - 17 - 11);
    EXPECT_DOUBLE_EQ(lastRight.y + 17, 384 - 39);
    EXPECT_EQ(f.extraX, 0);
}

TEST(zelDialogFrame, AFullScreenDialogCoversTheStageAndCentresItsPanel) {
    const auto f = zelDialogFrame::build(546, 384, true, tiles(35, 39, 17), kGameSteps, 0.5, 2);
    EXPECT_TRUE(f.tiles.empty());
    // The last two arguments are scales, so the background is divided by them to cover the stage
    // once scaled: 1024 / 0.5 = 2048 and 600 / 2 = 300. The panel is centred at its scaled size:
    // (1024 - 273) / 2 = 375.5, and (600 - 768) / 2 = -84 because it is taller than the stage.
    EXPECT_DOUBLE_EQ(f.backWidth, 2048);
    EXPECT_DOUBLE_EQ(f.backHeight, 300);
    EXPECT_DOUBLE_EQ(f.extraX, (1024 - 546 * 0.5) / 2);
    EXPECT_DOUBLE_EQ(f.extraY, (600 - 384 * 2) / 2.0);
}

} // namespace
