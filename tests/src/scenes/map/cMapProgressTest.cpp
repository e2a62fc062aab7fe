// The adventure's saved progress: loading (first run, a stored record, records that cannot be read),
// passing rooms at the frontier and replays, the unlocked layouts list and the coupon's forced location.
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/scenes/map/cMap.h"
#include "tests/support/MapFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Value = platform::LocalStore::Value;

Value freshTable() {
    Value table = Value::array();
    for (int p = 0; p < cMapStatus::PYRAMID_SLOTS; ++p) {
        table.push_back(Value::array({1, 1, 1, 1, 1, 1, 1, 1}));
    }
    return table;
}

class MapProgress : public ::testing::Test, protected test_support::MapFixture {
protected:
    void SetUp() override { useSmallMap(); }

    std::filesystem::path file() const { return dir.path() / "map_progress.json"; }
    Value onDisk() const {
        std::ifstream in(file());
        return Value::parse(in);
    }
    std::string bytesOnDisk() const { return bytesOf(file()); }
    // A record as a previous run left it, on disk only.
    void storeRecord(const Value& record) {
        std::ofstream(file()) << record.dump();
        platform::LocalStore::closeAll();
    }
    static Value goodRecord() {
        Value table = freshTable();
        table[0] = Value::array({9, 4, 1, 1, 1, 1, 1, 1});
        return {{"version", 1},     {"currentPyramid", 1},  {"currentFloor", 2},
                {"currentRoom", 3}, {"mapProgress", table}, {"completedPresets", Value::array({4, 7})}};
    }

    // The files a damaged record was kept in.
    std::vector<std::filesystem::path> keptAside() const {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with("map_progress.json.bad-")) {
                out.push_back(entry.path());
            }
        }
        return out;
    }
    static std::string bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(MapProgress, FirstRunWritesAFreshRecord) {
    cMap::loadMapData();
    EXPECT_EQ(cMapStatus::currentPyramid, 1);
    EXPECT_EQ(cMapStatus::currentFloor, 1);
    EXPECT_EQ(cMapStatus::currentRoom, 1);
    EXPECT_TRUE(cMapStatus::completedPresets.empty());
    ASSERT_TRUE(std::filesystem::exists(file()));
    const Value stored = onDisk();
    EXPECT_EQ(stored["version"], 1);
    EXPECT_EQ(stored["currentPyramid"], 1);
    EXPECT_EQ(stored["currentFloor"], 1);
    EXPECT_EQ(stored["currentRoom"], 1);
    EXPECT_EQ(stored["mapProgress"], freshTable());
    EXPECT_EQ(stored["completedPresets"], Value::array());
}

TEST_F(MapProgress, StoredRecordIsTakenAsStored) {
    storeRecord(goodRecord());
    cMap::loadMapData();
    EXPECT_EQ(cMapStatus::currentFloor, 2);
    EXPECT_EQ(cMapStatus::currentRoom, 3);
    EXPECT_EQ(cMapStatus::room(), 4);
    EXPECT_EQ(cMapStatus::mapProgress[0][0], 9);
    EXPECT_EQ(cMapStatus::completedPresets, (std::vector<std::int32_t>{4, 7}));

    Value noList = goodRecord();
    noList.erase("completedPresets");
    storeRecord(noList);
    cMap::loadMapData();
    EXPECT_TRUE(cMapStatus::completedPresets.empty());
    EXPECT_EQ(cMapStatus::room(), 4);
}

// A record of another version, or a reset: a fresh record, saved at once, the position as it was, and
// nothing said.
TEST_F(MapProgress, OtherVersionOrResetGivesAFreshOne) {
    struct Case {
        const char* what;
        std::function<void(Value&)> change;
        bool reset;
    };
    const Case cases[] = {
        {"reset", [](Value&) {}, true},
        {"version 2", [](Value& r) { r["version"] = 2; }, false},
        {"version as a text", [](Value& r) { r["version"] = "1"; }, false},
        {"no version", [](Value& r) { r.erase("version"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value record = goodRecord();
        c.change(record);
        storeRecord(record);
        cMapStatus::currentPyramid = 2;
        cMapStatus::currentFloor = 3;
        cMapStatus::currentRoom = 5;
        cMapStatus::mapProgress[1][2] = 6;
        cMapStatus::completedPresets = {1};
        cMap::loadMapData(c.reset);
        EXPECT_EQ(cMapStatus::room(), 1);
        EXPECT_TRUE(cMapStatus::completedPresets.empty());
        EXPECT_EQ(cMapStatus::currentPyramid, 2);
        EXPECT_EQ(cMapStatus::currentRoom, 5);
        const Value stored = onDisk();
        EXPECT_EQ(stored["version"], 1);
        EXPECT_EQ(stored["mapProgress"], freshTable());
        EXPECT_EQ(stored["currentFloor"], 3);
        EXPECT_TRUE(logLines.empty());
        EXPECT_TRUE(keptAside().empty());
    }
}

// A record of version 1 that the game cannot have written would send it outside its tables: its bytes are
// kept in a file of their own, one log line names it, and the player starts from a fresh record.
TEST_F(MapProgress, DamagedRecordIsKeptAsideAndTheAdventureStartsAfresh) {
    struct Case {
        const char* what;
        std::function<void(Value&)> spoil;
    };
    const Case cases[] = {
        {"pyramid 0", [](Value& r) { r["currentPyramid"] = 0; }},
        {"pyramid 4", [](Value& r) { r["currentPyramid"] = 4; }},
        {"pyramid 101", [](Value& r) { r["currentPyramid"] = 101; }},
        {"pyramid as a text", [](Value& r) { r["currentPyramid"] = "1"; }},
        {"no pyramid", [](Value& r) { r.erase("currentPyramid"); }},
        {"floor 0", [](Value& r) { r["currentFloor"] = 0; }},
        {"floor 5", [](Value& r) { r["currentFloor"] = 5; }},
        {"floor 1.5", [](Value& r) { r["currentFloor"] = 1.5; }},
        {"room as a word", [](Value& r) { r["currentRoom"] = "three"; }},
        {"room 2.5", [](Value& r) { r["currentRoom"] = 2.5; }},
        {"room past 32 bits", [](Value& r) { r["currentRoom"] = 4294967296.0; }},
        {"no table", [](Value& r) { r.erase("mapProgress"); }},
        {"table as a number", [](Value& r) { r["mapProgress"] = 5; }},
        {"short table", [](Value& r) { r["mapProgress"].erase(99); }},
        {"long table",
         [](Value& r) {
             r["mapProgress"].push_back(Value::array({1, 1, 1, 1, 1, 1, 1, 1}));
         }},
        {"short row", [](Value& r) { r["mapProgress"][5].erase(7); }},
        {"row as a map", [](Value& r) { r["mapProgress"][3] = Value::object(); }},
        {"frontier 0", [](Value& r) { r["mapProgress"][1][2] = 0; }},
        {"frontier -3", [](Value& r) { r["mapProgress"][0][0] = -3; }},
        {"frontier 2.5", [](Value& r) { r["mapProgress"][0][1] = 2.5; }},
        {"frontier as a word", [](Value& r) { r["mapProgress"][0][0] = "x"; }},
        {"frontier as a numeric text", [](Value& r) { r["mapProgress"][0][0] = "4"; }},
        {"frontier null", [](Value& r) { r["mapProgress"][7][7] = nullptr; }},
        {"unlocked list as a number", [](Value& r) { r["completedPresets"] = 4; }},
        {"unlocked mapid 1.5",
         [](Value& r) {
             r["completedPresets"] = Value::array({4, 1.5});
         }},
        {"unlocked mapid as a text", [](Value& r) { r["completedPresets"] = Value::array({"4"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value record = goodRecord();
        c.spoil(record);
        for (const auto& old : keptAside()) {
            std::filesystem::remove(old);
        }
        storeRecord(record);
        const std::string damaged = bytesOnDisk();
        logLines.clear();
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 1;
        cMapStatus::currentRoom = 1;
        cMapStatus::mapProgress[0][0] = 6;
        cMapStatus::completedPresets = {1};
        cMap::loadMapData();
        EXPECT_EQ(cMapStatus::room(), 1);
        EXPECT_TRUE(cMapStatus::completedPresets.empty());
        const Value stored = onDisk();
        EXPECT_EQ(stored["version"], 1);
        EXPECT_EQ(stored["mapProgress"], freshTable());
        EXPECT_EQ(stored["completedPresets"], Value::array());
        ASSERT_EQ(logLines.size(), 1U);
        EXPECT_NE(logLines[0].find("map_progress"), std::string::npos) << logLines[0];
        const auto aside = keptAside();
        ASSERT_EQ(aside.size(), 1U);
        EXPECT_NE(logLines[0].find(aside[0].string()), std::string::npos) << logLines[0];
        EXPECT_EQ(bytesOf(aside[0]), damaged);
        // The next start reads the fresh record as good.
        platform::LocalStore::closeAll();
        logLines.clear();
        cMap::loadMapData();
        EXPECT_TRUE(logLines.empty());
    }
}

// Good records of every kind are read as stored and left on disk as they are.
TEST_F(MapProgress, GoodRecordIsNeverReset) {
    struct Case {
        const char* what;
        std::function<void(Value&)> change;
    };
    const Case cases[] = {
        {"as written", [](Value&) {}},
        {"adventure complete",
         [](Value& r) {
             r["currentPyramid"] = 3;
             r["currentFloor"] = 1;
         }},
        {"top floor", [](Value& r) { r["currentFloor"] = 4; }},
        {"frontiers as reals", [](Value& r) { r["mapProgress"][0][0] = 9.0; }},
        {"far frontiers", [](Value& r) { r["mapProgress"][99][7] = 2000000000; }},
        {"no unlocked list", [](Value& r) { r.erase("completedPresets"); }},
        {"empty unlocked list", [](Value& r) { r["completedPresets"] = Value::array(); }},
        {"keys of a later game", [](Value& r) { r["lastVisit"] = "today"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value record = goodRecord();
        c.change(record);
        storeRecord(record);
        const std::string before = bytesOnDisk();
        cMap::loadMapData();
        EXPECT_EQ(cMapStatus::currentPyramid, record["currentPyramid"].get<int>());
        EXPECT_EQ(cMapStatus::currentFloor, record["currentFloor"].get<int>());
        EXPECT_EQ(cMapStatus::mapProgress[0][0], 9);
        EXPECT_EQ(cMapStatus::mapProgress[99][7], record["mapProgress"][99][7].get<int>());
        EXPECT_EQ(bytesOnDisk(), before);
        EXPECT_TRUE(logLines.empty());
        EXPECT_TRUE(keptAside().empty());
    }
}

TEST_F(MapProgress, FileThatIsNoRecordGivesAFreshOne) {
    std::ofstream(file()) << "\x01 not a record";
    cMap::loadMapData();
    EXPECT_EQ(cMapStatus::room(), 1);
    EXPECT_EQ(onDisk()["mapProgress"], freshTable());
}

TEST_F(MapProgress, PassingTheFrontierMovesItAndSaves) {
    cMap::loadMapData();
    EXPECT_TRUE(cMap::passedLevel());
    EXPECT_EQ(cMapStatus::room(), 2);
    EXPECT_EQ(cMapStatus::currentRoom, 2);
    EXPECT_TRUE(cMap::bPassedLevel);
    EXPECT_EQ(onDisk()["mapProgress"][0][0], 2);
    EXPECT_EQ(onDisk()["currentRoom"], 2);
    // Only the current floor's frontier moved.
    EXPECT_EQ(cMapStatus::mapProgress[0][1], 1);
    EXPECT_EQ(cMapStatus::mapProgress[1][0], 1);
}

TEST_F(MapProgress, ReplayedRoomChangesNothing) {
    cMap::loadMapData();
    cMap::passedLevel();
    cMap::passedLevel();
    cMap::bPassedLevel = false;
    const std::string before = bytesOnDisk();
    cMapStatus::currentRoom = 2; // frontier is 3
    cMap::unlockMapId = 12;
    EXPECT_FALSE(cMap::passedLevel());
    EXPECT_EQ(cMapStatus::room(), 3);
    EXPECT_EQ(cMapStatus::currentRoom, 2);
    EXPECT_FALSE(cMap::bPassedLevel);
    EXPECT_TRUE(cMapStatus::completedPresets.empty());
    EXPECT_EQ(cMap::unlockMapId, 12);
    EXPECT_EQ(bytesOnDisk(), before);
}

TEST_F(MapProgress, FrontierPassUnlocksItsLayoutOnce) {
    cMap::loadMapData();
    cMapStatus::completedPresets = {5}; // bought in Layouts
    struct Case {
        std::int32_t unlock;
        std::vector<std::int32_t> after;
    };
    const Case cases[] = {{3, {5, 3}}, {5, {5, 3}}, {0, {5, 3}}, {8, {5, 3, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlock);
        cMap::unlockMapId = c.unlock;
        ASSERT_TRUE(cMap::passedLevel());
        EXPECT_EQ(cMap::unlockMapId, 0);
        EXPECT_EQ(cMapStatus::completedPresets, c.after);
        EXPECT_EQ(onDisk()["completedPresets"], Value(c.after));
    }
}

TEST_F(MapProgress, RoomIsTheCurrentFloorsFrontier) {
    cMapStatus::currentPyramid = 2;
    cMapStatus::currentFloor = 3;
    cMapStatus::setRoom(7);
    EXPECT_EQ(cMapStatus::mapProgress[1][2], 7);
    cMapStatus::currentFloor = 4;
    EXPECT_EQ(cMapStatus::room(), 1);
}

// A position outside the table (the moment of a stairs step, or a value set by hand) has no frontier:
// room() answers 0 without throwing, setting it changes nothing, and no room of it can be passed.
TEST_F(MapProgress, PositionOffTheTableHasNoFrontier) {
    const std::pair<int, int> cases[] = {{1, 0}, {1, 9}, {0, 1}, {101, 1}, {-5, -5}};
    for (const auto& [pyramid, floor] : cases) {
        SCOPED_TRACE(std::to_string(pyramid) + "/" + std::to_string(floor));
        cMapStatus::freshProgress();
        cMapStatus::currentPyramid = pyramid;
        cMapStatus::currentFloor = floor;
        cMapStatus::currentRoom = 0;
        EXPECT_FALSE(cMapStatus::onTable());
        EXPECT_EQ(cMapStatus::room(), 0);
        EXPECT_NO_THROW(cMapStatus::setRoom(5));
        EXPECT_EQ(cMapStatus::room(), 0);
        EXPECT_FALSE(cMap::passedLevel());
        EXPECT_FALSE(cMap::bPassedLevel);
        EXPECT_FALSE(std::filesystem::exists(file()));
        for (const cMapStatus::FloorRow& row : cMapStatus::mapProgress) {
            EXPECT_EQ(row, (cMapStatus::FloorRow{1, 1, 1, 1, 1, 1, 1, 1}));
        }
    }
    cMapStatus::currentPyramid = 100;
    cMapStatus::currentFloor = 8;
    EXPECT_TRUE(cMapStatus::onTable());
    EXPECT_EQ(cMapStatus::room(), 1);
}

TEST_F(MapProgress, CompleteOnlyPastTheLastPyramid) {
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true}};
    for (const auto& [pyramid, complete] : cases) {
        cMapStatus::currentPyramid = pyramid;
        EXPECT_EQ(cMapStatus::isComplete(), complete) << pyramid;
    }
}

TEST_F(MapProgress, ForcedLocationZeroOnlyMovesThePosition) {
    cMapStatus::currentPyramid = 2;
    cMapStatus::currentFloor = 3;
    cMapStatus::currentRoom = 4;
    EXPECT_TRUE(cMap::forceLevelLocation(0));
    EXPECT_EQ(cMapStatus::currentPyramid, 1);
    EXPECT_EQ(cMapStatus::currentFloor, 1);
    EXPECT_EQ(cMapStatus::currentRoom, 1);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// Floor 1 takes two passes and every later floor one (its room 1 is the way down): five a pyramid. The
// record is written once, when the walk ends: the store then has no copy of an earlier write.
TEST_F(MapProgress, ForcedLocationWalksFloorsAndPyramids) {
    struct Case {
        std::int32_t level;
        int pyramid, floor, room;
    };
    const Case cases[] = {{1, 1, 1, 2}, {2, 1, 2, 2}, {3, 1, 3, 2},  {5, 2, 1, 1},
                          {6, 2, 1, 2}, {9, 2, 4, 2}, {10, 3, 1, 1}, {24, 3, 1, 1}};
    ASSERT_EQ(cMap::totalRoomCount(), 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        cMapStatus::freshProgress();
        platform::LocalStore::closeAll();
        std::filesystem::remove(file());
        EXPECT_TRUE(cMap::forceLevelLocation(c.level));
        EXPECT_EQ(cMapStatus::currentPyramid, c.pyramid);
        EXPECT_EQ(cMapStatus::currentFloor, c.floor);
        EXPECT_EQ(cMapStatus::currentRoom, c.room);
        EXPECT_EQ(cMapStatus::isComplete(), c.pyramid == 3);
        // Where the walk ended is what the next start finds.
        const Value stored = onDisk();
        EXPECT_EQ(stored["currentPyramid"], c.pyramid);
        EXPECT_EQ(stored["currentFloor"], c.floor);
        EXPECT_EQ(stored["currentRoom"], c.room);
        EXPECT_FALSE(std::filesystem::exists(platform::LocalStore::open(cMap::mapSharedObjectString)->backupPath()));
    }
    // The first entry to a floor above the first opens its room 2; the floor left keeps its stairs as frontier.
    cMapStatus::freshProgress();
    cMap::forceLevelLocation(2);
    EXPECT_EQ(cMapStatus::mapProgress[0][0], 3);
    EXPECT_EQ(cMapStatus::mapProgress[0][1], 2);
}

// A level that is no place in the adventure (the coupon server's field is outside input) changes nothing.
TEST_F(MapProgress, ForcedLocationRefusesLevelsOutsideTheAdventure) {
    for (const std::int32_t level : {-1, -2000000000, 25, 2000000000}) {
        SCOPED_TRACE(level);
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 2;
        cMapStatus::currentRoom = 2;
        cMapStatus::mapProgress[0][1] = 2;
        EXPECT_FALSE(cMap::forceLevelLocation(level));
        EXPECT_EQ(cMapStatus::currentFloor, 2);
        EXPECT_EQ(cMapStatus::currentRoom, 2);
        EXPECT_EQ(cMapStatus::mapProgress[0][0], 1);
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
}

// On a map whose floors have no stairs up, the longest walk the data allows ends on the first floor, one
// pass a step.
TEST_F(MapProgress, ForcedLocationWithoutStairsEnds) {
    useSmallMap(false);
    EXPECT_TRUE(cMap::forceLevelLocation(cMap::totalRoomCount()));
    EXPECT_EQ(cMapStatus::currentPyramid, 1);
    EXPECT_EQ(cMapStatus::currentFloor, 1);
    EXPECT_EQ(cMapStatus::room(), cMap::totalRoomCount() + 1);
}

// The stairs: up to the floor above (its room 2 opened on the first visit), past the last floor to the
// next pyramid, past the last pyramid to the end; down to the floor below at its frontier. Each is saved.
TEST_F(MapProgress, StairsWalkFloorsAndPyramids) {
    struct Case {
        int pyramid, floor;
        std::int32_t frontierAbove; // of the floor the stairs lead to, before the step
        cMap::Climb where;
        int pyramidAfter, floorAfter, roomAfter;
        std::int32_t frontierAfter;
    };
    const Case cases[] = {
        {1, 1, 1, cMap::Climb::Floor, 1, 2, 2, 2},       {1, 2, 1, cMap::Climb::Floor, 1, 3, 2, 2},
        {1, 3, 4, cMap::Climb::Floor, 1, 4, 3, 4},       {1, 4, 1, cMap::Climb::NextPyramid, 2, 1, 1, 1},
        {1, 4, 6, cMap::Climb::NextPyramid, 2, 1, 1, 6}, {2, 3, 1, cMap::Climb::Floor, 2, 4, 2, 2},
        {2, 4, 1, cMap::Climb::Complete, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pyramid) + "/" + std::to_string(c.floor));
        cMapStatus::freshProgress();
        cMapStatus::currentPyramid = c.pyramid;
        cMapStatus::currentFloor = c.floor;
        cMapStatus::currentRoom = 3;
        cMapStatus::setRoom(3);
        const bool nextPyramid = c.floor == cMap::FLOORS;
        cMapStatus::mapProgress[static_cast<std::size_t>(c.pyramid - (nextPyramid ? 0 : 1))]
                               [static_cast<std::size_t>(nextPyramid ? 0 : c.floor)] = c.frontierAbove;
        EXPECT_EQ(cMap::climbStairs(), c.where);
        EXPECT_EQ(cMapStatus::currentPyramid, c.pyramidAfter);
        EXPECT_EQ(cMapStatus::currentFloor, c.floorAfter);
        EXPECT_EQ(cMapStatus::currentRoom, c.roomAfter);
        EXPECT_EQ(cMapStatus::room(), c.frontierAfter);
        EXPECT_EQ(cMapStatus::isComplete(), c.where == cMap::Climb::Complete);
        const Value stored = onDisk();
        EXPECT_EQ(stored["currentPyramid"], c.pyramidAfter);
        EXPECT_EQ(stored["currentFloor"], c.floorAfter);
        EXPECT_EQ(stored["currentRoom"], c.roomAfter);
    }

    // Down from floor 2 to floor 1, whose frontier is its stairs up; up again keeps floor 2's frontier.
    cMapStatus::freshProgress();
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::setRoom(3);
    cMap::climbStairs();
    EXPECT_TRUE(cMap::passedLevel()); // room 2 of floor 2
    cMap::descendStairs();
    EXPECT_EQ(cMapStatus::currentFloor, 1);
    EXPECT_EQ(cMapStatus::currentRoom, 3);
    EXPECT_EQ(onDisk()["currentFloor"], 1);
    EXPECT_EQ(onDisk()["currentRoom"], 3);
    cMap::climbStairs();
    EXPECT_EQ(cMapStatus::currentFloor, 2);
    EXPECT_EQ(cMapStatus::room(), 3);
}

} // namespace
