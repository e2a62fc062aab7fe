#pragma once
// The adventure map scene. For now it holds only the statics that load, save and advance the adventure's
// progress (cMapStatus); the scene itself (the floor, its rooms and the drag) is built on top of them.
#include <cstdint>
#include <string>

class cMap {
public:
    // ---- Progress statics: the saved record and the rules that advance it ----

    static const std::string mapSharedObjectString; // "map_progress", the local store of the record
    static bool bPassedLevel;        // a room was passed since the map last set up: it pans to the frontier
    static std::int32_t unlockMapId; // the Layouts level that the room being played unlocks at the frontier

    // Reads the record from its store. A reset, or a store without a readable record of version 1, gives
    // a fresh record (the position kept) that is saved at once.
    static void loadMapData(bool bReset = false);
    // Writes the whole record and puts it on disk.
    static void saveMapData();
    // Passes the room being played when it is the frontier of its floor (and saves); false for a replay.
    static bool passedLevel();
    // Moves the progress as if `level` rooms had been passed from the very start (a coupon's map level).
    static void forceLevelLocation(std::int32_t level);

    // The number of rooms of a floor: the non-zero cells of its grid (0 when it has no grid).
    static int roomCount(std::int32_t pyramid, std::int32_t floor);
};
