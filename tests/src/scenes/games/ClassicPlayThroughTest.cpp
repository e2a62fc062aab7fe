// A whole timed Classic run from the main menu with real taps: Classic, Play Timed, then a player that
// taps a free card that matches (the one that frees most), else the stock, else the joker, through level 1
// and on until the game is lost; the rescue declined, the result screen, the main menu. The analytics
// events come in the order of the game's end, and the wallet on disk is the one the menu shows.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/store/LocalStore.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cClassicGame.h"
#include "tests/support/CardGameFixture.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

class PlayThrough : public CardGameFixture {
protected:
    // A tap on the middle of a button of the current scene, or of a dialog.
    void tapButton(const std::shared_ptr<zelButton>& button) {
        ASSERT_TRUE(button);
        const platform::Rect r = button->bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    void tapButton(const char* id) { tapButton(cSceneManager::getButtonPointer(id)); }
    cClassicGame* g() { return gameAs<cClassicGame>(); }
    // One move of the player; false when it has none left.
    bool move() {
        cClassicGame& game = *g();
        cBaseCardGame::CardPtr best;
        int bestRow = -1;
        for (int r = 0; r < 6; ++r) {
            for (const auto& card : (*game.visibleRows)[static_cast<std::size_t>(r)]) {
                if (card && card->isPlayable() && game.cardsMatch(*game.playCard, *card) && r > bestRow) {
                    best = card;
                    bestRow = r;
                }
            }
        }
        if (best) {
            tapCard(*best);
        } else if (game.dealDeck->getCardsLeft() > 0) {
            tapStock();
        } else if (game.getJokersLeft() > 0) {
            tapJokers();
        } else {
            return false;
        }
        return true;
    }
};

} // namespace

TEST_F(PlayThrough, ATimedClassicRunFromTheMenuToTheMenu) {
    random.seed(5); // a deal whose greedy player clears level 1
    startGame();
    tapButton("btnClassic");
    ASSERT_EQ(game().sceneState, cState::PRE_PLAY);
    tapButton("btnPlayTimed");
    ASSERT_EQ(game().sceneState, cState::GAME);
    waitForPlay();
    int levelsWon = 0;
    for (int step = 0; step < 3000 && game().sceneState != cState::GAME_OVER; ++step) {
        cClassicGame& game = *g();
        if (game.bLevelUp) {
            frames(40);
            ++levelsWon;
            tapButton(game.completeDialog->getButtonPointer("nextlevel"));
            waitForPlay();
        } else if (game.rescueShowing()) {
            frames(40);
            const bool cards = game.rescueCardsBox->visible();
            tapButton(
                (cards ? game.rescueCardsBox : game.rescueTimeBox)->getButtonPointer(cards ? "no_thanks" : "close"));
        } else if (game.bDoingTease || isPaused() || !move()) {
            frames(10);
        } else {
            frames(game.dealDeck->bClickable ? 12 : 40);
        }
    }
    ASSERT_EQ(game().sceneState, cState::GAME_OVER);
    const std::int32_t paid = cMain::groupingCoinsEarned;
    EXPECT_EQ(paid, 6);
    EXPECT_EQ(cSceneManager::getTextPointer("coinsEarned")->currentText, "6");
    // The events of the run, in order: its start, then its end (the level and the reason of the loss).
    std::vector<std::string> run;
    for (const std::string& e : events()) {
        if (e.rfind("Start_Level", 0) == 0 || e.rfind("Level_", 0) == 0 || e.rfind("IM_Classic", 0) == 0) {
            run.push_back(e);
        }
    }
    const std::string level = std::to_string(1 + levelsWon);
    const std::string reason = std::to_string(cBaseCardGame::gameOverReason);
    EXPECT_EQ(run, (std::vector<std::string>{"Start_Level 1", "Level_Failed " + level, "Level_Failed " + reason,
                                             "Level_Failed_Coins 0_0"}));
    tapButton("btnClose");
    ASSERT_EQ(game().sceneState, cState::MENU);
    EXPECT_EQ(cMain::coins, 100 + 50 * levelsWon + paid);
    EXPECT_EQ(cSceneManager::getTextPointer("coins")->currentText, cMain::addCommas(cMain::coins));
    platform::LocalStore::flushAll();
    const auto wallet = nlohmann::json::parse(test_support::readFile((dir.path() / "orvandelle_mon.json").string()));
    EXPECT_EQ(wallet.at("coins"), cMain::coins);
    EXPECT_GE(levelsWon, 1) << "the player of this deal clears level 1";
}
