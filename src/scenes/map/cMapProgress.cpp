// The adventure's progress (statics of cMap): the saved record "map_progress", the pass at the frontier,
// a coupon's forced location and the walk between floors and pyramids.
#include "src/scenes/map/cMap.h"

#include "platform/store/AtomicFile.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/scenes/map/cMapGrid.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

const std::string cMap::mapSharedObjectString = "map_progress";
bool cMap::bPassedLevel = false;
std::int32_t cMap::unlockMapId = 0;

namespace {

using Value = platform::LocalStore::Value;

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

struct Record {
    std::int32_t pyramid = 1;
    std::int32_t floor = 1;
    std::int32_t room = 1;
    cMapStatus::Frontiers progress{};
    std::vector<std::int32_t> presets;
};

// A whole number from low to high, as the game writes it (a JSON number, never a text).
bool readWhole(const Value& v, std::int32_t low, std::int32_t high, std::int32_t& out) {
    if (!v.is_number()) {
        return false;
    }
    const double real = v.get<double>();
    if (!(real >= low && real <= high) || real != std::trunc(real)) {
        return false;
    }
    out = static_cast<std::int32_t>(real);
    return true;
}

// The stored record when it has the shape the game writes: the position on the table (pyramid 1 to 3,
// floor 1 to 4), 100 x 8 frontiers of at least 1 and a list of whole mapids (or none). Anything else was
// not written by the game, and `problem` says what is wrong with it.
std::optional<Record> readRecord(const platform::LocalStore& store, std::string& problem) {
    Record r;
    if (!readWhole(store.get("currentPyramid"), 1, cMap::PYRAMIDS + 1, r.pyramid)) {
        problem = "currentPyramid is not 1 to 3";
        return std::nullopt;
    }
    if (!readWhole(store.get("currentFloor"), 1, cMap::FLOORS, r.floor)) {
        problem = "currentFloor is not 1 to 4";
        return std::nullopt;
    }
    if (!readWhole(store.get("currentRoom"), kIntMin, kIntMax, r.room)) {
        problem = "currentRoom is not a whole number";
        return std::nullopt;
    }
    const Value table = store.get("mapProgress");
    if (!table.is_array() || table.size() != cMapStatus::PYRAMID_SLOTS) {
        problem = "mapProgress is not a list of 100 pyramids";
        return std::nullopt;
    }
    for (std::size_t p = 0; p < table.size(); ++p) {
        const Value& row = table[p];
        if (!row.is_array() || row.size() != cMapStatus::FLOOR_SLOTS) {
            problem = "mapProgress pyramid " + std::to_string(p + 1) + " is not a list of 8 floors";
            return std::nullopt;
        }
        for (std::size_t f = 0; f < row.size(); ++f) {
            // Below the top of the range, so that passing a room can always add one.
            if (!readWhole(row[f], 1, kIntMax - 1, r.progress[p][f])) {
                problem = "mapProgress pyramid " + std::to_string(p + 1) + " floor " + std::to_string(f + 1) +
                          " is not a room number";
                return std::nullopt;
            }
        }
    }
    const Value presets = store.get("completedPresets");
    if (!presets.is_null()) {
        if (!presets.is_array()) {
            problem = "completedPresets is not a list";
            return std::nullopt;
        }
        for (const Value& item : presets) {
            std::int32_t id = 0;
            if (!readWhole(item, kIntMin, kIntMax, id)) {
                problem = "completedPresets holds " + item.dump() + ", not a whole number";
                return std::nullopt;
            }
            r.presets.push_back(id);
        }
    }
    return r;
}

// A record the game cannot have written keeps its bytes in a file of its own beside the store.
void setAside(const platform::LocalStore& store, const std::string& problem) {
    const std::filesystem::path aside = platform::atomicfile::keepAside(store.filePath());
    cEconomyLinks::log("Adventure progress: the saved record " + store.filePath().string() + " is damaged (" + problem +
                       ")" + (aside.empty() ? "" : "; kept as " + aside.string()) + "; the adventure starts afresh");
}

std::string text(std::int32_t n) {
    return std::to_string(n);
}

// The pass rule without the save: the room played is passed when it is the frontier of its floor.
bool passRoom() {
    if (!cMapStatus::onTable() || cMapStatus::currentRoom != cMapStatus::room()) {
        return false; // a replay of a room already passed
    }
    if (cMap::unlockMapId != 0) {
        std::vector<std::int32_t>& presets = cMapStatus::completedPresets;
        if (std::find(presets.begin(), presets.end(), cMap::unlockMapId) == presets.end()) {
            presets.push_back(cMap::unlockMapId);
        }
        cMap::unlockMapId = 0;
    }
    cMapStatus::setRoom(cMapStatus::room() + 1);
    cMapStatus::currentRoom = cMapStatus::room();
    cMap::bPassedLevel = true;
    return true;
}

// The stairs up without the save. Past the last floor the next pyramid starts at floor 1, room 1; the
// frontier of floor 5 is never asked for.
cMap::Climb stepUp() {
    ++cMapStatus::currentFloor;
    if (cMapStatus::currentFloor > cMap::FLOORS) {
        ++cMapStatus::currentPyramid;
        cMapStatus::currentFloor = 1;
        cMapStatus::currentRoom = 1;
        return cMapStatus::isComplete() ? cMap::Climb::Complete : cMap::Climb::NextPyramid;
    }
    cMap::enterFloor();
    return cMap::Climb::Floor;
}

} // namespace

void cMap::loadMapData(bool bReset) {
    const auto store = platform::LocalStore::open(mapSharedObjectString);
    if (!bReset && store->number("version") == 1) {
        std::string problem;
        if (const std::optional<Record> stored = readRecord(*store, problem)) {
            cMapStatus::currentPyramid = stored->pyramid;
            cMapStatus::currentFloor = stored->floor;
            cMapStatus::currentRoom = stored->room;
            cMapStatus::mapProgress = stored->progress;
            cMapStatus::completedPresets = stored->presets;
            cMapStatus::version = 1;
            return;
        }
        setAside(*store, problem);
    }
    cMapStatus::freshProgress();
    store->clear();
    saveMapData();
}

void cMap::saveMapData() {
    const auto store = platform::LocalStore::open(mapSharedObjectString);
    Value table = Value::array();
    for (const cMapStatus::FloorRow& row : cMapStatus::mapProgress) {
        table.push_back(Value(row));
    }
    store->set("version", 1);
    store->set("currentPyramid", cMapStatus::currentPyramid);
    store->set("currentFloor", cMapStatus::currentFloor);
    store->set("currentRoom", cMapStatus::currentRoom);
    store->set("mapProgress", std::move(table));
    store->set("completedPresets", Value(cMapStatus::completedPresets));
    store->flush();
}

bool cMap::passedLevel() {
    if (!passRoom()) {
        return false;
    }
    saveMapData();
    return true;
}

bool cMap::forceLevelLocation(std::int32_t level) {
    // The level comes from the coupon server. No walk needs more steps than the adventure has rooms, so a
    // larger (or negative) level is no place in the adventure and is refused.
    if (level < 0 || level > totalRoomCount()) {
        return false;
    }
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::currentRoom = 1;
    const Settings& settings = Settings::getInstance();
    for (std::int32_t i = 0; i < level; ++i) {
        if (!passRoom()) {
            ++cMapStatus::currentRoom;
        }
        const std::string& type = settings.getPyramidLocationData(
            text(cMapStatus::currentPyramid), text(cMapStatus::currentFloor), text(cMapStatus::currentRoom), "type");
        if (type == "stairsup" && stepUp() == Climb::Complete) {
            break;
        }
    }
    if (level > 0) {
        saveMapData();
    }
    return true;
}

int cMap::roomCount(std::int32_t pyramid, std::int32_t floor) {
    return cMapGrid::roomCount(cMapGrid::floorCells(pyramid, floor));
}

int cMap::totalRoomCount() {
    int rooms = 0;
    for (int p = 1; p <= PYRAMIDS; ++p) {
        for (int f = 1; f <= FLOORS; ++f) {
            rooms += roomCount(p, f);
        }
    }
    return rooms;
}

cMap::Climb cMap::climbStairs() {
    const Climb where = stepUp();
    saveMapData();
    return where;
}

void cMap::descendStairs() {
    if (cMapStatus::currentFloor > 1) {
        --cMapStatus::currentFloor;
    }
    cMapStatus::currentRoom = cMapStatus::room();
    saveMapData();
}

void cMap::enterFloor() {
    if (cMapStatus::currentFloor > 1 && cMapStatus::room() == 1) {
        cMapStatus::currentRoom = 2;
        cMapStatus::setRoom(2);
    }
}
