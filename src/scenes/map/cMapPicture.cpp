/*
 * Builds the map's background as a single sprite made of many images. A checker of floor tiles
 * goes in first and a fixed table of decorations follows, each placed by its centre. Everything is
 * laid out around the sprite's origin, the coordinates that room spots use too, so the table
 * depends on the grid's measures.
 */
#include "src/scenes/map/cMapPicture.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/textures/zelTexture.h"

#include <array>
#include <string>

// The table has static storage, so the returned span stays valid after the call. The small pieces
// follow from the room grid: the first column's centre is 281 - 1140 = -859, and half a cell of 94
// further is -765; for rows, 283 - 1046 + 94 = -669. A change to the cell size or the first centre
// in cMapGrid therefore means moving these entries as well.
std::span<const cMapPicture::Decoration> cMapPicture::decorations() {
    // Pillars down both margins, a frieze along the top, small pieces where four cells of the room grid
    // meet (x = -765 + 188 a, y = -669 + 188 b, where rooms and hallways cover no more than their rims) and
    // larger ones below the seventh row, which no floor uses.
    static constexpr std::array<Decoration, 46> kTable{{
        {"map_deco_pillar", -1050, -850}, {"map_deco_pillar", -1050, -470}, {"map_deco_pillar", -1050, -90},
        {"map_deco_pillar", -1050, 290},  {"map_deco_pillar", -1050, 670},  {"map_deco_pillar", 1050, -850},
        {"map_deco_pillar", 1050, -470},  {"map_deco_pillar", 1050, -90},   {"map_deco_pillar", 1050, 290},
        {"map_deco_pillar", 1050, 670},   {"map_deco_sand", -860, -965},    {"map_deco_glyphs", -560, -955},
        {"map_deco_brazier", -280, -955}, {"map_deco_glyphs", 0, -955},     {"map_deco_brazier", 280, -955},
        {"map_deco_glyphs", 560, -955},   {"map_deco_sand", 860, -965},     {"map_deco_urn", -765, -669},
        {"map_deco_brazier", -577, -481}, {"map_deco_urn", -201, -481},     {"map_deco_brazier", 175, -481},
        {"map_deco_urn", 363, -669},      {"map_deco_brazier", -389, -293}, {"map_deco_urn", 551, -293},
        {"map_deco_urn", -577, -105},     {"map_deco_urn", -13, -105},      {"map_deco_brazier", 363, -105},
        {"map_deco_brazier", -765, 83},   {"map_deco_urn", 175, 83},        {"map_deco_urn", -389, 271},
        {"map_deco_brazier", -201, 271},  {"map_deco_urn", 551, 271},       {"map_deco_brazier", 363, 459},
        {"map_deco_sand", -600, 600},     {"map_deco_crack", -180, 580},    {"map_deco_sand", 640, 640},
        {"map_deco_brazier", -320, 780},  {"map_deco_mosaic", 0, 790},      {"map_deco_brazier", 320, 780},
        {"map_deco_urn", -880, 560},      {"map_deco_crack", -760, 880},    {"map_deco_glyphs", -520, 960},
        {"map_deco_sand", 60, 990},       {"map_deco_glyphs", 520, 960},    {"map_deco_crack", 800, 900},
        {"map_deco_urn", 900, 540},
    }};
    return kTable;
}

std::shared_ptr<zelSprite> cMapPicture::build() {
    auto layer = std::make_shared<zelSprite>();
    layer->setName(NAME);
    for (int j = 0; j < TILE_ROWS; ++j) {
        for (int i = 0; i < TILE_COLUMNS; ++i) {
            // The parity of column plus row alternates the two tiles both across and down: (0, 0)
            // takes "map_tile_0", while (1, 0) and (0, 1) take "map_tile_1".
            auto tile = std::make_shared<zelImage>(
                zelTexture::fromLinkageOrPlaceholder("map_tile_" + std::to_string((i + j) % 2)));
            // Tiles are placed by their top-left corner. The last column starts at -1152 + 256 * 8
            // = 896 and ends at 1152, past the map's edge at 1140.
            tile->setX(TILE_LEFT + TILE_STEP * i);
            tile->setY(TILE_TOP + TILE_STEP * j);
            layer->addChild(tile);
        }
    }
    for (const Decoration& d : decorations()) {
        auto picture = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(d.picture));
        // The table holds centres, so half the loaded picture's own size comes off: a picture 100
        // wide centred at -1050 starts at -1100. Art of another size stays centred without a
        // change to the table.
        picture->setX(d.x - picture->width() / 2);
        picture->setY(d.y - picture->height() / 2);
        layer->addChild(picture);
    }
    return layer;
}
