#include "src/scenes/map/cMap.h"

#include "framework/utils/cNumbers.h"
#include "framework/utils/cStoreValues.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"

#include <algorithm>
#include <limits>
#include <optional>

const std::string cMap::mapSharedObjectString = "map_progress";
bool cMap::bPassedLevel = false;
std::int32_t cMap::unlockMapId = 0;

namespace {

using Value = platform::LocalStore::Value;

constexpr int kPyramids = 2;
constexpr int kFloors = 4;

struct Record {
    std::int32_t pyramid = 1;
    std::int32_t floor = 1;
    std::int32_t room = 1;
    cMapStatus::Frontiers progress{};
    std::vector<std::int32_t> presets;
};

bool readIntIn(const Value& v, std::int32_t low, std::int32_t high, std::int32_t& out) {
    return cStoreValues::readInt32(v, out) && out >= low && out <= high;
}

// The stored record when every value that indexes the frontier table is in range; a record edited by
// hand or cut short must not send the game outside its table, so such a record reads as none.
std::optional<Record> readRecord(const platform::LocalStore& store) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    Record r;
    if (!readIntIn(store.get("currentPyramid"), 1, kPyramids + 1, r.pyramid) ||
        !readIntIn(store.get("currentFloor"), 1, kFloors, r.floor) ||
        !readIntIn(store.get("currentRoom"), std::numeric_limits<std::int32_t>::min(), kMax, r.room)) {
        return std::nullopt;
    }
    const Value table = store.get("mapProgress");
    if (!table.is_array() || table.size() != cMapStatus::PYRAMID_SLOTS) {
        return std::nullopt;
    }
    for (std::size_t p = 0; p < table.size(); ++p) {
        const Value& row = table[p];
        if (!row.is_array() || row.size() != cMapStatus::FLOOR_SLOTS) {
            return std::nullopt;
        }
        for (std::size_t f = 0; f < row.size(); ++f) {
            // Below the top of the range, so that passing a room can always add one.
            if (!readIntIn(row[f], 1, kMax - 1, r.progress[p][f])) {
                return std::nullopt;
            }
        }
    }
    r.presets = cStoreValues::toInt32List(store.get("completedPresets"));
    return r;
}

std::string text(std::int32_t n) {
    return std::to_string(n);
}

} // namespace

void cMap::loadMapData(bool bReset) {
    const auto store = platform::LocalStore::open(mapSharedObjectString);
    const std::optional<Record> stored = (!bReset && store->number("version") == 1) ? readRecord(*store) : std::nullopt;
    if (stored) {
        cMapStatus::currentPyramid = stored->pyramid;
        cMapStatus::currentFloor = stored->floor;
        cMapStatus::currentRoom = stored->room;
        cMapStatus::mapProgress = stored->progress;
        cMapStatus::completedPresets = stored->presets;
        cMapStatus::version = 1;
        return;
    }
    cMapStatus::freshProgress();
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
    if (cMapStatus::currentRoom != cMapStatus::room()) {
        return false; // a replay of a room already passed
    }
    if (unlockMapId != 0) {
        std::vector<std::int32_t>& presets = cMapStatus::completedPresets;
        if (std::find(presets.begin(), presets.end(), unlockMapId) == presets.end()) {
            presets.push_back(unlockMapId);
        }
        unlockMapId = 0;
    }
    cMapStatus::setRoom(cMapStatus::room() + 1);
    cMapStatus::currentRoom = cMapStatus::room();
    bPassedLevel = true;
    saveMapData();
    return true;
}

void cMap::forceLevelLocation(std::int32_t level) {
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::currentRoom = 1;
    // The level comes from the coupon server. A walk never takes more steps than the adventure has rooms,
    // so a huge level (or a floor whose stairs are missing) cannot keep the game here for ever.
    int rooms = 0;
    for (int p = 1; p <= kPyramids; ++p) {
        for (int f = 1; f <= kFloors; ++f) {
            rooms += roomCount(p, f);
        }
    }
    const std::int32_t steps = std::min(level, static_cast<std::int32_t>(rooms));
    const Settings& settings = Settings::getInstance();
    for (std::int32_t i = 0; i < steps; ++i) {
        if (!passedLevel()) {
            ++cMapStatus::currentRoom;
        }
        const std::string& type = settings.getPyramidLocationData(
            text(cMapStatus::currentPyramid), text(cMapStatus::currentFloor), text(cMapStatus::currentRoom), "type");
        if (type == "stairsup") {
            ++cMapStatus::currentFloor;
        }
        if (cMapStatus::currentFloor == kFloors + 1) {
            ++cMapStatus::currentPyramid;
            cMapStatus::currentRoom = 1;
            cMapStatus::currentFloor = 1;
            saveMapData();
            if (cMapStatus::currentPyramid > kPyramids) {
                return;
            }
        }
        if (cMapStatus::currentFloor > 1 && cMapStatus::room() == 1) {
            cMapStatus::currentRoom = 2;
            cMapStatus::setRoom(2);
        }
    }
    // The last step may have climbed stairs after the last save: keep where the walk ended.
    if (steps > 0) {
        saveMapData();
    }
}

int cMap::roomCount(std::int32_t pyramid, std::int32_t floor) {
    const std::string& grid = Settings::getInstance().getPyramidFloorData(text(pyramid), text(floor), "grid");
    int count = 0;
    std::string cell;
    auto endCell = [&] {
        if (cNumbers::truncSaturate(cNumbers::toNumber(cell)) != 0) {
            ++count;
        }
        cell.clear();
    };
    for (const char c : grid) {
        if (c == ',') {
            endCell();
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            cell += c;
        }
    }
    endCell();
    return count;
}
