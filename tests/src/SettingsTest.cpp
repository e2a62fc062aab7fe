/*
 * Checks the settings lookups twice over: against the document the program embeds, and against a
 * small XML text whose gaps and odd ids are chosen to reach the fallback answers. Both read the
 * one table behind getInstance(). The fixture cases swap kFixture into it before they run, and
 * nothing in these tests puts the embedded document back, so the embedded checks are declared
 * first and run first in gtest's default order. Values are compared as texts, and cNumbers turns
 * them into numbers where a test needs one.
 */
#include "src/Settings.h"

#include "framework/utils/cNumbers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The map and Layouts cases of the lookups, as a small document of their own.
constexpr const char* kFixture = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 R"(<!-- fixture -->
<settings><game>
  <property id="undoCost" value="0"/>
  <property id="back_order" value="0,2,3,1,7,5,6,4"/>
  <mapMode><maps>
    <pyramid id="1">
      <property id="theme" value="sand"/>
      <floor id="3">
        <property id="step" value="4"/>
        <locationData>
          <location id="2"><property id="type" value="speed"/></location>
        </locationData>
      </floor>
    </pyramid>
  </maps></mapMode>
  <solitaireMode>
    <property id="mode" value="layouts"/>
    <levelData>
      <group id="random">
        <property id="description" value="Various"/>
        <levels>
          <level id="1" mapid="0"><property id="description" value="Classic"/><property id="layout" value="L1"/></level>
          <level id="2" mapid="7"><property id="description" value="Pickup"/><property id="layout" value="L2"/></level>
          <level id="600" mapid="9"><property id="description" value="Hidden"/><property id="layout" value="L600"/></level>
          <level id="3"><property id="description" value="Tower"/><property id="layout" value="L3"/><property id="decksize" value="30"/></level>
        </levels>
      </group>
      <group id="tail">
        <levels>
          <level id="1"><property id="description" value="A"/></level>
          <level id="2"><property id="description" value="B"/></level>
          <level id="600"><property id="description" value="C"/></level>
        </levels>
      </group>
      <group id="odd">
        <levels>
          <level id="x"><property id="description" value="NoNumber"/></level>
        </levels>
      </group>
      <group id="empty"><levels/></group>
    </levelData>
  </solitaireMode>
</game></settings>)";

// Each case starts from a freshly installed kFixture, so its expected values can be read straight
// off the text above and don't change when the game is tuned.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override { Settings::useDocumentForTests(kFixture); }
    // Bound while the test object is constructed, before SetUp swaps the document. The swap
    // therefore has to refill this same table and not replace it with another object.
    Settings& s = Settings::getInstance();
};

// The table is made through getInstance() first, so the direct construction below is an attempt at
// a second one and has to throw.
TEST(SettingsTable, OnlyGetInstanceMakesTheTable) {
    Settings& first = Settings::getInstance();
    EXPECT_EQ(&first, &Settings::getInstance());
    // A hand-written try is used because the message is checked as well as the type. FAIL() is
    // reached only if nothing was thrown, and an exception of another type passes the handler and
    // fails the test.
    try {
        Settings second;
        FAIL() << "a second table was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Settings can only be accessed through Settings.getInstance()");
    }
}

// Pins the embedded values, so a deliberate change to one of these rows has to be made here too.
// Comparing texts also pins the spelling: "1.50" would fail where "1.5" is expected.
TEST(SettingsTable, EmbeddedDocumentHoldsEveryTuningRow) {
    struct Row {
        const char* id;
        const char* value;
    };
    const Row rows[] = {
        {"undoCost", "0"},
        {"undoCostIncrement", "100"},
        {"classicCost", "0"},
        {"surveyReward", "1000"},
        {"surveyRewardDiamonds", "1"},
        {"chestReward", "200"},
        {"movieReward", "170"},
        {"chestRewardTime", "1800"},
        {"coinsPerMatch", "7"},
        {"coinsPerMatchTimed", "7"},
        {"coinsStreakMult", "1.5"},
        {"coinsStreakMultTimed", "1.75"},
        {"extraJokers", "3"},
        {"extraPointsMult", "2"},
        {"extraTime", "60"},
        {"extraJokersCost", "2000"},
        {"extraPointsMultCost", "300"},
        {"extraTimeCost", "1000"},
        {"revealCardsCost", "2800"},
        {"layoutsExtraJokersCost", "250"},
        {"layoutsExtraPointsMultCost", "150"},
        {"layoutsExtraTimeCost", "250"},
        {"layoutsRevealCardsCost", "280"},
        {"dailyBonus", "250"},
        {"avgCardsPerSecond", "0.325"},
        {"coinsPer15Minutes", "750"},
        {"cards_rescue_cost", "200"},
        {"cards_rescue_award", "8"},
        {"time_rescue_cost", "650"},
        {"time_rescue_award", "45"},
        {"coinpack1", "5000"},
        {"coinpack2", "18000"},
        {"coinpack3", "61000"},
        {"coinpack4", "192000"},
        {"coinpack5", "340000"},
        {"coinpack6", "690000"},
        {"coinpack3a", "95000"},
        {"coinpack7", "19000"},
        {"coinpack1_04_2015", "2500"},
        {"coinpack2_04_2015", "8000"},
        {"coinpack3_04_2015", "26000"},
        {"coinpack4_04_2015", "39000"},
        {"coinpack5_04_2015", "80000"},
        {"diamondpack1_04_2015", "6"},
        {"diamondpack2_04_2015", "19"},
        {"diamondpack3_04_2015", "33"},
        {"diamondpack4_04_2015", "67"},
        {"diamondpack5_04_2015", "150"},
        {"diamondpack1", "6"},
        {"diamondpack2", "19"},
        {"diamondpack3", "33"},
        {"diamondpack4", "67"},
        {"diamondpack5", "150"},
        {"diamondpack6", "400"},
        {"back0_cost", "0"},
        {"back1_cost", "5500"},
        {"back2_cost", "4500"},
        {"back3_cost", "4500"},
        {"back4_cost", "12000"},
        {"back5_cost", "8500"},
        {"back6_cost", "10000"},
        {"back7_cost", "6500"},
        {"back_order", "0,2,3,1,7,5,6,4"},
    };
    const Settings& s = Settings::getInstance();
    for (const Row& row : rows) {
        // EXPECT and not ASSERT, so one run reports all the rows that differ, each by its id.
        EXPECT_EQ(s.getSetting(row.id), row.value) << row.id;
    }
    // The two stock-sizing rows must give every round a stock and a clock.
    EXPECT_GT(cNumbers::toNumber(s.getSetting("card_matches_per_card_dealt")), 0.0);
    // The quotient is cut to a whole number, so the row may be 52 at most. A value of 60 gives
    // 0.86, which becomes 0 and fails, although it passes the check for being positive.
    EXPECT_GE(static_cast<int>(52 / cNumbers::toNumber(s.getSetting("card_matches_per_card_dealt"))), 1);
    EXPECT_GT(cNumbers::toNumber(s.getSetting("cards_cleared_per_second")), 0.0);
    // Both Layouts groups the chooser opens are there and hold levels.
    EXPECT_FALSE(s.getSolitaireGroupData("preset", "description").empty());
    // This lookup answers a level's layout text, so a non-empty answer shows that the group, its
    // level "1" and that level's layout are all present.
    EXPECT_FALSE(s.getSolitaireLevelValueById("random", "1").empty());
}

// Two kinds of fallback are kept apart here: general, pyramid, floor and group rows answer empty
// text, while location rows answer "0". Callers that join a location value into a name depend on
// the difference.
TEST_F(SettingsFixture, MissingRowsAnswerEmptyTextOrZeroForRooms) {
    EXPECT_EQ(s.getSetting("noSuchRow"), "");
    // Empty text converts to 0, so arithmetic on a missing row goes on with zero and needs no
    // separate check.
    EXPECT_EQ(cNumbers::toNumber(s.getSetting("noSuchRow")), 0.0);
    EXPECT_EQ(s.getPyramidSetting("1", "theme"), "sand");
    EXPECT_EQ(s.getPyramidSetting("2", "theme"), "");
    EXPECT_EQ(s.getPyramidFloorData("1", "3", "step"), "4");
    EXPECT_EQ(s.getPyramidFloorData("1", "3", "grid"), "");
    EXPECT_EQ(s.getPyramidLocationData("1", "3", "2", "type"), "speed");
    // A missing room row reads as the number 0, so a button name made from it is "0_button".
    EXPECT_EQ(s.getPyramidLocationData("1", "3", "2", "web_coverage") + "_button", "0_button");
    // The fallback is the same whichever step of the path is missing: the row above, location "9"
    // here, or the whole pyramid "5" below.
    EXPECT_EQ(s.getPyramidLocationData("1", "3", "9", "type"), "0");
    EXPECT_EQ(s.getPyramidLocationData("5", "3", "2", "type"), "0");
    EXPECT_EQ(s.getSolitaireGameSetting("mode"), "layouts");
    EXPECT_EQ(s.getSolitaireGroupData("random", "description"), "Various");
    EXPECT_EQ(s.getSolitaireGroupData("nogroup", "description"), "");
}

// Ids are never compared as numbers or without regard to case: "03" does not find floor "3", and
// "UndoCost" does not find "undoCost".
TEST_F(SettingsFixture, IdsCompareAsExactTexts) {
    EXPECT_EQ(s.getPyramidFloorData("1", "03", "step"), "");
    EXPECT_EQ(s.getPyramidLocationData("1", "3", "02", "type"), "0");
    EXPECT_EQ(s.getSetting("UndoCost"), "");
    EXPECT_EQ(s.getSetting("back_order"), "0,2,3,1,7,5,6,4");
}

TEST_F(SettingsFixture, LevelsByNameIdAndMapId) {
    EXPECT_EQ(s.getSolitaireLevelValue("random", "Tower", "decksize"), "30");
    // The index counts from zero in document order: Classic 0, Pickup 1, Hidden 2, Tower 3. The
    // level with id 600 takes a place like the others.
    EXPECT_EQ(s.getSolitaireGroupLevelIndex("random", "Tower"), 3);
    // A name no level carries stands for the group's first level.
    EXPECT_EQ(s.getSolitaireGroupLevelIndex("random", "Nobody"), 0);
    EXPECT_EQ(s.getSolitaireLevelValue("random", "Nobody", "layout"), "L1");
    // An unknown group gives 0 as well, so 0 by itself does not tell a first level from a failed
    // search.
    EXPECT_EQ(s.getSolitaireGroupLevelIndex("nogroup", "Tower"), 0);
    // A missing or empty group has no level to stand in.
    EXPECT_EQ(s.getSolitaireLevelValue("empty", "Tower", "layout"), "");
    EXPECT_EQ(s.getSolitaireLevelValue("nogroup", "Tower", "layout"), "");

    EXPECT_EQ(s.getSolitaireLevelValueById("random", "2"), "L2");
    EXPECT_EQ(s.getSolitaireLevelValueById("random", "02"), "");
    // Map ids are a separate key from level ids: map "9" belongs to level "600". That level has no
    // name in the names list, yet direct lookups still reach it.
    EXPECT_EQ(s.getSolitaireLevelValueByMapId("random", "9"), "L600");
    EXPECT_EQ(s.getSolitaireLevelValueByMapId("random", "8"), "");
    EXPECT_EQ(s.getSolitaireLevelMapId("random", "2"), "7");
    // Level "3" exists but carries no mapid attribute, which reads as empty text just as an
    // unknown level would.
    EXPECT_EQ(s.getSolitaireLevelMapId("random", "3"), "");
    EXPECT_EQ(s.getSolitaireLevelNameById("random", "600"), "Hidden");
    EXPECT_EQ(s.getSolitaireLevelNameById("nogroup", "1"), "");
}

// Level 600 is left out by name but not by place. In "random" Tower follows it, so an empty name
// holds position 2 and Tower stays at 3, in step with the level index.
TEST_F(SettingsFixture, NamesListKeepsGapsAndEndsAtTheLastListedLevel) {
    const std::vector<std::string> withGap = s.getSolitaireGroupLevelNames("random");
    // ASSERT, because the lines below index up to 3 and would read past the end of a shorter list.
    ASSERT_EQ(withGap.size(), 4u);
    EXPECT_EQ(withGap[0], "Classic");
    EXPECT_EQ(withGap[1], "Pickup");
    EXPECT_EQ(withGap[2], "");
    EXPECT_EQ(withGap[3], "Tower");

    // Here level 600 comes last, so no listed level needs its place kept and the list stops after
    // B, without an empty third name.
    EXPECT_EQ(s.getSolitaireGroupLevelNames("tail"), (std::vector<std::string>{"A", "B"}));
    // An id that is no number counts as 0 and is listed.
    EXPECT_EQ(s.getSolitaireGroupLevelNames("odd"), (std::vector<std::string>{"NoNumber"}));
    EXPECT_TRUE(s.getSolitaireGroupLevelNames("nogroup").empty());
}

} // namespace
