#pragma once
// Where the frame of a dialog puts its background and its tiles. Kept apart from the display so that
// the size rule (panels grow to whole edge tiles) can be checked against any set of tile sizes.
#include <string>
#include <vector>

struct zelDialogFrame {
    struct TileSizes {
        double cornerWidth = 0, cornerHeight = 0; // "corner_top_left.png"
        double topRightWidth = 0, bottomRightWidth = 0, bottomRightHeight = 0, bottomLeftHeight = 0;
        double topWidth = 0;    // "top_horizontal.png": also the step of the rounding
        double bottomWidth = 0; // "bottom_horizontal.png"
        double bottomHeight = 0;
        double leftHeight = 0; // "left_vertical.png"
        double rightWidth = 0; // "right_vertical.png"
        double rightHeight = 0;
    };
    struct Steps {
        int stepLeft = 7, stepRight = 7, stepDown = 9, stepUp = 9;
    };
    struct Tile {
        std::string texture;
        double x = 0, y = 0;
    };

    int width = 0; // after rounding up to whole edge tiles
    int height = 0;
    double backX = 0, backY = 0, backWidth = 0, backHeight = 0;
    std::vector<Tile> tiles;       // in drawing order; empty for a full-screen dialog
    double extraX = 0, extraY = 0; // what every add operation adds to its coordinates

    // A size that is not a whole number of edge tiles between the corners grows to the next one.
    static int roundToTiles(int size, double corner, double edge);

    static zelDialogFrame build(int w, int h, bool fullScreen, const TileSizes& tiles, const Steps& steps,
                                double scaleX = 1, double scaleY = 1);
};
