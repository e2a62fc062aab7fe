#pragma once
// The adventure map scene. For now it holds the statics that load, save and advance the adventure's
// progress (cMapStatus) and walk its floors (cMapProgress.cpp), and a stand-in scene that shows the map's scene file
// and leads back to the menu; the floor, its rooms and the drag are built on top of them.
#include "src/common/cState.h"
#include "src/scenes/menus/cStubScene.h"

#include <cstdint>
#include <string>

class cMap : public cStubScene {
public:
    cMap() : cStubScene({"cMap", &cSceneData::mapXML, cState::MENU, {{"btnClose", cState::MENU}}, true, true, ""}) {}
    // The ad bar stays with the map while a kept map waits.
    void preserveDestroy() override { hideAdBar(); }
    void preserveRestore() override { showAdBar(); }

    // ---- Progress statics: the saved record and the rules that advance it ----

    static const std::string mapSharedObjectString; // "map_progress", the local store of the record
    static bool bPassedLevel;        // a room was passed since the map last set up: it pans to the frontier
    static std::int32_t unlockMapId; // the Layouts level that the room being played unlocks at the frontier

    // Reads the record from its store. A reset, or a store without a record of version 1, gives a fresh
    // record (the position kept) that is saved at once. A record of version 1 that the game cannot have
    // written (a value of the wrong kind or out of range) is kept aside as a file of its own, one log line
    // names it, and the player starts from a fresh record.
    static void loadMapData(bool bReset = false);
    // Writes the whole record and puts it on disk.
    static void saveMapData();
    // Passes the room being played when it is the frontier of its floor (and saves); false for a replay.
    static bool passedLevel();
    // Moves the progress as if `level` rooms had been passed from the very start (a coupon's map level)
    // and saves it once at the end. Only a level from 0 to totalRoomCount() is taken: for any other the
    // answer is false and nothing changes.
    static bool forceLevelLocation(std::int32_t level);

    // The number of rooms of a floor: the non-zero cells of its grid (0 when it has no grid).
    static int roomCount(std::int32_t pyramid, std::int32_t floor);
    // The rooms of every floor of the adventure.
    static int totalRoomCount();

    // ---- Walking the floors ----

    static constexpr int PYRAMIDS = 2;
    static constexpr int FLOORS = 4;

    // Where the stairs up led.
    enum class Climb {
        Floor,       // the floor above, on the same pyramid
        NextPyramid, // floor 1 of the next pyramid: the map congratulates before it shows it
        Complete,    // the last stairs of the last pyramid: the adventure is complete
    };
    // The stairs up: one floor up, after the last floor the next pyramid at floor 1, room 1. Saved.
    static Climb climbStairs();
    // The stairs down: one floor down, at that floor's frontier. Saved.
    static void descendStairs();
    // A floor above the first entered while its frontier is still 1: room 1 is the way down and counts as
    // passed, so the frontier and the room played become 2.
    static void enterFloor();
};
