#pragma once
// Where the rooms of a floor lie on the map: the floor's grid (rows of 9 cells, 0 an empty cell, n room n)
// read the way the map reads it, each room's spot and the hallway between one room and the next, the
// room buttons by room type.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cMapGrid {
public:
    static constexpr int COLUMNS = 9;
    static constexpr double CELL = 188;       // from one room to the next, across and down
    static constexpr double FIRST_X = 281;    // the centre of the first column, from the map's left edge
    static constexpr double FIRST_Y = 283;    // the centre of the first row, from the map's top edge
    static constexpr double MAP_WIDTH = 2280; // the map picture "blank_map"
    static constexpr double MAP_HEIGHT = 2092;
    static constexpr double SCREEN_CENTRE_X = 512; // the middle of the screen, where a room is centred
    static constexpr double SCREEN_CENTRE_Y = 300;

    // The cells of a grid text: blanks dropped, split at commas, each cell's whole part (a cell that is
    // no number is 0). An empty text has no cells.
    static std::vector<std::int32_t> readCells(std::string_view grid);
    // The rooms of a grid: its non-zero cells.
    static int roomCount(const std::vector<std::int32_t>& cells);
    // The cells of a floor of the adventure data (none when it has no grid).
    static std::vector<std::int32_t> floorCells(std::int32_t pyramid, std::int32_t floor);

    struct RoomSpot {
        int room = 0;
        int row = 0;
        int column = 0;
        double x = 0; // on the map sprite, whose origin is the middle of the map picture
        double y = 0;
    };
    struct Hallway {
        int toRoom = 0; // the hallway leads from room toRoom - 1 to room toRoom
        double x = 0;   // halfway between the two rooms, on the map sprite
        double y = 0;
        double rotation = 0; // degrees: the direction from the earlier room to the later one
    };
    struct Floor {
        int totalRooms = 0;
        std::vector<RoomSpot> rooms;   // rooms 1 to totalRooms that the grid holds, in order
        std::vector<Hallway> hallways; // between each room and the one before it, where both are there
    };
    // Rooms 1 to N (N the non-zero cells), each at the first cell that holds its number, on a map picture
    // of the given size. A number that no cell holds has no spot and no hallway to or from it.
    static Floor place(const std::vector<std::int32_t>& cells, double mapWidth = MAP_WIDTH,
                       double mapHeight = MAP_HEIGHT);

    // The top-left corner of a room's button of the given size: centred on the room's whole position.
    static double buttonCorner(double roomCoordinate, double buttonSize);

    struct Button {
        std::string texture; // the same for the up, over and down looks
        double scale = 0.75;
    };
    // The button of a room type: the type followed by "_button" ("stairs_up" and "stairs_down" for the
    // stairs), at 0.75, but the collect and gate buttons at 1. An action room's button shows the creature
    // its round has in that pyramid: a spider ("action_button"), or a beetle ("action_beetle_button").
    static Button buttonFor(std::string_view type, std::int32_t pyramid = 1);
    // The level name the pre-play screen shows for a room type: its first letter in upper case.
    static std::string levelName(std::string_view type);
    // A room's button shows once the floor's frontier has passed it; the frontier's own is revealed by the
    // map after it sets up.
    static bool buttonShown(int room, std::int32_t frontier) { return frontier > room; }
};
