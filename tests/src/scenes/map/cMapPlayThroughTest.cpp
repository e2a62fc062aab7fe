// The whole adventure as the game ships it, played through the progress statics: every room passed in
// order at its frontier (gates paid, the layouts of the layout rooms unlocked), the stairs taken up (and
// once down and up again), from the first room of pyramid 1 to the last stairs of pyramid 2. After each
// step the frontier table and the saved record are what the player has done.
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cGatePuzzle.h"
#include "src/scenes/map/cGateVisit.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapRoomPress.h"
#include "tests/support/MapFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

using Action = cMapRoomPress::Action;
using Value = platform::LocalStore::Value;

class MapPlayThrough : public ::testing::Test, protected test_support::MapFixture {
protected:
    Value onDisk() const {
        std::ifstream in(dir.path() / "map_progress.json");
        return Value::parse(in);
    }
    // The table and the position, in memory and on disk, are the expected ones.
    void checkProgress(const cMapStatus::Frontiers& expected) const {
        EXPECT_EQ(cMapStatus::mapProgress, expected);
        const Value stored = onDisk();
        EXPECT_EQ(stored["currentPyramid"], cMapStatus::currentPyramid);
        EXPECT_EQ(stored["currentFloor"], cMapStatus::currentFloor);
        EXPECT_EQ(stored["currentRoom"], cMapStatus::currentRoom);
        for (std::size_t p = 0; p < 2; ++p) {
            EXPECT_EQ(stored["mapProgress"][p], Value(expected[p])) << "pyramid " << p + 1;
        }
        EXPECT_EQ(stored["completedPresets"], Value(cMapStatus::completedPresets));
    }
    static std::string location(int room, const char* property) {
        return Settings::getInstance().getPyramidLocationData(std::to_string(cMapStatus::currentPyramid),
                                                              std::to_string(cMapStatus::currentFloor),
                                                              std::to_string(room), property);
    }
};

TEST_F(MapPlayThrough, EveryRoomInOrderToTheEnd) {
    cMap::loadMapData();
    cMain::coins = 1000000;
    cMain::diamonds = 10000;
    cMapStatus::Frontiers expected = cMapStatus::mapProgress;
    std::set<int> unlocked;
    int presses = 0;
    bool wentDown = false;
    int pyramidsDone = 0;
    while (!cMapStatus::isComplete()) {
        ASSERT_LT(presses, cMap::totalRoomCount()) << "the walk does not end";
        const int p = cMapStatus::currentPyramid;
        const int f = cMapStatus::currentFloor;
        const int room = cMapStatus::room();
        std::int32_t& frontier = expected[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(f - 1)];
        SCOPED_TRACE(std::to_string(p) + "_" + std::to_string(f) + "_" + std::to_string(room));
        ASSERT_EQ(room, frontier);
        ASSERT_LE(room, cMap::roomCount(p, f));
        const std::string type = location(room, "type");
        const std::int32_t coins = cMain::coins;
        const std::int32_t diamonds = cMain::diamonds;
        const cMapRoomPress::Outcome out = cMapRoomPress::press(room);
        ++presses;
        switch (out.action) {
        case Action::PrePlay: {
            // The round's set-up names the layout it unlocks; it is won.
            if (type == "action" || type == "preset" || type == "collect") {
                cMap::unlockMapId = std::stoi(location(room, "mapid"));
                unlocked.insert(cMap::unlockMapId);
            }
            ASSERT_TRUE(cMap::passedLevel());
            frontier = room + 1;
            EXPECT_EQ(cMapStatus::currentRoom, room + 1);
            EXPECT_TRUE(cMap::bPassedLevel);
            // Winning it again (a replay) changes nothing.
            cMapRoomPress::press(room);
            EXPECT_FALSE(cMap::passedLevel());
            cMapStatus::currentRoom = room + 1;
            break;
        }
        case Action::PayGate: {
            const cGatePuzzle puzzle(cGatePuzzle::forRoom(p, f, room));
            cGateVisit visit(cGatePuzzle::forRoom(p, f, room).cost, puzzle.diamondsNeeded());
            ASSERT_TRUE(visit.payAndPass());
            EXPECT_FALSE(visit.payAndPass());
            EXPECT_EQ(cMain::coins, coins - visit.coinsNeeded());
            EXPECT_EQ(cMain::diamonds, diamonds - puzzle.diamondsNeeded());
            frontier = room + 1;
            // A passed gate cannot be entered again.
            EXPECT_EQ(cMapRoomPress::press(room).action, Action::Refused);
            cMapStatus::currentRoom = room + 1;
            break;
        }
        case Action::FloorChanged: {
            ASSERT_EQ(type, "stairsup");
            ASSERT_EQ(cMapStatus::currentFloor, f + 1);
            std::int32_t& above = expected[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(f)];
            EXPECT_EQ(above, 1); // a first visit
            above = 2;
            EXPECT_EQ(cMapStatus::currentRoom, 2);
            if (!wentDown) {
                // Down the stairs to the floor below, at its stairs up, and up again to the same place.
                wentDown = true;
                checkProgress(expected);
                EXPECT_EQ(cMapRoomPress::press(1).action, Action::FloorChanged);
                EXPECT_EQ(cMapStatus::currentFloor, f);
                EXPECT_EQ(cMapStatus::currentRoom, room);
                checkProgress(expected);
                EXPECT_EQ(cMapRoomPress::press(room).action, Action::FloorChanged);
                EXPECT_EQ(cMapStatus::currentFloor, f + 1);
                EXPECT_EQ(cMapStatus::room(), 2);
            }
            break;
        }
        case Action::NextPyramid:
        case Action::Complete:
            ASSERT_EQ(type, "stairsup");
            ASSERT_EQ(f, cMap::FLOORS);
            ++pyramidsDone;
            EXPECT_EQ(cMapStatus::currentPyramid, p + 1);
            EXPECT_EQ(cMapStatus::currentFloor, 1);
            EXPECT_EQ(cMapStatus::currentRoom, 1);
            EXPECT_EQ(out.action == Action::Complete, p == cMap::PYRAMIDS);
            break;
        case Action::Refused:
        case Action::None:
            FAIL() << "room " << room << " (" << type << ") cannot be played";
        }
        checkProgress(expected);
    }
    EXPECT_EQ(pyramidsDone, 2);
    EXPECT_EQ(cMapStatus::currentPyramid, 3);
    // Every room was pressed once but the stairs down of the floors above the first.
    EXPECT_EQ(presses, cMap::totalRoomCount() - 2 * (cMap::FLOORS - 1));
    // Every layout room unlocked its layout, once.
    const std::vector<std::int32_t>& presets = cMapStatus::completedPresets;
    EXPECT_EQ(std::set<int>(presets.begin(), presets.end()), unlocked);
    EXPECT_EQ(presets.size(), unlocked.size());
    // The next start finds the adventure complete.
    restart();
    cMap::loadMapData();
    EXPECT_TRUE(cMapStatus::isComplete());
    EXPECT_EQ(cMapStatus::mapProgress, expected);
}

} // namespace
