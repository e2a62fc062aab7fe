#pragma once
// The adventure map: one floor of the current pyramid as a path of rooms joined by hallways, on a map picture
// that the player drags and flings. The frontier room's button fades in with a glow; after a room was passed
// the map pans from it to the new frontier first. A room's button starts its round through the pre-play
// screen, opens the puzzle gate or takes the stairs; the map is kept while a round or the gate runs and sets
// itself up again from the saved progress when it comes back.
//
// The class also holds the statics that load, save and advance the adventure's progress (cMapStatus) and
// walk its floors (cMapProgress.cpp); the scene is in cMap.cpp.
#include "src/common/cStandardScene.h"
#include "src/scenes/map/cMapScroll.h"

#include <cstdint>
#include <memory>
#include <string>

class zelButton;
class zelSprite;

class cMap : public cStandardScene {
public:
    cMap();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void update(double dt) override;
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    // The ad bar stays with the map while a kept map waits.
    void preserveDestroy() override;
    void preserveRestore() override;
    // After the game was in the background: a drag whose release was never seen ends there.
    void engineResumed() override;
    bool playsMenuMusic() const override { return true; }

    // The floor of the current position: its rooms, then the pan to the new frontier after a pass or else
    // the frontier in the middle of the screen.
    void setupPyramid();
    void createRooms();
    // Every room, hallway, button and glow of the floor off the map; the map picture stays.
    void clearPyramid();
    // The map at once where room r lies in the middle of the screen (within the clamp), and its button shown.
    void moveToRoom(int r);
    // From the room just passed to the new frontier in 0.75 s; the frontier's button shows when it ends.
    void moveToNextRoom();
    // A hidden room button fades in (0.5 s) with "reveal_map_level" and becomes the one that glows.
    void fadeInRoomButton(int n);
    // The next pyramid's message closed (its button or Back): pyramid 2's first floor.
    void continueToNextPyramid(const std::string& identifier = "");

    std::shared_ptr<zelSprite> sprMap; // the map; its origin is the middle of the map picture
    int totalRooms = 0;
    std::shared_ptr<zelButton> currentButton; // the button revealed last: it glows
    cMapScroll scroll;                        // the drag, the fling and the scroll position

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

private:
    void onMapTouch(platform::Event& event);
    std::shared_ptr<zelButton> roomButton(int n) const;
    void showMessage(const std::string& header, const std::string& body,
                     void (cMap::*onClose)(const std::string&) = &cMap::closeMessage);
    void closeMessage(const std::string& identifier);
    void stopMapTweens();

    platform::ListenerId touchListener_ = 0;
    bool bNextPyramidMessage_ = false; // the next pyramid's message is open
};
