// The Classic game on the real game scene: the deal of a level (places, faces, the stock, the joker), the
// slide and the end phase of the rows, the level complete, the clock of timed play with its rescue, the
// saved game, a numbered deal dealt twice alike, and the levels far beyond play.
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/store/LocalStore.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/rand/SeededRand.h"
#include "src/scenes/games/cClassicGame.h"
#include "src/scenes/games/cClassicSave.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Drives a live Classic scene and reads its rows, decks, texts and store back. Most tests clear
// cards by hand instead of tapping them, so rows can be emptied in a chosen order whatever faces
// were dealt. The grid changes as soon as a row's last card goes, but the movement on screen needs
// settle() before positions are read. g() dereferences the current game, so a test must first
// start one.
class Classic : public CardGameFixture {
protected:
    cClassicGame& g() { return *gameAs<cClassicGame>(); }
    std::vector<cBaseCardGame::CardPtr> row(int r) { return rowCards(g(), r); }
    // Takes a grid card off the table as a match does, without the open card's rule.
    void clear(const cBaseCardGame::CardPtr& card) {
        card->bPlayed = true;
        card->setVisible(false);
        g().checkRemoveCardFromRows(card);
    }
    // row() returns its own vector, so the loop stays on the cards it began with. Clearing the
    // last card of row 0 can shift the rows at once, and r then names other cards.
    void clearRow(int r) {
        for (const auto& card : row(r)) {
            clear(card);
        }
    }
    platform::LocalStore::Value saved(const char* key) {
        return platform::LocalStore::open(cClassicSave::STORE)->get(key);
    }
    bool timeShown() { return cSceneManager::getTextPointer("time")->visible(); }
};

} // namespace

TEST_F(Classic, LevelOneDealsTheRowsTheStockAndAJoker) {
    startClassic(false);
    cClassicGame& game = g();
    // Rows lie 81.84 apart and each card sits on the whole number below: 307.16 gives 307, and
    // -20.2 gives -21, not -20. Row 5 thus waits hidden above the top edge.
    const double ys[] = {389, 307.16, 225.32, 143.48, 61.64, -20.2};
    const std::size_t counts[] = {10, 9, 6, 3, 6, 9};
    for (int r = 0; r < 6; ++r) {
        const auto cards = row(r);
        ASSERT_EQ(cards.size(), counts[r]) << r;
        for (const auto& card : cards) {
            EXPECT_NEAR(card->y(), std::floor(ys[r]), 1e-9) << r;
            EXPECT_EQ(card->visible(), r != 5);
        }
    }
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(row(0)[k]->x(), 75 + 97 * static_cast<double>(k));
        EXPECT_TRUE(row(0)[k]->isPlayable());
        EXPECT_TRUE(row(0)[k]->showingFace());
    }
    EXPECT_EQ(row(3)[1]->x(), 512);
    EXPECT_FALSE(row(4)[0]->showingFace()); // covered cards of the face-down rows stay down
    EXPECT_FALSE(row(1)[0]->isPlayable());
    // The layout holds the hearts, diamonds and clubs and the Ace to 4 of spades.
    std::set<std::pair<std::int32_t, std::int32_t>> faces;
    for (int r = 0; r < 6; ++r) {
        for (const auto& card : row(r)) {
            faces.insert({card->faceSuit, card->faceValue});
        }
    }
    EXPECT_EQ(faces.size(), 43u);
    EXPECT_TRUE(faces.count({cCard::SPADES, 4}));
    EXPECT_FALSE(faces.count({cCard::SPADES, 5}));
    EXPECT_EQ(game.dealDecks.size(), 2u);
    EXPECT_EQ(game.deckText->currentText, "x25(1)");
    EXPECT_EQ(game.playCard->x(), cBaseCardGame::OPEN_CARD_X);
    EXPECT_EQ(game.playCard->y(), 530);
    EXPECT_EQ(game.getJokersLeft(), 1);
    // Six rows on the grid and two to come: the 10 waiting cards fill rows of 6 and 3, and the
    // last one fills none.
    EXPECT_EQ(game.totalRows, 8);
    EXPECT_EQ(game.playDeck->getCardsLeft(), 10); // the incoming rows' cards
    EXPECT_FALSE(timeShown());
    EXPECT_EQ(saved("currentLevel"), 1);
}

TEST_F(Classic, TheRowsSlideUntilNothingWaitsAtTheTopThenEmptyInPlace) {
    startClassic(false);
    cClassicGame& game = g();
    const double flagStep = game.bannerHeight / game.totalRows;
    const auto formerRow1 = row(1);
    const auto waiting = row(5);
    clearRow(0);
    EXPECT_EQ(row(0), formerRow1);
    EXPECT_EQ(row(4), waiting);
    EXPECT_EQ(row(5).size(), 6u); // the first incoming row of the cycle
    EXPECT_FALSE(row(5)[0]->visible());
    EXPECT_EQ(game.newRowAddIndex, 1);
    settle();
    // The slide adds the spacing to the card's own rounded-down 307 instead of placing it at row
    // 0's 389.
    EXPECT_NEAR(formerRow1[0]->y(), 307 + game.spacingVert, 1e-6);
    EXPECT_TRUE(waiting[0]->visible());
    EXPECT_EQ(waiting[0]->alpha(), 1);
    EXPECT_NEAR(game.sprProgress->y(), game.startProgressY - flagStep, 1e-9);
    clearRow(0);
    EXPECT_EQ(row(5).size(), 3u);
    clearRow(0);
    EXPECT_TRUE(row(5).empty()); // 1 card left over: no row of 6 comes
    EXPECT_EQ(game.playDeck->getCardsLeft(), 1);
    clearRow(0);
    // Row 0 cleared with nothing waiting: no slide; one step, then one for each emptied row.
    EXPECT_FALSE(row(1).empty());
    EXPECT_TRUE(game.bStartCheckingOneUp);
    settle();
    // Three slides and the row emptied in place make 4 of the 8 steps. Rows 1 to 4 still hold 6,
    // 9, 6 and 3 cards and give the other 4; row 5 is already empty, so clearing it adds nothing.
    EXPECT_NEAR(game.sprProgress->y(), game.startProgressY - 4 * flagStep, 1e-9);
    for (int r = 1; r < 6; ++r) {
        clearRow(r);
    }
    settle();
    EXPECT_NEAR(game.sprProgress->y(), game.startProgressY - game.bannerHeight, 1e-6);
}

TEST_F(Classic, AClearedLevelPaysItsCoinsAndTheNextDealsALargerStock) {
    startClassic(false);
    cClassicGame& game = g();
    const std::int32_t coins = cMain::coins;
    // The first four passes clear what comes down to row 0; then it stays empty and the last two
    // do nothing. The second loop empties the rows left above it.
    for (int r = 0; r < 6; ++r) {
        clearRow(0);
    }
    for (int r = 0; r < 6; ++r) {
        clearRow(r);
    }
    // Called directly, so no frame runs in between: the coins, the next level and its save must
    // all be there before the dialog's button is pressed.
    game.checkGameState();
    EXPECT_TRUE(game.bLevelUp);
    EXPECT_EQ(cMain::coins, coins + 50);
    EXPECT_EQ(game.currentLevel, 2);
    EXPECT_EQ(saved("currentLevel"), 2);
    frames(40);
    ASSERT_TRUE(game.completeDialog->visible());
    EXPECT_EQ(game.completeDialog->getTextPointer("description")->currentText, cLanguage::getText("coins_earned", 50));
    game.completeDialog->getButtonPointer("nextlevel")->cbFunc("nextlevel");
    waitForPlay();
    EXPECT_EQ(game.dealDecks.size(), 3u);
    // One card fewer in the deck in use than on level 1, but two decks behind it instead of one.
    EXPECT_EQ(game.deckText->currentText, "x24(2)");
    EXPECT_EQ(game.getJokersLeft(), 1); // the joker was not used: it stays
    EXPECT_EQ(cSceneManager::getTextPointer("level")->currentText, "2");
    EXPECT_EQ(game.totalRows, 13);
}

TEST_F(Classic, TheClockRunsOnlyInPlayAndTimeRunningOutOffersTime) {
    startGame();
    cMain::bTimed = true;
    request(cState::GAME);
    cClassicGame& game = g();
    frames(100); // the deal
    EXPECT_TRUE(timeShown());
    EXPECT_FALSE(game.bReadyToPlay);
    EXPECT_EQ(game.timeText->currentText, "5:00");
    EXPECT_EQ(game.clock.time, 300);
    waitForPlay();
    // Some frames of play may have passed in waitForPlay, so the second is measured from here: 60
    // frames take 1 off.
    const double start = game.clock.time;
    frames(60);
    EXPECT_NEAR(game.clock.time, start - 1, 1e-6);
    game.clock.time = 0.5;
    frames(40);
    EXPECT_EQ(game.timeText->currentText, "0:00");
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_TIME);
    frames(300);
    ASSERT_TRUE(game.rescueTimeBox->visible());
    EXPECT_EQ(saved("currentLevel"), 1); // a rescue may continue the game
    cMain::coins = 700;
    game.rescueTimeBox->getButtonPointer("usecoins_time")->cbFunc("usecoins_time");
    frames();
    // The rescue takes 650 of the 700. Declining the next offer pays 6, which makes the 56 below.
    EXPECT_EQ(cMain::coins, 50);
    EXPECT_EQ(game.clock.time, 45);
    frames(60);
    EXPECT_EQ(game.timeText->currentText, "0:44");
    game.clock.time = 0.1;
    frames(320);
    ASSERT_TRUE(game.rescueTimeBox->visible());
    game.rescueTimeBox->getButtonPointer("close")->cbFunc("close");
    frames();
    EXPECT_EQ(GameFixture::game().sceneState, cState::GAME_OVER);
    EXPECT_EQ(cMain::coins, 56);
    // The saved level goes to 0 only once the offer is declined; while it stood open the level was
    // still 1.
    EXPECT_EQ(saved("currentLevel"), 0);
}

TEST_F(Classic, ANumberedDealComesOutTheSameEveryTime) {
    // Suit times 100 plus value gives each face its own number. The order is kept, so equal lists
    // mean the same cards in the same places, stock included.
    const auto deal = [this] {
        std::vector<std::int32_t> faces;
        for (int r = 0; r < 6; ++r) {
            for (const auto& card : row(r)) {
                faces.push_back(card->faceSuit * 100 + card->faceValue);
            }
        }
        for (const auto& deck : g().dealDecks) {
            for (const auto& card : deck->getCards()) {
                faces.push_back(card->faceSuit * 100 + card->faceValue);
            }
        }
        return faces;
    };
    startClassic(false);
    cDeck::rand = std::make_shared<SeededRand>(1222059526u);
    g().setupLevel(1);
    waitForPlay();
    const auto first = deal();
    // Dealing uses up the generator's sequence, so a fresh one with the same number must start it
    // again.
    cDeck::rand = std::make_shared<SeededRand>(1222059526u);
    g().setupLevel(1);
    waitForPlay();
    EXPECT_EQ(deal(), first);
    // Another number must change the deal, or a layout that ignores the generator would pass too.
    cDeck::rand = std::make_shared<SeededRand>(7u);
    g().setupLevel(1);
    waitForPlay();
    EXPECT_NE(deal(), first);
}

TEST_F(Classic, FarLevelsKeepACardInEveryDeck) {
    startClassic(false, 26);
    cClassicGame& game = g();
    EXPECT_EQ(game.dealDecks.size(), 27u);
    // The open card has already been dealt, and the first deck must still have one to draw.
    EXPECT_GE(game.dealDeck->getCardsLeft(), 1);
    for (std::size_t i = 1; i < game.dealDecks.size(); ++i) {
        EXPECT_EQ(game.dealDecks[i]->getCards().size(), 1u) << i;
    }
}
