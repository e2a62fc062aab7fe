/*
 * Holds the player's position and a table of frontiers, which room and setRoom reach through the
 * current pyramid and floor after a range check.
 */
#include "src/cMapStatus.h"

std::int32_t cMapStatus::currentPyramid = 1;
std::int32_t cMapStatus::currentFloor = 1;
std::int32_t cMapStatus::currentRoom = 1;
// Frontiers{} alone would give 0 everywhere, while a fresh frontier is 1.
cMapStatus::Frontiers cMapStatus::mapProgress = [] {
    Frontiers all{};
    for (FloorRow& row : all) {
        row.fill(1);
    }
    return all;
}();
std::vector<std::int32_t> cMapStatus::completedPresets;
double cMapStatus::version = 1;

namespace {

// Call only when onTable() holds: pyramid 0 would give index -1, which the cast turns into a huge
// unsigned number.
std::int32_t& frontierSlot() {
    return cMapStatus::mapProgress[static_cast<std::size_t>(cMapStatus::currentPyramid - 1)]
                                  [static_cast<std::size_t>(cMapStatus::currentFloor - 1)];
}

} // namespace

bool cMapStatus::onTable() {
    return currentPyramid >= 1 && currentPyramid <= PYRAMID_SLOTS && currentFloor >= 1 && currentFloor <= FLOOR_SLOTS;
}

std::int32_t cMapStatus::room() {
    return onTable() ? frontierSlot() : 0;
}

void cMapStatus::setRoom(std::int32_t value) {
    if (onTable()) {
        frontierSlot() = value;
    }
}

bool cMapStatus::isComplete() {
    return currentPyramid > 2;
}

void cMapStatus::freshProgress() {
    for (FloorRow& row : mapProgress) {
        row.fill(1);
    }
    completedPresets.clear();
    version = 1;
}
