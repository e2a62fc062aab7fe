// Classic under input nobody should send: a random play of taps anywhere, several in one frame, undos,
// Back at every moment and resizes mid-flight, with every card of the table counted after each step; Back
// through every phase of a game's end; and a wallet of 0 coins at every priced step.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cClassicGame.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

namespace {

class BadInput : public CardGameFixture {
protected:
    cClassicGame* g() { return gameAs<cClassicGame>(); }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }
    // A card of the grid, free or not, or the open card.
    cBaseCardGame::CardPtr anyCard() {
        std::vector<cBaseCardGame::CardPtr> cards{g()->playCard};
        for (const auto& row : *g()->visibleRows) {
            for (const auto& card : row) {
                if (card) {
                    cards.push_back(card);
                }
            }
        }
        return cards[static_cast<std::size_t>(uniform(0, static_cast<double>(cards.size()) - 1e-9))];
    }
    void press(const std::shared_ptr<zelDialog>& dialog, const char* id) {
        ASSERT_TRUE(dialog && dialog->visible()) << id;
        dialog->getButtonPointer(id)->cbFunc(id);
    }
    // The cards the table must always hold: the level's cards, the joker and the rescue cards bought.
    std::size_t expected = 0;
};

} // namespace

TEST_F(BadInput, ARandomPlayNeverLosesNorDoublesACard) {
    cMain::coins = 100000;
    startClassic(true);
    expected = cardsOnTable();
    ASSERT_EQ(expected, 43u + 9 + 52 + 1);
    g()->clock.time = 30; // the clock runs out within the play: its rescues come in too
    int rescues = 0;
    int steps = 0;
    for (int step = 0; step < 300 && g() && !g()->bGameOver; ++step) {
        const double roll = uniform(0, 1);
        if (g()->rescueShowing()) {
            // Take the rescue twice, then decline.
            const bool cards = g()->rescueCardsBox->visible();
            if (rescues++ < 2) {
                press(cards ? g()->rescueCardsBox : g()->rescueTimeBox, cards ? "usecoins_cards" : "usecoins_time");
                expected += cards ? static_cast<std::size_t>(g()->rescue.cards) : 0;
                g()->clock.time = std::min(g()->clock.time, 10.0);
            } else {
                press(cards ? g()->rescueCardsBox : g()->rescueTimeBox, cards ? "no_thanks" : "close");
                break;
            }
        } else if (g()->bLevelUp) {
            frames(40);
            press(g()->completeDialog, "nextlevel");
            waitForPlay();
            expected = cardsOnTable();
            continue;
        } else if (roll < 0.45) {
            tapCard(*anyCard());
        } else if (roll < 0.55) {
            // Several taps within one frame.
            for (int i = 0; i < 10; ++i) {
                const platform::Point at = anyCard()->localToGlobal({0, 0});
                zelMain::_engine->pointerDown(at.x, at.y);
                zelMain::_engine->pointerUp(at.x, at.y);
            }
        } else if (roll < 0.7) {
            tapStock();
        } else if (roll < 0.75) {
            tapJokers();
        } else if (roll < 0.85) {
            g()->sceneButtonPressed("btnUndo");
        } else if (roll < 0.9) {
            tap(uniform(0, 1024), uniform(0, 600));
        } else if (roll < 0.95) {
            back(); // the pause question, answered at once with Resume
            frames();
            if (g()->confirmation->visible()) {
                g()->confirmation->getButtonPointer("no")->cbFunc("no");
            }
        } else {
            platform::NativeStage::instance().resize(800, 480);
            frames(2);
            platform::NativeStage::instance().resize(1024, 600);
        }
        frames(static_cast<int>(uniform(0, 20)));
        ASSERT_EQ(cardsOnTable(), expected) << "step " << step;
        steps = step;
    }
    EXPECT_GE(rescues, 2);
    EXPECT_GT(steps, 100);
}

TEST_F(BadInput, BackAtEveryMomentOfTheEndPausesAndResumingChangesNothing) {
    startClassic(false);
    cClassicGame& game = *g();
    const auto resume = [&] {
        back();
        frames(30);
        ASSERT_TRUE(game.confirmation->visible());
        game.confirmation->getButtonPointer("no")->cbFunc("no");
        frames(30);
    };
    resume(); // in play
    EXPECT_FALSE(isPaused());
    // Every stock card drawn, the joker played: nothing matches the open card and the tease begins.
    game.setupJokerCards(0);
    game.jokerCards.clear();
    for (auto& row : *game.visibleRows) {
        for (auto& card : row) {
            if (card) {
                card->setCoverage(6); // webbed: nothing plays
            }
        }
    }
    while (game.dealDeck->getCardsLeft() > 0 || game.deckIndex + 1 < static_cast<std::int32_t>(game.dealDecks.size())) {
        tapStock();
        settle(14);
    }
    for (int i = 0; i < 40 && !game.bDoingTease; ++i) {
        frames();
    }
    ASSERT_TRUE(game.bDoingTease);
    resume(); // in the tease: the game stays paused under it
    EXPECT_TRUE(isPaused());
    frames(300);
    ASSERT_TRUE(game.rescueCardsBox->visible());
    resume(); // over the offer
    EXPECT_TRUE(isPaused());
    EXPECT_TRUE(game.rescueCardsBox->visible());
    back();
    frames(30);
    game.confirmation->getButtonPointer("yes")->cbFunc("yes"); // quit: nothing is paid
    const std::int32_t coins = cMain::coins;
    frames(200);
    EXPECT_EQ(GameFixture::game().sceneState, cState::MENU);
    EXPECT_EQ(cMain::coins, coins);
}

TEST_F(BadInput, AWalletOfNothingAtEveryPricedStep) {
    cMain::coins = 0;
    startClassic(true);
    cClassicGame& game = *g();
    // A free undo (the embedded table).
    tapStock();
    settle();
    game.sceneButtonPressed("btnUndo");
    settle();
    EXPECT_EQ(cMain::coins, 0);
    // The time rescue cannot be paid: it says so and the coins stay at nothing.
    game.clock.time = 0.05;
    frames(320);
    ASSERT_TRUE(game.rescueTimeBox->visible());
    press(game.rescueTimeBox, "usecoins_time");
    frames(30);
    EXPECT_TRUE(game.confirmation->visible());
    EXPECT_EQ(cMain::coins, 0);
    game.confirmation->getButtonPointer("yes")->cbFunc("yes");
    frames(30);
    press(game.rescueTimeBox, "close");
    frames();
    EXPECT_EQ(GameFixture::game().sceneState, cState::GAME_OVER);
    EXPECT_EQ(cMain::coins, 6);
}

TEST_F(BadInput, FocusLostDuringThePayoutPaysOnce) {
    startClassic(false);
    cClassicGame& game = *g();
    cStandardScene::bCoinButtonPassesLevel = true; // the test mode wins the level at once
    game.sceneButtonPressed("btnShopCoins");
    const std::int32_t coins = cMain::coins;
    frames(60);
    platform::NativeStage::instance().deactivate();
    frames(120);
    platform::NativeStage::instance().activate();
    frames(200);
    EXPECT_EQ(GameFixture::game().sceneState, cState::GAME_OVER);
    EXPECT_EQ(cMain::coins, coins + 50);
}
