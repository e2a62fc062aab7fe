#pragma once
// The map picture "blank_map" under the rooms of a floor: 2280 x 2092 units, far more than an atlas page, so
// it is laid of pieces on a layer of that name (the one child of the map that clearing a floor keeps): the
// two floor tiles in a checker, then the decorations (pillars, braziers, urns, sand, glyphs) where no room
// of any floor lies. The art's notes (assets/art/README.md) draw the same table.
#include <memory>
#include <span>
#include <string_view>

class zelSprite;

class cMapPicture {
public:
    static constexpr const char* NAME = "blank_map";
    // The tiles "map_tile_0" and "map_tile_1": 9 x 9 of 256 x 256 from (-1152, -1152), which overhang the
    // map (-1140 to 1140 across, -1046 to 1046 down) where the screen never shows it.
    static constexpr int TILE_COLUMNS = 9;
    static constexpr int TILE_ROWS = 9;
    static constexpr double TILE_LEFT = -1152;
    static constexpr double TILE_TOP = -1152;
    static constexpr double TILE_STEP = 256;

    struct Decoration {
        std::string_view picture;
        double x; // its centre on the map sprite
        double y;
    };
    static std::span<const Decoration> decorations();

    // The layer, its origin the middle of the map.
    static std::shared_ptr<zelSprite> build();
};
