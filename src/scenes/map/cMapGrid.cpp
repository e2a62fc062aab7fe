/*
 * Turns a floor's grid text into positions and button looks for the map. Text is split into
 * whole-number cells, and the place of a cell in that list gives its row and column, so an empty
 * cell still has to be written. Rooms are then looked up by number in ascending order, and each
 * hallway is derived from two consecutive spots. The button helpers work from a room's type and
 * keep no state.
 */
#include "src/scenes/map/cMapGrid.h"

#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/scenes/map/cAttackRound.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

std::vector<std::int32_t> cMapGrid::readCells(std::string_view grid) {
    std::vector<std::int32_t> cells;
    std::string cell;
    // Tells a blank text, which gives no cells, from one with content. The last cell has no comma
    // after it and is closed after the loop, so "3,4" gives two cells and "3,4," gives three.
    bool any = false;
    auto endCell = [&] {
        cells.push_back(cNumbers::truncSaturate(cNumbers::toNumber(cell)));
        cell.clear();
    };
    for (const char c : grid) {
        if (c == ',') {
            endCell();
            any = true;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            cell += c;
            any = true;
        }
    }
    if (any) {
        endCell();
    }
    return cells;
}

int cMapGrid::roomCount(const std::vector<std::int32_t>& cells) {
    int count = 0;
    for (const std::int32_t cell : cells) {
        count += cell != 0 ? 1 : 0;
    }
    return count;
}

std::vector<std::int32_t> cMapGrid::floorCells(std::int32_t pyramid, std::int32_t floor) {
    return readCells(
        Settings::getInstance().getPyramidFloorData(std::to_string(pyramid), std::to_string(floor), "grid"));
}

cMapGrid::Floor cMapGrid::place(const std::vector<std::int32_t>& cells, double mapWidth, double mapHeight) {
    Floor out;
    out.totalRooms = roomCount(cells);
    std::optional<RoomSpot> previous;
    for (int n = 1; n <= out.totalRooms; ++n) {
        std::optional<RoomSpot> spot;
        // The first match in reading order wins, so a duplicate number still counts towards
        // totalRooms but gets no spot. Index 10 is row 1, column 1; on the default map that is x =
        // 188 + 281 - 1140 = -671 and y = 188 + 283 - 1046 = -575.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == n) {
                const int index = static_cast<int>(i);
                RoomSpot s;
                s.room = n;
                s.row = index / COLUMNS;
                s.column = index - COLUMNS * s.row;
                s.x = CELL * s.column + FIRST_X - mapWidth / 2;
                s.y = CELL * s.row + FIRST_Y - mapHeight / 2;
                spot = s;
                break;
            }
        }
        // Forgetting the previous room keeps a hallway from bridging the gap. With cells 1 and 3
        // alone, totalRooms is 2: room 1 is placed, 2 is missing and 3 is never looked for.
        if (!spot) {
            previous.reset();
            continue;
        }
        if (previous && previous->room == n - 1) {
            Hallway h;
            h.toRoom = n;
            h.x = (previous->x + spot->x) / 2;
            h.y = (previous->y + spot->y) / 2;
            // Rows grow downwards with y, so a next room to the right gives 0 degrees, one below
            // 90 and one to the left 180.
            h.rotation = std::atan2(spot->y - previous->y, spot->x - previous->x) * 180 / std::numbers::pi;
            out.hallways.push_back(h);
        }
        out.rooms.push_back(*spot);
        previous = spot;
    }
    return out;
}

double cMapGrid::buttonCorner(double roomCoordinate, double buttonSize) {
    // Only the room's coordinate is cut, towards zero, before half the size comes off: -671 with a
    // size of 75 gives -708.5.
    return std::trunc(roomCoordinate) - buttonSize / 2;
}

cMapGrid::Button cMapGrid::buttonFor(std::string_view type, std::int32_t pyramid) {
    // Tested first, because an action room with any other linkage falls through to the general
    // rule and becomes "action_button" at 0.75.
    if (type == "action" && cAttackRound::linkage(pyramid) == "beetle") {
        return {"action_beetle_button", 0.75};
    }
    if (type == "stairsup") {
        return {"stairs_up", 0.75};
    }
    if (type == "stairsdown") {
        return {"stairs_down", 0.75};
    }
    const double scale = type == "collect" || type == "gate" ? 1 : 0.75;
    return {std::string(type) + "_button", scale};
}

std::string cMapGrid::levelName(std::string_view type) {
    std::string name(type);
    if (!name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}
