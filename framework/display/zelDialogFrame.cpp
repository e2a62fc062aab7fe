/*
 * Computes the geometry of a dialog frame without drawing it. build grows both sizes with
 * roundToTiles, then either centres a full-screen dialog on a 1024 by 600 stage and returns
 * without tiles, or places the background, corners and edge tiles. The rounding and the tile
 * counts share one step, the width of the top tile, in both directions.
 */
#include "framework/display/zelDialogFrame.h"

#include <cmath>

int zelDialogFrame::roundToTiles(int size, double corner, double edge) {
    if (edge <= 0) {
        return size; // no edge art: nothing to round to (and no division by zero)
    }
    // Size 100 with corners of 16 and edges of 10 leaves a span of 68; six edges cover only 60, so
    // the size becomes 7 * 10 + 32 = 102. Size 92 leaves exactly 60 and stays.
    const double span = size - 2 * corner;
    const double q = std::trunc(span / edge);
    if (q * edge == span) {
        return size;
    }
    return static_cast<int>((q + 1) * edge + 2 * corner);
}

zelDialogFrame zelDialogFrame::build(int w, int h, bool fullScreen, const TileSizes& t, const Steps& s, double scaleX,
                                     double scaleY) {
    zelDialogFrame f;
    const double e = t.topWidth;
    w = roundToTiles(w, t.cornerWidth, e);
    h = roundToTiles(h, t.cornerHeight, e);
    f.width = w;
    f.height = h;
    if (fullScreen) {
        f.backX = 0;
        f.backY = 0;
        // Dividing by the scale makes the background fill the stage once it is scaled. The extras
        // are stage units already: w 800 at scale 1 gives extraX 112.
        f.backWidth = 1024 / scaleX;
        f.backHeight = 600 / scaleY;
        f.extraX = (1024 - w * scaleX) / 2;
        f.extraY = (600 - h * scaleY) / 2;
        return f;
    }
    f.backWidth = w - 10 - s.stepRight;
    f.backHeight = h - 10 - s.stepDown;
    // Half the step on each side keeps the background centred: stepRight 7 gives x 8.5 and width w
    // - 17, which leaves 8.5 on the right.
    f.backX = 5 + s.stepRight / 2.0;
    f.backY = 5 + s.stepDown / 2.0;

    f.tiles.push_back({"corner_top_left.png", 0, 0});
    f.tiles.push_back({"corner_top_right.png", w - t.topRightWidth, 0});
    f.tiles.push_back({"corner_bottom_right.png", w - t.bottomRightWidth, h - t.bottomRightHeight});
    f.tiles.push_back({"corner_bottom_left.png", 0, h - t.bottomLeftHeight});
    if (e <= 0) {
        return f;
    }
    const int n = static_cast<int>(std::trunc((w - 2 * t.cornerWidth) / e));
    for (int i = 0; i < n; ++i) {
        f.tiles.push_back({"top_horizontal.png", t.cornerWidth + i * t.topWidth, static_cast<double>(s.stepDown)});
    }
    for (int i = 0; i < n; ++i) {
        f.tiles.push_back({"bottom_horizontal.png", t.cornerWidth + i * t.bottomWidth, h - t.bottomHeight - s.stepUp});
    }
    const int m = static_cast<int>(std::trunc((h - 2 * t.cornerHeight) / e));
    for (int i = 0; i < m; ++i) {
        f.tiles.push_back({"left_vertical.png", static_cast<double>(s.stepRight), t.cornerHeight + i * t.leftHeight});
    }
    for (int i = 0; i < m; ++i) {
        f.tiles.push_back({"right_vertical.png", w - t.rightWidth - s.stepLeft, t.cornerHeight + i * t.rightHeight});
    }
    return f;
}
