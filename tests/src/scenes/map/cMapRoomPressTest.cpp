// What a room's button does on the map: the levels go to the pre-play screen, a gate to the puzzle unless
// passed, a Monte room unless a higher floor has been entered, and the stairs walk the floors.
#include "src/scenes/map/cMapRoomPress.h"

#include "platform/store/LocalStore.h"
#include "src/cMapStatus.h"
#include "src/scenes/map/cMap.h"
#include "tests/support/MapFixture.h"

#include <gtest/gtest.h>

namespace {

using Action = cMapRoomPress::Action;

class MapRoomPress : public ::testing::Test, protected test_support::MapFixture {};

TEST_F(MapRoomPress, ButtonIdentifiersNameTheirRooms) {
    struct Case {
        const char* id;
        std::optional<int> room;
    };
    const Case cases[] = {
        {"btn1", 1},  {"btn26", 26}, {"btn", std::nullopt}, {"btnX", std::nullopt}, {"Room3", std::nullopt},
        {"btn2.5", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(cMapRoomPress::roomOfButton(c.id), c.room);
    }
}

// Each level type, a gate before and after its pass, and a type the map does not know; every press hands
// over the room and clears the layout to unlock.
TEST_F(MapRoomPress, RoomsByType) {
    struct Case {
        const char* second; // the type of room 2 of floor 1
        std::int32_t frontier;
        Action action;
        const char* header;
        const char* body;
        const char* levelName;
    };
    const Case cases[] = {
        {"standard", 2, Action::PrePlay, "", "", "Standard"},
        {"speed", 3, Action::PrePlay, "", "", "Speed"}, // a replay
        {"action", 2, Action::PrePlay, "", "", "Action"},
        {"preset", 2, Action::PrePlay, "", "", "Preset"},
        {"collect", 2, Action::PrePlay, "", "", "Collect"},
        {"monte", 2, Action::PrePlay, "", "", "Monte"},
        {"gate", 2, Action::PayGate, "", "", "Gate"},
        {"gate", 3, Action::Refused, "completed", "already_unlocked", "Gate"},
        {"lava", 2, Action::None, "", "", "Lava"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.second) + " at frontier " + std::to_string(c.frontier));
        useSmallMap(true, c.second);
        cMapStatus::currentFloor = 1;
        cMapStatus::setRoom(c.frontier);
        cMapStatus::currentRoom = c.frontier;
        cMap::unlockMapId = 9;
        const cMapRoomPress::Outcome out = cMapRoomPress::press(2);
        EXPECT_EQ(out.action, c.action);
        EXPECT_EQ(out.type, c.second);
        EXPECT_EQ(out.header, c.header);
        EXPECT_EQ(out.body, c.body);
        EXPECT_EQ(out.levelName, c.levelName);
        EXPECT_EQ(cMapStatus::currentRoom, 2);
        EXPECT_EQ(cMap::unlockMapId, 0);
        EXPECT_EQ(cMapStatus::room(), c.frontier); // a press passes nothing
    }
}

// A Monte room is refused once any higher floor of its pyramid has been entered (its frontier above 1);
// floors of the other pyramid and lower floors do not count.
TEST_F(MapRoomPress, MonteRoomsOfLowerFloorsAreRefused) {
    struct Case {
        const char* what;
        int pyramid, floor;
        int enteredPyramid, enteredFloor; // the floor whose frontier is 2; 0 for none
        bool refused;
    };
    const Case cases[] = {
        {"nothing entered", 1, 1, 0, 0, false},
        {"floor 2 entered", 1, 1, 1, 2, true},
        {"floor 4 entered", 1, 2, 1, 4, true},
        {"the floor itself", 1, 2, 1, 2, false},
        {"a lower floor", 1, 3, 1, 2, false},
        {"the other pyramid", 1, 1, 2, 2, false},
        {"pyramid 2, floor 3 entered", 2, 1, 2, 3, true},
        {"a slot past the last floor", 1, 4, 1, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSmallMap(true, "monte");
        cMapStatus::freshProgress();
        if (c.enteredPyramid != 0) {
            cMapStatus::mapProgress[static_cast<std::size_t>(c.enteredPyramid - 1)]
                                   [static_cast<std::size_t>(c.enteredFloor - 1)] = 2;
        }
        cMapStatus::currentPyramid = c.pyramid;
        cMapStatus::currentFloor = c.floor;
        EXPECT_EQ(cMapRoomPress::isMonteRefused(), c.refused);
        if (c.floor == 1) {
            const cMapRoomPress::Outcome out = cMapRoomPress::press(2);
            EXPECT_EQ(out.action, c.refused ? Action::Refused : Action::PrePlay);
            EXPECT_EQ(out.header, c.refused ? "wrong_floor" : "");
            EXPECT_EQ(out.body, c.refused ? "wrong_floor_monte" : "");
        }
    }
}

// The stairs, pressed from floor to floor: the first climb to a floor opens its room 2, the stairs down go
// back to the frontier below, the last floor of pyramid 1 leads to pyramid 2 with its message, the last of
// pyramid 2 to the end. Each step is saved, and no frontier of a floor 5 is ever asked for.
TEST_F(MapRoomPress, StairsWalkTheFloors) {
    useSmallMap();
    cMapStatus::setRoom(3); // floor 1 passed up to its stairs
    struct Step {
        int room;
        Action action;
        int pyramid, floor, room_;
        std::int32_t frontier;
    };
    const Step steps[] = {
        {3, Action::FloorChanged, 1, 2, 2, 2}, // up: floor 2's stairs down and room 2
        {1, Action::FloorChanged, 1, 1, 3, 3}, // down: floor 1 at its stairs up
        {3, Action::FloorChanged, 1, 2, 3, 2}, // up again: floor 2 as it was (the room is still the one
                                               // pressed; the map's set-up puts it on the frontier)
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.room);
        const cMapRoomPress::Outcome out = cMapRoomPress::press(s.room);
        EXPECT_EQ(out.action, s.action);
        EXPECT_EQ(cMapStatus::currentPyramid, s.pyramid);
        EXPECT_EQ(cMapStatus::currentFloor, s.floor);
        EXPECT_EQ(cMapStatus::currentRoom, s.room_);
        EXPECT_EQ(cMapStatus::room(), s.frontier);
    }
    for (int p = 1; p <= 2; ++p) {
        cMapStatus::currentPyramid = p;
        cMapStatus::currentFloor = 4;
        cMapStatus::setRoom(3);
        const cMapRoomPress::Outcome out = cMapRoomPress::press(3);
        SCOPED_TRACE(p);
        if (p == 1) {
            EXPECT_EQ(out.action, Action::NextPyramid);
            EXPECT_EQ(out.header, "congratulations");
            EXPECT_EQ(out.body, "pyramid_complete");
            EXPECT_FALSE(cMapStatus::isComplete());
        } else {
            EXPECT_EQ(out.action, Action::Complete);
            EXPECT_TRUE(cMapStatus::isComplete());
        }
        EXPECT_EQ(cMapStatus::currentPyramid, p + 1);
        EXPECT_EQ(cMapStatus::currentFloor, 1);
        EXPECT_EQ(cMapStatus::currentRoom, 1);
        EXPECT_EQ(cMapStatus::mapProgress[static_cast<std::size_t>(p)][4], 1); // no floor 5 was touched
        for (int q = 0; q < 100; ++q) {
            EXPECT_EQ(cMapStatus::mapProgress[static_cast<std::size_t>(q)][4], 1);
        }
        platform::LocalStore::closeAll();
        cMap::loadMapData();
        EXPECT_EQ(cMapStatus::currentPyramid, p + 1);
    }
}

} // namespace
