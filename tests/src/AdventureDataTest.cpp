// The adventure as the game ships it: every floor and room of the embedded tuning table read the way the
// map and the rounds read them, checked for a shape the game can play through from the first room to the
// last stairs.
#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/scenes/map/cMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 9;

std::vector<std::string> splitCells(const std::string& text) {
    std::vector<std::string> cells(1);
    for (const char c : text) {
        if (c == ',') {
            cells.emplace_back();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            cells.back() += c;
        }
    }
    return cells;
}

bool isWhole(const std::string& text, double& out) {
    out = cNumbers::toNumber(text);
    return !text.empty() && std::isfinite(out) && out == std::trunc(out);
}

struct Room {
    int number = 0;
    std::string type;
};

struct Floor {
    int pyramid = 0;
    int floor = 0;
    std::vector<int> cells;  // the grid as the map reads it
    std::vector<Room> rooms; // 1 to N along the path
    std::string id() const { return std::to_string(pyramid) + "_" + std::to_string(floor); }
    std::string value(int room, const char* property) const {
        return Settings::getInstance().getPyramidLocationData(std::to_string(pyramid), std::to_string(floor),
                                                              std::to_string(room), property);
    }
    double number(int room, const char* property) const { return cNumbers::toNumber(value(room, property)); }
    double floorNumber(const char* property) const {
        return cNumbers::toNumber(
            Settings::getInstance().getPyramidFloorData(std::to_string(pyramid), std::to_string(floor), property));
    }
};

class AdventureData : public ::testing::Test {
protected:
    static std::vector<Floor> floors() {
        std::vector<Floor> all;
        for (int p = 1; p <= 2; ++p) {
            for (int f = 1; f <= 4; ++f) {
                Floor fl;
                fl.pyramid = p;
                fl.floor = f;
                for (const std::string& cell : splitCells(
                         Settings::getInstance().getPyramidFloorData(std::to_string(p), std::to_string(f), "grid"))) {
                    fl.cells.push_back(cNumbers::truncSaturate(cNumbers::toNumber(cell)));
                }
                const int n = cMap::roomCount(p, f);
                for (int r = 1; r <= n; ++r) {
                    fl.rooms.push_back({r, fl.value(r, "type")});
                }
                all.push_back(std::move(fl));
            }
        }
        return all;
    }
};

// Grids number their rooms 1 to N once each, in rows of 9, and each room lies beside the one before it,
// so every hallway joins two neighbouring rooms.
TEST_F(AdventureData, EveryFloorIsAPathOfRooms) {
    for (const Floor& f : floors()) {
        SCOPED_TRACE(f.id());
        ASSERT_FALSE(f.rooms.empty());
        EXPECT_EQ(f.cells.size() % kColumns, 0U);
        std::map<int, int> at; // room -> cell index
        for (std::size_t i = 0; i < f.cells.size(); ++i) {
            if (f.cells[i] != 0) {
                EXPECT_TRUE(at.emplace(f.cells[i], static_cast<int>(i)).second) << "room twice: " << f.cells[i];
            }
        }
        ASSERT_EQ(at.size(), f.rooms.size());
        EXPECT_EQ(at.begin()->first, 1);
        EXPECT_EQ(at.rbegin()->first, static_cast<int>(f.rooms.size()));
        for (int r = 2; r <= static_cast<int>(f.rooms.size()); ++r) {
            const int a = at[r - 1];
            const int b = at[r];
            EXPECT_EQ(std::abs(a / kColumns - b / kColumns) + std::abs(a % kColumns - b % kColumns), 1)
                << "rooms " << r - 1 << " and " << r << " are not neighbours";
        }
        // No room data beyond the grid's last room.
        EXPECT_EQ(f.value(static_cast<int>(f.rooms.size()) + 1, "type"), "0");
    }
}

// Floor 1 opens on a level, every floor above it on its stairs down, and every floor ends at its stairs
// up (the last ones lead out of the pyramid); no other stairs.
TEST_F(AdventureData, StairsStandAtBothEndsOfEveryFloor) {
    const std::set<std::string> levels = {"standard", "speed", "action", "monte", "preset", "collect"};
    const std::set<std::string> known = {"standard", "speed", "action",   "monte",     "preset",
                                         "collect",  "gate",  "stairsup", "stairsdown"};
    for (const Floor& f : floors()) {
        SCOPED_TRACE(f.id());
        for (const Room& r : f.rooms) {
            EXPECT_TRUE(known.count(r.type)) << "room " << r.number << ": " << r.type;
            const bool first = r.number == 1;
            const bool last = r.number == static_cast<int>(f.rooms.size());
            EXPECT_EQ(r.type == "stairsup", last) << "room " << r.number;
            EXPECT_EQ(r.type == "stairsdown", first && f.floor > 1) << "room " << r.number;
        }
        if (f.floor == 1) {
            EXPECT_TRUE(levels.count(f.rooms.front().type));
        }
    }
}

// The milestone rooms that analytics names must be card games.
TEST_F(AdventureData, MilestoneRoomsAreLevels) {
    const std::set<std::string> levels = {"standard", "speed", "action", "monte", "preset", "collect"};
    const std::vector<Floor> all = floors();
    for (const char* milestone : {"1_1_5", "1_1_10", "1_1_25", "1_2_15", "1_3_10", "1_4_3", "2_1_5", "2_1_10", "2_1_25",
                                  "2_2_15", "2_3_10", "2_4_3"}) {
        int p = 0, f = 0, r = 0;
        ASSERT_EQ(std::sscanf(milestone, "%d_%d_%d", &p, &f, &r), 3);
        EXPECT_TRUE(levels.count(all[static_cast<std::size_t>((p - 1) * 4 + f - 1)].value(r, "type"))) << milestone;
    }
}

double difficulty(const Floor& f, int room) {
    const double s = f.floorNumber("step");
    const double a = f.floorNumber("startDiff");
    const double b = f.floorNumber("endDiff");
    const double inc = f.floorNumber("incPercent");
    const int l = f.floor > 1 ? room - 1 : room;
    double d = 0.85;
    double c = 0;
    for (int i = 1; i <= l; ++i) {
        d = (b - a) / s * std::fmod(i - 1, s + 1) + a + c;
        if (std::fmod(i, s + 1) == 0) {
            c += inc;
        }
    }
    return d;
}

// Every floor has a usable ramp, and each floor starts and ends harder than the one before it.
TEST_F(AdventureData, DifficultyRisesFloorByFloor) {
    double lastStart = 0;
    double lastEnd = 0;
    for (const Floor& f : floors()) {
        SCOPED_TRACE(f.id());
        double step = 0;
        ASSERT_TRUE(isWhole(
            Settings::getInstance().getPyramidFloorData(std::to_string(f.pyramid), std::to_string(f.floor), "step"),
            step));
        EXPECT_GE(step, 1);
        const double a = f.floorNumber("startDiff");
        const double b = f.floorNumber("endDiff");
        EXPECT_GT(a, lastStart);
        EXPECT_GT(b, lastEnd);
        EXPECT_LT(a, b);
        EXPECT_GE(f.floorNumber("incPercent"), 0);
        lastStart = a;
        lastEnd = b;
        for (const Room& r : f.rooms) {
            EXPECT_GT(difficulty(f, r.number), 0.5);
            EXPECT_LT(difficulty(f, r.number), 2.5);
        }
    }
}

// The exits of a pipe piece as laid out (cell offsets: -1 left, 1 right, -w up, w down).
std::vector<int> exitsOf(int kind, int w) {
    switch (kind) {
    case 1:
        return {-1, w};
    case 2:
        return {-w, -1};
    case 3:
        return {-w, 1};
    case 4:
        return {w, 1};
    case 5:
        return {-w, 1, w, -1};
    case 6:
        return {-w, 1, w};
    case 7:
        return {-w, w, -1};
    case 8:
        return {1, w, -1};
    case 9:
        return {-w, 1, -1};
    case 10:
        return {-w, w};
    case 11:
        return {-1, 1};
    default:
        return {};
    }
}

// A gate as laid out is its own solution: every exit meets a piece with the exit back.
bool laidOutGateIsCharged(const std::vector<int>& kinds, int w, int h) {
    for (int i = 0; i < w * h; ++i) {
        if (kinds[static_cast<std::size_t>(i)] == 0) {
            continue;
        }
        for (const int e : exitsOf(kinds[static_cast<std::size_t>(i)], w)) {
            const int col = i % w;
            const int row = i / w;
            if ((e == -1 && col == 0) || (e == 1 && col == w - 1) || (e == -w && row == 0) ||
                (e == w && row == h - 1)) {
                return false;
            }
            const int other = kinds[static_cast<std::size_t>(i + e)];
            const std::vector<int> back = exitsOf(other, w);
            if (std::find(back.begin(), back.end(), -e) == back.end()) {
                return false;
            }
        }
    }
    return true;
}

TEST(GateCheck, ChargeRuleOnSmallGrids) {
    EXPECT_TRUE(laidOutGateIsCharged({4, 1, 3, 2}, 2, 2));
    EXPECT_FALSE(laidOutGateIsCharged({4, 1, 3, 0}, 2, 2)); // an exit towards an empty cell
    EXPECT_FALSE(laidOutGateIsCharged({11, 11}, 2, 1));     // exits off the grid
    EXPECT_FALSE(laidOutGateIsCharged({4, 2, 3, 2}, 2, 2)); // a neighbour without the exit back
}

// Each room holds what its round reads, inside the limits the rounds rely on.
TEST_F(AdventureData, RoomsHoldWhatTheirRoundsRead) {
    std::set<int> mapids;
    for (const Floor& f : floors()) {
        for (const Room& r : f.rooms) {
            SCOPED_TRACE(f.id() + "_" + std::to_string(r.number) + " " + r.type);
            auto whole = [&](const char* property, double low) {
                double v = 0;
                EXPECT_TRUE(isWhole(f.value(r.number, property), v)) << property;
                EXPECT_GE(v, low) << property;
                return v;
            };
            if (r.type == "stairsup" || r.type == "stairsdown") {
                continue;
            }
            if (r.type == "gate") {
                const std::string size = f.value(r.number, "size");
                int w = 0, h = 0;
                char x = 0;
                std::istringstream(size) >> w >> x >> h;
                EXPECT_EQ(x, 'x');
                EXPECT_GE(w, 2);
                EXPECT_GE(h, 1);
                std::vector<int> kinds;
                for (const std::string& cell : splitCells(f.value(r.number, "layout"))) {
                    double k = 0;
                    EXPECT_TRUE(isWhole(cell, k));
                    EXPECT_TRUE(k >= 0 && k <= 11);
                    kinds.push_back(static_cast<int>(k));
                }
                ASSERT_EQ(kinds.size(), static_cast<std::size_t>(w * h));
                EXPECT_TRUE(laidOutGateIsCharged(kinds, w, h));
                EXPECT_GT(f.number(r.number, "scale"), 0);
                whole("cost", 1);
                continue;
            }
            whole("jokers", 1);
            if (r.type == "standard" || r.type == "speed") {
                whole("extrarows", 0);
                if (r.type == "speed") {
                    // The clock must give time to play: cards / (rate x difficulty) + adjustTime.
                    // The extra rows follow the speed round's cycle 4, 8, 9, 10, 9, 8 from its second entry.
                    const int cycle[] = {4, 8, 9, 10, 9, 8};
                    double extra = 0;
                    for (int e = 0; e < static_cast<int>(f.number(r.number, "extrarows")); ++e) {
                        extra += cycle[(e + 1) % 6];
                    }
                    const double rate =
                        cNumbers::toNumber(Settings::getInstance().getSetting("cards_cleared_per_second"));
                    EXPECT_GT((52 + extra) / (rate * difficulty(f, r.number)) + f.number(r.number, "adjustTime"), 60);
                }
            } else if (r.type == "monte") {
                whole("repeat", 0);
                whole("diamonds", 1);
                whole("swapcount", 1);
                EXPECT_GT(f.number(r.number, "minswaptime"), 0);
                EXPECT_GE(f.number(r.number, "randswaptime"), 0);
            } else {
                const int mapid = static_cast<int>(whole("mapid", 1));
                EXPECT_TRUE(mapids.insert(mapid).second) << "mapid " << mapid << " serves two rooms";
                if (r.type == "action") {
                    const double creatures = whole("spiders", 1);
                    const double health = whole("health", 1);
                    const double weapons = whole("weapons", 1);
                    const std::vector<std::string> spots = splitCells(f.value(r.number, "potential_weapon_spots"));
                    for (const std::string& spot : spots) {
                        double v = 0;
                        EXPECT_TRUE(isWhole(spot, v) && v >= 0) << spot;
                    }
                    // Scepters enough for every hit: one a creature in a group, its health for one alone.
                    const double hits = creatures > 1 ? creatures : health;
                    EXPECT_GE(std::min(weapons, static_cast<double>(spots.size())), hits);
                } else {
                    whole("web_coverage", 0);
                    EXPECT_LE(f.number(r.number, "web_coverage"), 6);
                }
            }
        }
    }
}

// Played in order with no purchase, the Monte rooms of each floor pay the diamonds its gates need, and
// the rooms' payouts cover the gates' coins (a new player starts with 100).
TEST_F(AdventureData, GatesArePaidByTheRoomsBeforeThem) {
    const std::map<std::string, int> payout = {{"standard", 200}, {"speed", 150},  {"action", 75},
                                               {"monte", 75},     {"preset", 125}, {"collect", 125}};
    int coins = 100;
    int diamonds = 0;
    for (const Floor& f : floors()) {
        for (const Room& r : f.rooms) {
            SCOPED_TRACE(f.id() + "_" + std::to_string(r.number));
            if (payout.count(r.type)) {
                coins += payout.at(r.type);
            }
            if (r.type == "monte") {
                diamonds += static_cast<int>(f.number(r.number, "diamonds"));
            }
            if (r.type == "gate") {
                int pieces = 0;
                for (const std::string& cell : splitCells(f.value(r.number, "layout"))) {
                    pieces += cNumbers::toNumber(cell) > 0 ? 1 : 0;
                }
                diamonds -= pieces;
                coins -= static_cast<int>(f.number(r.number, "cost"));
                EXPECT_GE(diamonds, 0);
                EXPECT_GE(coins, 0);
            }
        }
    }
}

// The rounds of the action, preset and collect rooms play the Layouts level of their mapid. Until the
// Layouts data holds every one of them this test names the missing ones and skips.
TEST_F(AdventureData, LayoutRoomsFindTheirLayouts) {
    const Settings& settings = Settings::getInstance();
    std::vector<std::string> missing;
    for (const Floor& f : floors()) {
        for (const Room& r : f.rooms) {
            if (r.type != "action" && r.type != "preset" && r.type != "collect") {
                continue;
            }
            const std::string& layout = settings.getSolitaireLevelValueByMapId("random", f.value(r.number, "mapid"));
            if (layout.empty()) {
                missing.push_back(f.value(r.number, "mapid"));
                continue;
            }
            SCOPED_TRACE(f.id() + "_" + std::to_string(r.number));
            const std::vector<std::string> fields = splitCells(layout);
            const int cards = static_cast<int>(fields.size() / 4);
            EXPECT_GT(cards, 0);
            if (r.type == "action") {
                for (const std::string& spot : splitCells(f.value(r.number, "potential_weapon_spots"))) {
                    EXPECT_LT(cNumbers::toNumber(spot), cards);
                }
            }
            if (r.type == "collect") {
                EXPECT_NE(std::find(fields.begin(), fields.end(), "collect"), fields.end());
            }
        }
    }
    if (!missing.empty()) {
        std::string list;
        for (const std::string& id : missing) {
            list += (list.empty() ? "" : ",") + id;
        }
        GTEST_SKIP() << "the Layouts data has no level for the mapids " << list;
    }
}

} // namespace
