#pragma once
// Where the player stands in the adventure: pyramid, floor and room, the frontier of every floor and the
// Layouts levels unlocked on the map or bought in the Layouts chooser. Statics only; cMap loads, saves
// and advances it.
#include <array>
#include <cstdint>
#include <vector>

class cMapStatus {
public:
    cMapStatus() = delete;

    static constexpr int PYRAMID_SLOTS = 100;
    static constexpr int FLOOR_SLOTS = 8;
    using FloorRow = std::array<std::int32_t, FLOOR_SLOTS>;
    using Frontiers = std::array<FloorRow, PYRAMID_SLOTS>;

    static std::int32_t currentPyramid; // 1 or 2; 3 once the last pyramid has been left
    static std::int32_t currentFloor;   // 1 to 4
    static std::int32_t currentRoom;    // the room being played
    // Entry [p - 1][f - 1]: the next room to play on floor f of pyramid p; every smaller room is passed.
    static Frontiers mapProgress;
    static std::vector<std::int32_t> completedPresets; // mapids of the unlocked Layouts levels
    static double version;

    // The frontier of the current floor. A position outside the table (no such pyramid or floor) has no
    // frontier: room() answers 0 and setRoom() changes nothing. Neither ever throws.
    static std::int32_t room();
    static void setRoom(std::int32_t value);
    // The position names a slot of the frontier table.
    static bool onTable();

    // The last stairs of the last pyramid have been climbed.
    static bool isComplete();

    // All frontiers 1 and nothing unlocked; the position is left alone.
    static void freshProgress();
};
