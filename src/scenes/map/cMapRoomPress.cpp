/*
 * Maps a button's identifier to a room number, and a pressed room to an Outcome that tells the
 * caller what to show next. press looks up the type in the settings by pyramid, floor and room,
 * writes the hand-off state and then branches on that type; the stairs branches also carry out the
 * climb or descent through cMap before returning. Everything here is static and works on the
 * shared cMapStatus, so the current pyramid and floor must be set before a press.
 */
#include "src/scenes/map/cMapRoomPress.h"

#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapGrid.h"

#include <cmath>

std::optional<int> cMapRoomPress::roomOfButton(std::string_view identifier) {
    constexpr std::string_view prefix = "btn";
    if (!identifier.starts_with(prefix)) {
        return std::nullopt;
    }
    const double n = cNumbers::toNumber(identifier.substr(prefix.size()));
    // A bare "btn" is turned away by its length, whatever toNumber makes of the rest; "btn12"
    // passes and gives 12.
    if (std::isnan(n) || identifier.size() == prefix.size()) {
        return std::nullopt;
    }
    return cNumbers::truncSaturate(n);
}

bool cMapRoomPress::isMonteRefused() {
    // Keeps the index below in range, since pyramids count from 1 and the array from 0. Outside 1
    // to PYRAMID_SLOTS nothing is refused.
    if (cMapStatus::currentPyramid < 1 || cMapStatus::currentPyramid > cMapStatus::PYRAMID_SLOTS) {
        return false;
    }
    const cMapStatus::FloorRow& floors =
        cMapStatus::mapProgress[static_cast<std::size_t>(cMapStatus::currentPyramid - 1)];
    for (int f = 1; f <= cMapStatus::FLOOR_SLOTS; ++f) {
        // With currentFloor at 2, a value of 2 in floors[2], the entry of floor 3, refuses the
        // room; a value of 1 there does not.
        if (f > cMapStatus::currentFloor && floors[static_cast<std::size_t>(f - 1)] > 1) {
            return true;
        }
    }
    return false;
}

cMapRoomPress::Outcome cMapRoomPress::press(int room) {
    Outcome out;
    out.type = Settings::getInstance().getPyramidLocationData(std::to_string(cMapStatus::currentPyramid),
                                                              std::to_string(cMapStatus::currentFloor),
                                                              std::to_string(room), "type");
    out.levelName = cMapGrid::levelName(out.type);
    cMapStatus::currentRoom = room;
    cMap::unlockMapId = 0;
    const std::string& type = out.type;
    if (type == "gate") {
        // Strictly greater: with room() at 5, gate 4 is refused while gate 5 itself goes on to
        // payment.
        if (cMapStatus::room() > room) {
            out.action = Action::Refused;
            out.header = "completed";
            out.body = "already_unlocked";
        } else {
            out.action = Action::PayGate;
        }
    } else if (type == "stairsup") {
        switch (cMap::climbStairs()) {
        case cMap::Climb::Floor:
            out.action = Action::FloorChanged;
            break;
        case cMap::Climb::NextPyramid:
            out.action = Action::NextPyramid;
            out.header = "congratulations";
            out.body = "pyramid_complete";
            break;
        case cMap::Climb::Complete:
            out.action = Action::Complete;
            break;
        }
    } else if (type == "stairsdown") {
        cMap::descendStairs();
        out.action = Action::FloorChanged;
    } else if (type == "monte") {
        if (isMonteRefused()) {
            out.action = Action::Refused;
            out.header = "wrong_floor";
            out.body = "wrong_floor_monte";
        } else {
            out.action = Action::PrePlay;
        }
    } else if (type == "standard" || type == "speed" || type == "action" || type == "preset" || type == "collect") {
        out.action = Action::PrePlay;
    }
    return out;
}
