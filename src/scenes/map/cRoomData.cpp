/*
 * Looks up a room's properties in Settings as text and converts them to the numbers its round
 * uses. Text that gives no finite number becomes 0 in number(), on which whole and wholeList
 * build, so read reports no failure and users of a value as a divisor must allow for 0. The
 * difficulty is worked out from the floor's ramp, not from the room's own properties, and the
 * coins depend on the type alone.
 */
#include "src/scenes/map/cRoomData.h"

#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/deck/cGameOverRules.h"
#include "src/deck/cLevelRules.h"

#include <cmath>

namespace {

// A number of the data; text that is no number counts as 0.
double number(const std::string& text) {
    const double value = cNumbers::toNumber(text);
    // Infinity is dropped along with NaN, so later sums and divisions start from finite values.
    return std::isfinite(value) ? value : 0;
}

std::int32_t whole(const std::string& text) {
    return cNumbers::truncSaturate(number(text));
}

// A comma-separated list of whole numbers, blanks dropped; an empty entry counts as 0.
std::vector<std::int32_t> wholeList(const std::string& text) {
    std::vector<std::int32_t> out;
    std::string entry;
    // Runs one step past the last character so that the final entry is stored without a closing
    // comma. "3,,5" gives 3, 0, 5, and an empty text still gives one entry, not an empty list.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            out.push_back(whole(entry));
            entry.clear();
        } else {
            entry += text[i];
        }
    }
    return out;
}

} // namespace

cRoomData cRoomData::read(std::int32_t pyramid, std::int32_t floor, std::int32_t room) {
    const Settings& s = Settings::getInstance();
    const std::string p = std::to_string(pyramid);
    const std::string f = std::to_string(floor);
    const std::string r = std::to_string(room);
    // The spelled-out return type keeps the lambda from copying each string.
    auto value = [&](std::string_view id) -> const std::string& { return s.getPyramidLocationData(p, f, r, id); };

    cRoomData d;
    d.pyramid = pyramid;
    d.floor = floor;
    d.room = room;
    d.type = value("type");
    d.jokers = whole(value("jokers"));
    d.extraRows = whole(value("extrarows"));
    d.adjustTime = number(value("adjustTime"));
    d.mapid = whole(value("mapid"));
    d.weapons = whole(value("weapons"));
    d.weaponSpots = wholeList(value("potential_weapon_spots"));
    d.spiders = whole(value("spiders"));
    d.health = whole(value("health"));
    d.repeat = whole(value("repeat"));
    d.diamonds = whole(value("diamonds"));
    d.swapcount = whole(value("swapcount"));
    d.minSwapTime = number(value("minswaptime"));
    d.randSwapTime = number(value("randswaptime"));
    d.webCoverage = whole(value("web_coverage"));
    d.difficulty = roomDifficulty(pyramid, floor, room);
    d.matchesPerCard = number(s.getSetting("card_matches_per_card_dealt"));
    d.clearedPerSecond = number(s.getSetting("cards_cleared_per_second"));
    return d;
}

double cRoomData::roomDifficulty(std::int32_t pyramid, std::int32_t floor, std::int32_t room) {
    const Settings& s = Settings::getInstance();
    const std::string p = std::to_string(pyramid);
    const std::string f = std::to_string(floor);
    auto ramp = [&](std::string_view id) { return number(s.getPyramidFloorData(p, f, id)); };
    // Above the first floor one room is left out of the count: room 5 counts as 5 on floor 1 but
    // as 4 on floor 2.
    const std::int32_t rooms = floor > 1 ? room - 1 : room;
    return cLevelRules::calculateDifficulty(ramp("step"), ramp("startDiff"), ramp("endDiff"), ramp("incPercent"),
                                            rooms);
}

// Names are compared whole and case-sensitively, so an empty or differently written type falls
// through to 0.
std::int32_t cRoomData::levelCoins(std::string_view type) {
    if (type == "standard") {
        return 200;
    }
    if (type == "speed") {
        return 150;
    }
    if (type == "action" || type == "monte") {
        return 75;
    }
    if (type == "preset" || type == "collect") {
        return 125;
    }
    return 0;
}

// A failed standard round starts from 200 and pays 50.
std::int32_t cRoomData::payout(std::string_view type, std::int32_t gameOverReason) {
    return cGameOverRules::levelEndCoins(levelCoins(type), gameOverReason, false);
}
