// The adventure as the game ships it: every floor and room of the embedded tuning table read the way the
// map and the rounds read them, checked for a shape the game can play through from the first room to the
// last stairs.
#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/scenes/map/cAttackRound.h"
#include "src/scenes/map/cGatePuzzle.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapGrid.h"
#include "src/scenes/map/cRoomData.h"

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
                for (const std::int32_t cell : cMapGrid::floorCells(p, f)) {
                    fl.cells.push_back(cell);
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

// A gate is at least 2 cells wide (its exits are cell offsets of 1 and W) and lists exactly one kind from 0
// to 11 for each of its W x H cells. Laid out, every piece is charged, so the scramble turns pieces away
// from a solution; at least one elbow or tee makes sure the gate never starts solved; and the solver finds
// turns that charge it.
void checkGate(const Floor& f, int room) {
    const cGatePuzzle::Layout l = cGatePuzzle::forRoom(f.pyramid, f.floor, room);
    EXPECT_GE(l.gridWidth, 2) << f.value(room, "size");
    EXPECT_GE(l.gridHeight, 1) << f.value(room, "size");
    const std::vector<std::string> entries = splitCells(f.value(room, "layout"));
    EXPECT_EQ(entries.size(), l.kinds.size());
    for (const std::string& entry : entries) {
        double k = 0;
        EXPECT_TRUE(isWhole(entry, k) && k >= 0 && k <= cPipePiece::KINDS) << entry;
    }
    cGatePuzzle laidOut(l);
    EXPECT_GT(laidOut.diamondsNeeded(), 0);
    laidOut.checkAll();
    bool turnsAway = false;
    for (const int cell : laidOut.pieceCells()) {
        const cPipePiece& p = *laidOut.piece(cell);
        EXPECT_TRUE(p.isCharged()) << "cell " << cell;
        turnsAway = turnsAway || (p.index != 5 && p.index != 10 && p.index != 11 && p.fStartRotation);
    }
    EXPECT_TRUE(turnsAway);
    EXPECT_TRUE(cGatePuzzle::solve(l).has_value());
    EXPECT_GT(l.scale, 0);
    EXPECT_GE(l.cost, 1);
}

// Each room holds what its round reads, inside the limits the rounds rely on; the rounds divide by the
// two tuning values.
TEST_F(AdventureData, RoomsHoldWhatTheirRoundsRead) {
    for (const char* id : {"card_matches_per_card_dealt", "cards_cleared_per_second"}) {
        EXPECT_GT(cNumbers::toNumber(Settings::getInstance().getSetting(id)), 0) << id;
    }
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
                checkGate(f, r.number);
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
                    whole("spiders", 1);
                    whole("health", 1);
                    whole("weapons", 1);
                    const std::vector<std::string> spots = splitCells(f.value(r.number, "potential_weapon_spots"));
                    for (const std::string& spot : spots) {
                        double v = 0;
                        EXPECT_TRUE(isWhole(spot, v) && v >= 0) << spot;
                    }
                    // Scepters enough for every hit (one a creature in a group, its health for one alone),
                    // each on a card of the room's layout.
                    const cRoomData room = cRoomData::read(f.pyramid, f.floor, r.number);
                    const std::int32_t cards = cAttackRound::layoutCardCount(
                        Settings::getInstance().getSolitaireLevelValueByMapId("random", std::to_string(mapid)));
                    EXPECT_TRUE(cAttackRound::winnable(room, cards))
                        << cAttackRound::scepterCount(room.weaponSpots, room.weapons, cards) << " scepters for "
                        << cAttackRound::hitsNeeded(room.spiders, room.health) << " hits";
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
                diamonds -= cGatePuzzle(cGatePuzzle::forRoom(f.pyramid, f.floor, r.number)).diamondsNeeded();
                coins -= static_cast<int>(f.number(r.number, "cost"));
                EXPECT_GE(diamonds, 0);
                EXPECT_GE(coins, 0);
            }
        }
    }
}

} // namespace
