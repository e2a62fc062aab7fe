// The floor's grid as the map reads it and where its rooms, hallways and buttons go.
#include "src/scenes/map/cMapGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(MapGrid, CellsReadAsTheMapReadsThem) {
    struct Case {
        const char* grid;
        std::vector<std::int32_t> cells;
        int rooms;
    };
    const Case cases[] = {
        {"", {}, 0},
        {"   \n ", {}, 0},
        {"1,2,3", {1, 2, 3}, 3},
        {" 1, 0 ,\n\t2 ,0", {1, 0, 2, 0}, 2},
        {"1,,2", {1, 0, 2}, 2},        // an empty cell between commas
        {"1,x,2", {1, 0, 2}, 2},       // a cell that is no number is empty
        {"1.9,2e0,-3", {1, 2, -3}, 3}, // whole parts; a negative number is still a room cell
        {"1,2,", {1, 2, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const std::vector<std::int32_t> cells = cMapGrid::readCells(c.grid);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(cMapGrid::roomCount(cells), c.rooms);
    }
}

// Rooms sit 188 apart from (281, 283) at the map's top-left corner, in rows of 9; the map sprite's origin is
// the middle of the map picture.
TEST(MapGrid, RoomsAndHallwaysFollowThePath) {
    // Room 1 at row 0 column 7, room 2 below it, room 3 to the left of room 2, room 4 two rows further down
    // in the first column (no neighbour: the hallway still joins them, halfway).
    std::vector<std::int32_t> cells(27, 0);
    cells[7] = 1;
    cells[16] = 2;
    cells[15] = 3;
    cells[18] = 4;
    const cMapGrid::Floor floor = cMapGrid::place(cells, 2000, 1000);
    ASSERT_EQ(floor.totalRooms, 4);
    ASSERT_EQ(floor.rooms.size(), 4U);
    struct Spot {
        int row, column;
        double x, y;
    };
    const Spot spots[] = {{0, 7, 188 * 7 + 281 - 1000, 283 - 500},
                          {1, 7, 188 * 7 + 281 - 1000, 188 + 283 - 500},
                          {1, 6, 188 * 6 + 281 - 1000, 188 + 283 - 500},
                          {2, 0, 281 - 1000, 2 * 188 + 283 - 500}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(floor.rooms[static_cast<std::size_t>(n)].room, n + 1);
        EXPECT_EQ(floor.rooms[static_cast<std::size_t>(n)].row, spots[n].row);
        EXPECT_EQ(floor.rooms[static_cast<std::size_t>(n)].column, spots[n].column);
        EXPECT_DOUBLE_EQ(floor.rooms[static_cast<std::size_t>(n)].x, spots[n].x);
        EXPECT_DOUBLE_EQ(floor.rooms[static_cast<std::size_t>(n)].y, spots[n].y);
    }
    ASSERT_EQ(floor.hallways.size(), 3U);
    const double down = 90, left = 180;
    const double toRoom4 = std::atan2(188.0, -6 * 188.0) * 180 / 3.141592653589793;
    const double rotations[] = {down, left, toRoom4};
    for (int h = 0; h < 3; ++h) {
        SCOPED_TRACE(h);
        const cMapGrid::Hallway& hall = floor.hallways[static_cast<std::size_t>(h)];
        const cMapGrid::RoomSpot& a = floor.rooms[static_cast<std::size_t>(h)];
        const cMapGrid::RoomSpot& b = floor.rooms[static_cast<std::size_t>(h + 1)];
        EXPECT_EQ(hall.toRoom, h + 2);
        EXPECT_DOUBLE_EQ(hall.x, (a.x + b.x) / 2);
        EXPECT_DOUBLE_EQ(hall.y, (a.y + b.y) / 2);
        EXPECT_NEAR(hall.rotation, rotations[h], 1e-9);
    }
    // The picture of the shipped map.
    const cMapGrid::Floor shipped = cMapGrid::place({1});
    EXPECT_DOUBLE_EQ(shipped.rooms[0].x, 281 - 1140);
    EXPECT_DOUBLE_EQ(shipped.rooms[0].y, 283 - 1046);
}

// A number twice is placed at its first cell; a number no cell holds has no spot and breaks the path.
TEST(MapGrid, MissingOrRepeatedRoomsAreSkipped) {
    const cMapGrid::Floor twice = cMapGrid::place({1, 2, 2, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(twice.totalRooms, 3);
    ASSERT_EQ(twice.rooms.size(), 2U);
    EXPECT_EQ(twice.rooms[1].column, 1);
    EXPECT_EQ(twice.hallways.size(), 1U);

    const cMapGrid::Floor gap = cMapGrid::place({1, 3, 4, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(gap.rooms.size(), 2U); // rooms 1 to 3: room 2 is missing, room 3 is there
    EXPECT_EQ(gap.rooms[1].room, 3);
    EXPECT_TRUE(gap.hallways.empty());

    const cMapGrid::Floor gapLater = cMapGrid::place({1, 2, 4, 5, 0, 0, 0, 0, 0});
    ASSERT_EQ(gapLater.rooms.size(), 3U); // 1, 2 and 4; no hallway into 4
    ASSERT_EQ(gapLater.hallways.size(), 1U);
    EXPECT_EQ(gapLater.hallways[0].toRoom, 2);

    EXPECT_TRUE(cMapGrid::place({}).rooms.empty());
}

TEST(MapGrid, ButtonsByRoomType) {
    struct Case {
        const char* type;
        const char* texture;
        double scale;
        const char* levelName;
    };
    const Case cases[] = {
        {"standard", "standard_button", 0.75, "Standard"},
        {"speed", "speed_button", 0.75, "Speed"},
        {"action", "action_button", 0.75, "Action"},
        {"monte", "monte_button", 0.75, "Monte"},
        {"preset", "preset_button", 0.75, "Preset"},
        {"collect", "collect_button", 1, "Collect"},
        {"gate", "gate_button", 1, "Gate"},
        {"stairsup", "stairs_up", 0.75, "Stairsup"},
        {"stairsdown", "stairs_down", 0.75, "Stairsdown"},
        {"0", "0_button", 0.75, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const cMapGrid::Button b = cMapGrid::buttonFor(c.type);
        EXPECT_EQ(b.texture, c.texture);
        EXPECT_DOUBLE_EQ(b.scale, c.scale);
        EXPECT_EQ(cMapGrid::levelName(c.type), c.levelName);
        // Pyramid 2's action rooms hold beetles, and their button shows one; every other button is the same
        // in both pyramids.
        const cMapGrid::Button second = cMapGrid::buttonFor(c.type, 2);
        EXPECT_EQ(second.texture, std::string_view(c.type) == "action" ? "action_beetle_button" : c.texture);
        EXPECT_DOUBLE_EQ(second.scale, c.scale);
    }
    EXPECT_EQ(cMapGrid::levelName(""), "");
    // Centred on the room's whole position.
    EXPECT_DOUBLE_EQ(cMapGrid::buttonCorner(-859.0, 90), -904);
    EXPECT_DOUBLE_EQ(cMapGrid::buttonCorner(100.75, 61), 69.5);
    EXPECT_DOUBLE_EQ(cMapGrid::buttonCorner(-10.5, 20), -20); // the whole part toward zero
    // Passed rooms show their buttons; the frontier and the rooms past it do not until revealed.
    EXPECT_TRUE(cMapGrid::buttonShown(3, 4));
    EXPECT_FALSE(cMapGrid::buttonShown(4, 4));
    EXPECT_FALSE(cMapGrid::buttonShown(5, 4));
}

} // namespace
