// The map picture the scene lays under every floor: the tiles cover the whole map in their checker, and its
// decorations are the ones the art's notes draw (assets/art/README.md), each at its point.
#include "src/scenes/map/cMapPicture.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "src/scenes/map/cMapGrid.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

// Both tests build the layer and read it back by child index, so they depend on one child order:
// the tiles row by row, then the decorations in table order. The first checks the grid's extent
// and each tile's place and width. The second turns the notes and the code's table into the same
// text form, compares them, then checks the built pictures. Each loads the art before building.
TEST(MapPicture, TheTilesCoverTheMapInTheirChecker) {
    loadGameArt();
    const auto layer = cMapPicture::build();
    EXPECT_EQ(layer->name(), "blank_map");
    const int tiles = cMapPicture::TILE_COLUMNS * cMapPicture::TILE_ROWS;
    // Fatal on a mismatch, because the lookups below index by this count.
    ASSERT_EQ(layer->numChildren(), tiles + static_cast<int>(cMapPicture::decorations().size()));
    // The map is centred on the origin, so the grid must reach half its size on each side;
    // overshooting is allowed.
    EXPECT_LE(cMapPicture::TILE_LEFT, -cMapGrid::MAP_WIDTH / 2);
    EXPECT_LE(cMapPicture::TILE_TOP, -cMapGrid::MAP_HEIGHT / 2);
    EXPECT_GE(cMapPicture::TILE_LEFT + cMapPicture::TILE_STEP * cMapPicture::TILE_COLUMNS, cMapGrid::MAP_WIDTH / 2);
    EXPECT_GE(cMapPicture::TILE_TOP + cMapPicture::TILE_STEP * cMapPicture::TILE_ROWS, cMapGrid::MAP_HEIGHT / 2);
    for (int j = 0; j < cMapPicture::TILE_ROWS; ++j) {
        for (int i = 0; i < cMapPicture::TILE_COLUMNS; ++i) {
            auto tile = std::dynamic_pointer_cast<zelImage>(layer->getChildAt(j * cMapPicture::TILE_COLUMNS + i));
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->x(), cMapPicture::TILE_LEFT + cMapPicture::TILE_STEP * i);
            EXPECT_EQ(tile->y(), cMapPicture::TILE_TOP + cMapPicture::TILE_STEP * j);
            EXPECT_EQ(tile->width(), cMapPicture::TILE_STEP);
        }
    }
}

TEST(MapPicture, ItsDecorationsAreTheArtNotesTable) {
    std::ifstream in(std::string(ZENDRAL_SOURCE_DIR) + "/assets/art/README.md");
    // Only rows of exactly three cells with whole-number coordinates match, which skips headings
    // and separator rows.
    const std::regex row(R"(^\|\s*(map_deco_[a-z_]+)\s*\|\s*(-?[0-9]+)\s*\|\s*(-?[0-9]+)\s*\|\s*$)");
    std::vector<std::string> notes;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            notes.push_back(m[1].str() + " " + m[2].str() + " " + m[3].str());
        }
    }
    std::vector<std::string> code;
    for (const auto& d : cMapPicture::decorations()) {
        code.push_back(std::string(d.picture) + " " + std::to_string(static_cast<int>(d.x)) + " " +
                       std::to_string(static_cast<int>(d.y)));
    }
    // Without this floor, an unreadable notes file and an empty table would compare equal.
    EXPECT_GE(notes.size(), 20u);
    // Order and duplicates count too.
    EXPECT_EQ(code, notes);
    // Each centred on its point.
    loadGameArt();
    const auto layer = cMapPicture::build();
    const int first = cMapPicture::TILE_COLUMNS * cMapPicture::TILE_ROWS;
    for (std::size_t k = 0; k < cMapPicture::decorations().size(); ++k) {
        const auto& d = cMapPicture::decorations()[k];
        auto picture = std::dynamic_pointer_cast<zelImage>(layer->getChildAt(first + static_cast<int>(k)));
        ASSERT_TRUE(picture);
        // A picture 40 wide with its left edge at 100 is centred on 120.
        EXPECT_EQ(picture->x() + picture->width() / 2, d.x) << d.picture;
        EXPECT_EQ(picture->y() + picture->height() / 2, d.y) << d.picture;
    }
}

} // namespace
