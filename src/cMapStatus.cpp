#include "src/cMapStatus.h"

#include <stdexcept>
#include <string>

std::int32_t cMapStatus::currentPyramid = 1;
std::int32_t cMapStatus::currentFloor = 1;
std::int32_t cMapStatus::currentRoom = 1;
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

std::int32_t& frontierSlot() {
    const std::int32_t p = cMapStatus::currentPyramid;
    const std::int32_t f = cMapStatus::currentFloor;
    if (p < 1 || p > cMapStatus::PYRAMID_SLOTS || f < 1 || f > cMapStatus::FLOOR_SLOTS) {
        throw std::out_of_range("No frontier for pyramid " + std::to_string(p) + ", floor " + std::to_string(f));
    }
    return cMapStatus::mapProgress[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(f - 1)];
}

} // namespace

std::int32_t cMapStatus::room() {
    return frontierSlot();
}

void cMapStatus::setRoom(std::int32_t value) {
    frontierSlot() = value;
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
