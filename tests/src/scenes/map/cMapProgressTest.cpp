// The adventure's saved progress: loading (first run, a stored record, records that cannot be read),
// passing rooms at the frontier and replays, the unlocked layouts list and the coupon's forced location.
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/scenes/map/cMap.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Value = platform::LocalStore::Value;

// Two pyramids of four small floors: floor 1 has two levels then its stairs up; every floor above it
// has its stairs down, one level and its stairs up.
std::string fixtureDocument(bool withStairs = true) {
    std::ostringstream xml;
    xml << "<settings><game><mapMode><maps>";
    for (int p = 1; p <= 2; ++p) {
        xml << "<pyramid id=\"" << p << "\">";
        for (int f = 1; f <= 4; ++f) {
            const char* up = withStairs ? "stairsup" : "standard";
            xml << "<floor id=\"" << f << "\"><property id=\"grid\" value=\"1,2,3,0,0,0,0,0,0\"/><locationData>"
                << "<location id=\"1\"><property id=\"type\" value=\"" << (f == 1 ? "standard" : "stairsdown")
                << "\"/></location>"
                << "<location id=\"2\"><property id=\"type\" value=\"speed\"/></location>"
                << "<location id=\"3\"><property id=\"type\" value=\"" << up << "\"/></location>"
                << "</locationData></floor>";
        }
        xml << "</pyramid>";
    }
    xml << "</maps></mapMode></game></settings>";
    return xml.str();
}

Value freshTable() {
    Value table = Value::array();
    for (int p = 0; p < cMapStatus::PYRAMID_SLOTS; ++p) {
        table.push_back(Value::array({1, 1, 1, 1, 1, 1, 1, 1}));
    }
    return table;
}

class MapProgress : public ::testing::Test {
protected:
    void SetUp() override {
        platform::LocalStore::closeAll();
        platform::LocalStore::setDataDir(dir.path());
        Settings::useDocumentForTests(fixtureDocument());
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 1;
        cMapStatus::currentRoom = 1;
        cMapStatus::freshProgress();
        cMap::bPassedLevel = false;
        cMap::unlockMapId = 0;
    }
    void TearDown() override { platform::LocalStore::closeAll(); }

    std::filesystem::path file() const { return dir.path() / "map_progress.json"; }
    Value onDisk() const {
        std::ifstream in(file());
        return Value::parse(in);
    }
    std::string bytesOnDisk() const {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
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

    test_support::TempDir dir;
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

// A record of another version, a reset, or a record whose values would index outside the frontier table:
// a fresh record, saved at once, the position as it was.
TEST_F(MapProgress, UnreadableRecordGivesAFreshOne) {
    struct Case {
        const char* what;
        std::function<void(Value&)> spoil;
        bool reset;
    };
    const Case cases[] = {
        {"reset", [](Value&) {}, true},
        {"version 2", [](Value& r) { r["version"] = 2; }, false},
        {"no version", [](Value& r) { r.erase("version"); }, false},
        {"pyramid 0", [](Value& r) { r["currentPyramid"] = 0; }, false},
        {"pyramid 101", [](Value& r) { r["currentPyramid"] = 101; }, false},
        {"floor 9", [](Value& r) { r["currentFloor"] = 9; }, false},
        {"room as a word", [](Value& r) { r["currentRoom"] = "three"; }, false},
        {"short table", [](Value& r) { r["mapProgress"].erase(99); }, false},
        {"short row", [](Value& r) { r["mapProgress"][5].erase(7); }, false},
        {"frontier 0", [](Value& r) { r["mapProgress"][1][2] = 0; }, false},
        {"frontier as a word", [](Value& r) { r["mapProgress"][0][0] = "x"; }, false},
        {"table as a number", [](Value& r) { r["mapProgress"] = 5; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value record = goodRecord();
        c.spoil(record);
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
    cMap::forceLevelLocation(0);
    EXPECT_EQ(cMapStatus::currentPyramid, 1);
    EXPECT_EQ(cMapStatus::currentFloor, 1);
    EXPECT_EQ(cMapStatus::currentRoom, 1);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// Floor 1 takes two passes and every later floor one (its room 1 is the way down): five a pyramid.
TEST_F(MapProgress, ForcedLocationWalksFloorsAndPyramids) {
    struct Case {
        std::int32_t level;
        int pyramid, floor, room;
    };
    const Case cases[] = {{1, 1, 1, 2}, {2, 1, 2, 2}, {3, 1, 3, 2},  {5, 2, 1, 1},
                          {6, 2, 1, 2}, {9, 2, 4, 2}, {10, 3, 1, 1}, {2000000000, 3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        cMapStatus::freshProgress();
        platform::LocalStore::closeAll();
        std::filesystem::remove(file());
        cMap::forceLevelLocation(c.level);
        EXPECT_EQ(cMapStatus::currentPyramid, c.pyramid);
        EXPECT_EQ(cMapStatus::currentFloor, c.floor);
        EXPECT_EQ(cMapStatus::currentRoom, c.room);
        EXPECT_EQ(cMapStatus::isComplete(), c.pyramid == 3);
        // Where the walk ended is what the next start finds.
        const Value stored = onDisk();
        EXPECT_EQ(stored["currentPyramid"], c.pyramid);
        EXPECT_EQ(stored["currentFloor"], c.floor);
        EXPECT_EQ(stored["currentRoom"], c.room);
    }
    // The first entry to a floor above the first opens its room 2; the floor left keeps its stairs as frontier.
    cMapStatus::freshProgress();
    cMap::forceLevelLocation(2);
    EXPECT_EQ(cMapStatus::mapProgress[0][0], 3);
    EXPECT_EQ(cMapStatus::mapProgress[0][1], 2);
}

TEST_F(MapProgress, ForcedLocationWithoutStairsEnds) {
    Settings::useDocumentForTests(fixtureDocument(false));
    cMap::forceLevelLocation(2000000000);
    EXPECT_EQ(cMapStatus::currentPyramid, 1);
    EXPECT_EQ(cMapStatus::currentFloor, 1);
    EXPECT_LE(cMapStatus::room(), 2 * 4 * 3 + 1);
}

} // namespace
