// The adventure's result screen and its complete screen in the running game: the header by the game-over
// reason, the coins of the round, the hidden bonus line, Return to Map as the only way on (back to the kept
// map, which pans only after a win at the frontier); the complete screen's caption, its one button and its
// inert shop buttons; and the rounds' stand-in ending a room with the result a developer asks for.
#include "src/scenes/map/cGameOverMap.h"
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cGameOverRules.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cRoundStandIn.h"
#include "tests/support/AdventureFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class AdventureResult : public AdventureFixture {
protected:
    std::string text(const char* id) { return cSceneManager::getTextPointer(id)->currentText; }
    bool shown(const char* id) { return cSceneManager::getTextPointer(id)->visible(); }
};

TEST_F(AdventureResult, NamesTheOutcomeAndTheCoinsOfTheRound) {
    const struct {
        std::int32_t reason;
        std::int32_t coins;
        const char* header;
        const char* coinsText;
    } table[] = {
        {cGameOverRules::LEVEL_COMPLETE, 75, "level_complete_map", "75"},
        {cGameOverRules::NO_MATCHES_LF, 18, "level_failed", "18"},
        {cGameOverRules::NO_TIME_LF, 37, "level_failed", "37"},
        {cGameOverRules::LEVEL_COMPLETE, 1250, "level_complete_map", "1,250"},
        {-1, 0, "level_complete_map", "0"},
    };
    start();
    for (const auto& row : table) {
        SCOPED_TRACE(row.header);
        cBaseCardGame::gameOverReason = row.reason;
        cMain::groupingCoinsEarned = row.coins;
        request(cState::GAME_OVER_MAP);
        EXPECT_EQ(text("headerText"), cLanguage::getText(row.header));
        EXPECT_EQ(text("coinsEarned"), row.coinsText);
        EXPECT_EQ(text("earnedCoinsHeader"), cLanguage::getText("earnedCoinsHeader"));
        EXPECT_FALSE(shown("bonusCoins"));
        EXPECT_FALSE(shown("bonusCoinsHeader"));
        EXPECT_EQ(cSceneManager::getButtonPointer("btnMap")->currentText, cLanguage::getText("btnMap"));
        EXPECT_EQ(cGameOverMap::headerKey(row.reason), std::string(row.header));
    }
}

TEST_F(AdventureResult, ReturnToMapBringsBackTheKeptMapPanningOnlyAfterAWinAtTheFrontier) {
    progress(1, 1, {{1, 1, 5}});
    openMap();
    for (const int room : {3, 5}) {
        pressRoom(room);
        cMap::passedLevel();
        cBaseCardGame::gameOverReason = cGameOverRules::LEVEL_COMPLETE;
        request(cState::GAME_OVER_MAP);
        // Back does nothing here beyond the base's part.
        back();
        EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
        pressSceneButton("btnMap");
        ASSERT_TRUE(map());
        EXPECT_EQ(cMapStatus::currentFloor, 1);
    }
    EXPECT_EQ(logged("map: 1-1 pans from room 5 to room 6"), 1);
    EXPECT_EQ(logged("map: 1-1 pans"), 1);
}

TEST_F(AdventureResult, TheCompleteScreenCongratulatesAndLeadsOnlyToTheMenu) {
    start();
    request(cState::COMPLETE);
    // "header" names texts of many dialogs and has no language text: the file's own words stand.
    EXPECT_EQ(text("header"), "Pyramid Complete!");
    EXPECT_EQ(text("PyramidCompleteText"), cLanguage::getText("PyramidCompleteText"));
    EXPECT_EQ(cSceneManager::getButtonPointer("btnClose")->currentText, cLanguage::getText("main_menu"));
    for (const char* id : {"btnShopCoinsDirect", "btnShopCoins", "btnShopDiamonds"}) {
        pressSceneButton(id);
        EXPECT_FALSE(scene()->coinStore->visible()) << id;
        EXPECT_EQ(game().sceneState, cState::COMPLETE);
    }
    back();
    EXPECT_EQ(game().sceneState, cState::COMPLETE);
    pressSceneButton("btnClose");
    EXPECT_EQ(game().sceneState, cState::MENU);
}

// The developer's path through a room whose round is not played yet: the round ends on its first frame. The
// first such room of floor 1 is entered from the map at its frontier.
TEST_F(AdventureResult, TheRoundStandInEndsARoomWithTheResultAskedFor) {
    const struct {
        const char* result;
        std::int32_t passed; // frontier after the round, from the room's own
        const char* header;
        const char* coins;
    } table[] = {{"won", 1, "level_complete_map", "50"}, {"lost", 0, "level_failed", "12"}};
    bool bTried = false;
    for (const std::int32_t room : {5, 6, 8}) {
        for (const auto& row : table) {
            SCOPED_TRACE(std::string(row.result) + " in room " + std::to_string(room));
            setenv("ZENDRAL_ROOM_RESULT", row.result, 1);
            progress(1, 1, {{1, 1, room}});
            openMap();
            pressRoom(room);
            pressSceneButton("btnPlay");
            const bool bStandIn = dynamic_cast<cRoundStandIn*>(scene()) != nullptr;
            if (bStandIn) {
                bTried = true;
                frames(2);
                EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
                EXPECT_EQ(text("headerText"), cLanguage::getText(row.header));
                EXPECT_EQ(text("coinsEarned"), row.coins);
                EXPECT_EQ(cMapStatus::room(), room + row.passed);
                pressSceneButton("btnMap");
                EXPECT_TRUE(map());
            }
            unsetenv("ZENDRAL_ROOM_RESULT");
            TearDown();
            SetUp();
            if (!bStandIn) {
                break;
            }
        }
        if (bTried) {
            return;
        }
    }
    GTEST_SKIP() << "every round of floor 1 is played: the stand-in serves none";
}

} // namespace
