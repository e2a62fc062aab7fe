// The undo of the last move: free with the embedded tuning table, the server's price (only a valid one),
// the price after an undo, nothing charged without a step, the short wallet, and what each move's undo
// puts back (a match, the draw that opened the next deck, a joker play).
#include "framework/display/zelDialog.h"
#include "framework/text/zelQuadBatch.h"
#include "src/ServerSettings.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t H = cCard::HEARTS;
constexpr std::int32_t C = cCard::CLUBS;

class Undo : public CardGameFixture {
protected:
    // Free cards 2, 3, 4 and 5 of hearts on an open Ace; a stock of two decks.
    void startRun() {
        TableSetup t;
        t.layout = TableGame::freeRow({{2, H}, {3, H}, {4, H}, {5, H}});
        t.stock = {{{1, C}, {9, C}}, {{10, C}, {11, C}}};
        startTable(t);
    }
    void serverSettings(const std::string& rows) {
        ServerSettings::init("<settings><server>" + rows + "</server></settings>");
    }
    cBaseCardGame& g() { return *cardGame(); }
    cBaseCardGame::CardPtr card(std::size_t i) { return g().playDeck->getCards().at(i); }
    void pressUndo() {
        g().sceneButtonPressed("btnUndo");
        settle();
    }
    bool undoShown() { return cUndoStack::sprUndo.lock() && cUndoStack::sprUndo.lock()->visible(); }
};

} // namespace

TEST_F(Undo, WithTheEmbeddedTableEveryUndoIsFreeAndThePriceShowsTheIncrementUntilTheNextMove) {
    startRun();
    EXPECT_EQ(g().undoCostText->currentText, "0");
    EXPECT_FALSE(undoShown());
    const std::int32_t coins = cMain::coins;
    tapCard(*card(0));
    settle();
    EXPECT_TRUE(undoShown());
    pressUndo();
    EXPECT_EQ(cMain::coins, coins);
    EXPECT_EQ(g().undoCostText->currentText, "100");
    EXPECT_FALSE(undoShown());
    tapCard(*card(0));
    settle();
    EXPECT_EQ(g().undoCostText->currentText, "0");
}

struct ServerPrice {
    const char* value;
    std::int32_t price;
};

class UndoPrice : public Undo, public ::testing::WithParamInterface<ServerPrice> {};

TEST_P(UndoPrice, TheServersPriceIsTakenForEveryUndoAndAnyOtherValueKeepsTheTuningOne) {
    serverSettings(std::string("<property id=\"undoCost\" value=\"") + GetParam().value + "\"/>");
    startRun();
    const std::int32_t price = GetParam().price;
    const std::int32_t coins = cMain::coins = 500;
    tapCard(*card(0));
    settle();
    EXPECT_EQ(g().undoCostText->currentText, std::to_string(price));
    pressUndo();
    EXPECT_EQ(cMain::coins, coins - price);
    tapCard(*card(0));
    settle();
    pressUndo(); // the second undo of a game costs the same
    EXPECT_EQ(cMain::coins, coins - 2 * price);
}

INSTANTIATE_TEST_SUITE_P(Values, UndoPrice,
                         ::testing::Values(ServerPrice{"50", 50}, ServerPrice{"-50", 0}, ServerPrice{"12.5", 0},
                                           ServerPrice{"lots", 0}));

TEST_F(Undo, WithNoStepNothingIsChargedAndTheButtonGoes) {
    serverSettings("<property id=\"undoCost\" value=\"50\"/>");
    startRun();
    cMain::coins = 500;
    pressUndo();
    EXPECT_EQ(cMain::coins, 500);
    EXPECT_FALSE(undoShown());
    tapCard(*card(0));
    settle();
    pressUndo();
    pressUndo(); // the store is empty again
    EXPECT_EQ(cMain::coins, 450);
}

TEST_F(Undo, AShortWalletWigglesTheButtonAndOpensTheGetCoinsDialog) {
    serverSettings("<property id=\"undoCost\" value=\"50\"/>");
    startRun();
    cMain::coins = 49;
    tapCard(*card(0));
    settle();
    const auto open = g().playCard;
    g().sceneButtonPressed("btnUndo");
    frames(2);
    EXPECT_NE(cUndoStack::sprUndo.lock()->rotation(), 0);
    EXPECT_TRUE(g().coinsBox->visible());
    settle();
    EXPECT_EQ(cUndoStack::sprUndo.lock()->rotation(), 0);
    EXPECT_EQ(g().playCard, open); // the move stands
    EXPECT_EQ(cMain::coins, 49);
}

TEST_F(Undo, AMatchComesBackWithItsRunAndScore) {
    startRun();
    for (std::size_t i = 0; i < 4; ++i) {
        tapCard(*card(i));
        settle(12);
    }
    ASSERT_EQ(g().run.scoreMult, 1.5);
    const double x = 400;
    settle();
    pressUndo(); // the match that raised the multiplier
    EXPECT_EQ(g().run.scoreMult, 1);
    EXPECT_EQ(g().run.sequence, 3);
    EXPECT_EQ(g().score, 900);
    EXPECT_EQ(g().scoreText->currentText, "900");
    EXPECT_EQ(g().playCard, card(2));
    EXPECT_FALSE(card(3)->bPlayed);
    EXPECT_EQ(card(3)->x(), x);
    EXPECT_TRUE(card(3)->isPlayable());
    EXPECT_TRUE(card(2)->visible());
}

TEST_F(Undo, TheDrawThatOpenedTheNextDeckPutsItBack) {
    startRun();
    tapStock(); // the 9, the first deck's last card: the second deck comes into use
    settle();
    ASSERT_EQ(g().deckIndex, 1);
    const auto nine = g().playCard;
    pressUndo();
    EXPECT_EQ(g().deckIndex, 0);
    EXPECT_EQ(g().playCard->faceValue, 1);
    EXPECT_EQ(g().deckText->currentText, "x1(1)");
    EXPECT_FALSE(nine->dealt());
    EXPECT_EQ(nine->parent(), g().dealDeck.get());
    EXPECT_FALSE(g().dealDecks[1]->parent());
    tapStock();
    settle();
    EXPECT_EQ(g().playCard, nine);
}

TEST_F(Undo, AJokerPlayComesBackToThePileForFree) {
    serverSettings("<property id=\"undoCost\" value=\"50\"/>");
    TableSetup t;
    t.layout = TableGame::freeRow({{9, H}});
    t.stock = {{{1, C}}};
    t.jokers = 2;
    startTable(t);
    cMain::coins = 500;
    tapJokers();
    settle();
    ASSERT_EQ(g().getJokersLeft(), 1);
    EXPECT_EQ(g().undoCostText->currentText, "0");
    pressUndo();
    EXPECT_EQ(cMain::coins, 500);
    EXPECT_EQ(g().getJokersLeft(), 2);
    EXPECT_EQ(g().jokersLeftText->currentText, "x2");
    EXPECT_EQ(g().playCard->faceValue, 1);
    EXPECT_FALSE(g().jokerCards.back()->bPlayed);
    EXPECT_EQ(g().jokerCards.back()->x(), cBaseCardGame::JOKER_X);
    tapJokers(); // and it plays again
    settle();
    EXPECT_EQ(g().getJokersLeft(), 1);
}
