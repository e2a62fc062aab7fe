// The result screens of Classic and of the Layouts games: the score and the coins as they show, the
// hidden submit button and share buttons (no share host in this build), the best score kept only when it
// is beaten, the closed gap of the Layouts screen and where each screen leads.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/text/zelQuadBatch.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/menus/cGameOver.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

namespace {

class ResultScreen : public CardGameFixture {
protected:
    std::string text(const char* id) { return cSceneManager::getTextPointer(id)->currentText; }
    bool shown(const char* id) { return cSceneManager::getButtonPointer(id)->visible(); }
    void press(const char* id) { cSceneManager::getButtonPointer(id)->cbFunc(id); }
};

} // namespace

TEST_F(ResultScreen, TheClassicScreenShowsTheWholeScoreAndTheCoinsAndLeadsToTheMenu) {
    startGame();
    cBaseCardGame::finalScore = 1234567.9;
    cMain::groupingCoinsEarned = 6;
    request(cState::GAME_OVER);
    EXPECT_EQ(text("finalScore"), "1,234,567");
    EXPECT_EQ(text("coinsEarned"), "6");
    EXPECT_FALSE(shown("btnSubmit"));
    // No share host in this build: no share buttons, and no share page to open.
    EXPECT_FALSE(shown("btnTwitter"));
    EXPECT_FALSE(shown("btnFacebook"));
    EXPECT_EQ(cGameOver::twitterShareAddress(5), "");
    EXPECT_FALSE(cSceneManager::getTextPointer("bonusCoins")->visible());
    EXPECT_EQ(cSceneManager::getButtonPointer("btnClose")->currentText, "Main Menu");
    press("btnClose");
    EXPECT_EQ(game().sceneState, cState::MENU);
}

TEST_F(ResultScreen, TheLayoutsScreenKeepsABetterScoreOnlyAndReturnsToTheKeptScreen) {
    startGame();
    cSolitaireSelect::currentGroup = "random";
    cSolitaireSelect::currentLevelName = "Pyramid";
    cPrePlay::levelName = "Pyramid";
    cPrePlay::bCustomLayouts = true;
    request(cState::PRE_PLAY);
    cBaseCardGame::finalScore = 2500.5;
    request(cState::GAME_OVER_PRESET, true);
    EXPECT_EQ(text("finalScore"), "2,500");
    EXPECT_EQ(cMain::loadSolitaireScore("random", "Pyramid"), 2500.5);
    // No share button: the way back stands in the middle.
    EXPECT_EQ(cSceneManager::getButtonPointer("btnClose")->x(),
              512 - cSceneManager::getButtonPointer("btnClose")->width() / 2);
    // The shop button opens the coin shop once.
    scene()->sceneButtonPressed("btnShopCoinsDirect");
    EXPECT_TRUE(scene()->coinStore->visible());
    press("btnClose");
    EXPECT_EQ(game().sceneState, cState::PRE_PLAY);
    cBaseCardGame::finalScore = 900;
    request(cState::GAME_OVER_PRESET);
    EXPECT_EQ(cMain::loadSolitaireScore("random", "Pyramid"), 2500.5);
}
