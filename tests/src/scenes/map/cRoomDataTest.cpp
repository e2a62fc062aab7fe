// A room as its round reads it, and the coins each round pays at its end.
#include "src/scenes/map/cRoomData.h"

#include "src/Settings.h"
#include "src/deck/cGameOverRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using G = cGameOverRules;

// A win pays the round's full levelCoins and either kind of loss pays a quarter of it, with the
// fraction dropped.
TEST(RoomData, PayoutsByRoundAndOutcome) {
    struct Case {
        const char* type;
        std::int32_t won, lost;
    };
    // The lost column is won / 4 rounded down: speed 150 / 4 = 37.5 gives 37, action 75 / 4 =
    // 18.75 gives 18. Gates and stairs pay nothing either way.
    const Case cases[] = {{"standard", 200, 50}, {"speed", 150, 37},   {"action", 75, 18}, {"monte", 75, 18},
                          {"preset", 125, 31},   {"collect", 125, 31}, {"gate", 0, 0},     {"stairsup", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(cRoomData::levelCoins(c.type), c.won);
        EXPECT_EQ(cRoomData::payout(c.type, G::LEVEL_COMPLETE), c.won);
        EXPECT_EQ(cRoomData::payout(c.type, G::NO_MATCHES_LF), c.lost);
        EXPECT_EQ(cRoomData::payout(c.type, G::NO_TIME_LF), c.lost);
        // An outcome that is neither the win nor one of the two losses pays nothing, even in a
        // round that has coins.
        EXPECT_EQ(cRoomData::payout(c.type, -1), 0);
    }
}

class RoomDataRead : public ::testing::Test {
protected:
    // The test document is set through a static call and outlives the fixture object, so it is
    // replaced here to keep later tests from reading these rooms.
    void TearDown() override { Settings::useDocumentForTests(""); }
};

TEST_F(RoomDataRead, PropertiesLeftOutReadAsZero) {
    // Floor 1 has a difficulty ramp and three rooms; floor 2 has no ramp and lists only a room
    // with id 2. The first two properties stand outside the maps.
    Settings::useDocumentForTests(R"(<settings><game>
        <property id="card_matches_per_card_dealt" value="1.5"/>
        <property id="cards_cleared_per_second" value="0.35"/>
        <mapMode><maps><pyramid id="1">
          <floor id="1">
            <property id="step" value="4"/><property id="startDiff" value="1"/>
            <property id="endDiff" value="2"/><property id="incPercent" value="0.1"/>
            <locationData>
              <location id="1"><property id="type" value="action"/><property id="jokers" value="2"/>
                <property id="potential_weapon_spots" value=" 3, 7,x,11 "/><property id="weapons" value="2.9"/>
              </location>
              <location id="2"><property id="type" value="speed"/><property id="adjustTime" value="-12.5"/></location>
              <location id="3"><property id="type" value="action"/></location>
            </locationData>
          </floor>
          <floor id="2"><locationData><location id="2"><property id="type" value="monte"/></location></locationData>
          </floor>
        </pyramid></maps></mapMode></game></settings>)");
    const cRoomData a = cRoomData::read(1, 1, 1);
    EXPECT_EQ(a.type, "action");
    EXPECT_EQ(a.jokers, 2);
    // The fraction is cut, not rounded: 2.9 weapons read as 2.
    EXPECT_EQ(a.weapons, 2);
    // Blanks around a number are ignored, and the unreadable x becomes 0 but keeps its place in
    // the list.
    EXPECT_EQ(a.weaponSpots, (std::vector<std::int32_t>{3, 7, 0, 11}));
    EXPECT_EQ(a.health, 0);
    EXPECT_DOUBLE_EQ(a.difficulty, 1);
    EXPECT_DOUBLE_EQ(a.matchesPerCard, 1.5);
    EXPECT_DOUBLE_EQ(a.clearedPerSecond, 0.35);
    const cRoomData s = cRoomData::read(1, 1, 2);
    EXPECT_DOUBLE_EQ(s.adjustTime, -12.5);
    // One room into a ramp of 4 steps from 1 to 2: 1 + (2 - 1) / 4 = 1.25.
    EXPECT_DOUBLE_EQ(s.difficulty, 1.25);
    // Spots left out: the single card 0.
    EXPECT_EQ(cRoomData::read(1, 1, 3).weaponSpots, (std::vector<std::int32_t>{0}));
    // A floor without a ramp: 0 (the stocks count it as 1); its stairs down count no room, 0.85.
    const cRoomData m = cRoomData::read(1, 2, 2);
    // Rooms are found by id, not by position: id 2 is the first location listed on this floor.
    EXPECT_EQ(m.type, "monte");
    EXPECT_EQ(m.difficulty, 0);
    EXPECT_DOUBLE_EQ(cRoomData::roomDifficulty(1, 2, 1), 0.85);
    EXPECT_EQ(m.diamonds, 0);
    // No such room at all.
    EXPECT_EQ(cRoomData::read(3, 9, 99).type, "0");
}

} // namespace
