// The layout games as played on the real game scene: the stock split of a layout game, the scroll of a tall
// layout after a match (and its undo) and at the start of play, a layout won and lost through the card-game
// base, bad layout strings; 52 pickup's stock and its cards after the spin-in; the layout editor's export
// read back by the layout parser.
#include "framework/display/zelMouse.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/c52PickupDeal.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/scenes/games/c52Pickup.h"
#include "src/scenes/games/cEditGame.h"
#include "src/scenes/games/cPresetGame.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A layout game without its joker, so that a loss can be reached by drawing the stock out.
class NoJokerPreset : public cPresetGame {
protected:
    std::int32_t layoutJokers() const override { return 0; }
};

std::string cardAt(double x, double y, double rotation = 0) {
    return cLayoutString::write({{x, y, rotation, "false"}});
}

class LayoutGame : public CardGameFixture {
protected:
    cPresetGame& g() { return *gameAs<cPresetGame>(); }

    // Starts the layout game of `layout` with the stock of the free layout `levelName`.
    void startLayout(const std::string& layout, const std::string& levelName = "Sun Disc", bool bNoJoker = false,
                     int maxFrames = 600) {
        cSolitaireSelect::currentGroup = "random";
        cSolitaireSelect::currentLevelName = levelName;
        cSolitaireSelect::currentLayout = layout;
        cBaseCardGame::coinsEarnedOnLevelComplete = 100;
        if (bNoJoker) {
            cMain::sceneFactory = [](std::int32_t state) {
                return state == cState::GAME_PRESET ? std::make_shared<NoJokerPreset>() : cMain::makeScene(state);
            };
        }
        startGame();
        request(cState::GAME_PRESET);
        waitForPlay(maxFrames);
    }

    std::vector<cBaseCardGame::CardPtr> unplayed() {
        std::vector<cBaseCardGame::CardPtr> out;
        for (const auto& card : g().playDeck->getCards()) {
            if (!card->bPlayed) {
                out.push_back(card);
            }
        }
        return out;
    }

    // Makes the open card the rank below `card`, so that a tap plays it.
    void matchOpenTo(const cCard& card) {
        g().playCard->initCard(card.faceValue == 1 ? 13 : card.faceValue - 1, cCard::CLUBS);
    }

    void waitForState(std::int32_t state, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && game().sceneState != state; ++i) {
            frames();
        }
    }
};

TEST_F(LayoutGame, StockIsSplitIntoDealDecksFilledFromTheLast) {
    struct Case {
        const char* level;
        std::vector<double> decks;
    };
    // Spiral of Ra asks 52, Pyramid 45, Sun Disc 8.
    for (const Case& c : {Case{"Spiral of Ra", {4, 24, 24}}, Case{"Pyramid", {21, 24}}, Case{"Sun Disc", {8}}}) {
        SCOPED_TRACE(c.level);
        startLayout(cardAt(500, 200), c.level);
        ASSERT_EQ(g().dealDecks.size(), c.decks.size());
        // The first open card came from the first deck.
        EXPECT_EQ(g().dealDecks[0]->getCardsLeft() + 1, c.decks[0]);
        for (std::size_t i = 1; i < c.decks.size(); ++i) {
            EXPECT_EQ(g().dealDecks[i]->getCardsLeft(), c.decks[i]);
        }
        EXPECT_EQ(g().playDeck->getCards().size(), 1u);
        EXPECT_FALSE(cMain::bTimed);
        TearDown();
        SetUp();
    }
}

TEST_F(LayoutGame, FirstDeckOfTwoCardsGivesWayToTheNextOnTheFirstDraw) {
    // 50 stock cards: 2, 24, 24. Pyramid asks 45 (21, 24): the same road with a longer first deck.
    startLayout(cardAt(500, 200), "Spiral of Ra");
    ASSERT_EQ(g().dealDecks[0]->getCardsLeft(), 3);
    for (int i = 0; i < 3; ++i) {
        tapStock();
        settle();
    }
    EXPECT_EQ(g().deckIndex, 1);
    EXPECT_EQ(g().dealDeck->getCardsLeft(), 24);
}

TEST_F(LayoutGame, TallLayoutScrollsOnceTheLowerCardsAreCleared) {
    // A low card that reaches past 344 and two cards waiting above the area.
    const std::string layout =
        cLayoutString::write({{500, 300, 0, "false"}, {300, -100, 0, "false"}, {700, -600, 0, "false"}});
    startLayout(layout);
    auto cards = unplayed();
    ASSERT_EQ(cards.size(), 3u);
    // Nothing scrolled at the start: the low card reaches the trigger.
    EXPECT_EQ(cards[1]->y(), -100);
    const double half = cards[0]->getRect().height / 2;
    matchOpenTo(*cards[0]);
    tapCard(*cards[0]);
    settle();
    ASSERT_TRUE(cards[0]->bPlayed);
    // The lowest unplayed card's bottom edge comes to 444 (the highest top stays above the area, so no
    // correction).
    EXPECT_DOUBLE_EQ(cards[1]->y() + half, 444);
    EXPECT_DOUBLE_EQ(cards[2]->y(), -600 + (444 - (-100 + half)));
    // Undo puts them back where they were.
    g().undoStack();
    settle();
    EXPECT_FALSE(cards[0]->bPlayed);
    EXPECT_EQ(cards[1]->y(), -100);
    EXPECT_EQ(cards[2]->y(), -600);
}

TEST_F(LayoutGame, ScrollStopsWithTheHighestCardAtTheTop) {
    // After the low card goes, bringing the lowest bottom to 444 would push the highest top below 4.
    const std::string layout = cLayoutString::write({{500, 300, 0, "false"}, {300, -20, 0, "false"}});
    startLayout(layout);
    auto cards = unplayed();
    const double half = cards[1]->getRect().height / 2;
    matchOpenTo(*cards[0]);
    tapCard(*cards[0]);
    settle();
    EXPECT_DOUBLE_EQ(cards[1]->y() - half, 0);
}

TEST_F(LayoutGame, LayoutWhollyAboveTheAreaComesIntoViewAsPlayBegins) {
    const std::string layout =
        cLayoutString::write({{200, -400, 0, "false"}, {500, -300, 30, "false"}, {800, -200, -30, "false"}});
    startLayout(layout);
    // A short layout: the highest card's top comes to the top of the area.
    double highest = 1e9;
    for (const auto& card : unplayed()) {
        highest = std::min(highest, card->y() - card->getRect().height / 2);
    }
    EXPECT_NEAR(highest, 0, 1e-9);
    // Free cards, turned up, that a tap can play.
    const auto cards = unplayed();
    ASSERT_TRUE(cards[2]->isPlayable());
    matchOpenTo(*cards[2]);
    tapCard(*cards[2]);
    settle();
    EXPECT_TRUE(cards[2]->bPlayed);
}

TEST_F(LayoutGame, ClearedLayoutWinsAtOnceWithStockLeft) {
    startLayout(cardAt(500, 200));
    const int coins = static_cast<int>(cMain::coins);
    auto card = unplayed().front();
    matchOpenTo(*card);
    tapCard(*card);
    waitForState(cState::GAME_OVER_PRESET);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_PRESET);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
    EXPECT_EQ(static_cast<int>(cMain::coins), coins + 100);
}

TEST_F(LayoutGame, NoMoveLeftLosesWithoutRescue) {
    startLayout(cardAt(500, 200), "Sun Disc", true);
    const int coins = static_cast<int>(cMain::coins);
    // A King on the table, Sevens in the stock and on the waste: nothing ever matches.
    unplayed().front()->initCard(13, cCard::CLUBS);
    g().playCard->initCard(7, cCard::HEARTS);
    for (const auto& card : g().dealDeck->getCards()) {
        card->initCard(7, cCard::SPADES);
    }
    for (int i = 0; i < 8 && game().sceneState == cState::GAME_PRESET; ++i) {
        tapStock();
        settle();
    }
    waitForState(cState::GAME_OVER_PRESET);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_PRESET);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_MATCHES);
    EXPECT_EQ(static_cast<int>(cMain::coins), coins + 12);
}

TEST_F(LayoutGame, BadLayoutStringsDealOnlyTheirWholeCards) {
    struct Case {
        std::string layout;
        std::size_t cards;
    };
    std::string big;
    for (int i = 0; i < 500; ++i) {
        big += std::to_string(100 + (i * 37) % 800) + "," + std::to_string(60 + (i * 53) % 330) + ",0,false,";
    }
    const Case cases[] = {
        {"abc,100,0,true,100,200,45,false,1,2", 1}, // a card with a garbage x, a whole card, a partial one
        {"100,nan,0,true,,,,,300,200,inf,true,", 0},
        {"", 0}, // nothing to play: play begins at once and the first move ends it
        {big, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.substr(0, 40));
        startLayout(c.layout, "Sun Disc", false, 3000);
        EXPECT_EQ(g().playDeck->getCards().size(), c.cards);
        EXPECT_EQ(g().dealDecks.size(), 1u);
        for (const auto& card : g().playDeck->getCards()) {
            EXPECT_TRUE(std::isfinite(card->x()) && std::isfinite(card->y()) && std::isfinite(card->rotation()));
        }
        TearDown();
        SetUp();
    }
}

// ---- 52 pickup -------------------------------------------------------------------------------------------------

TEST_F(LayoutGame, PickupScattersItsCardsAndSpinsThemIn) {
    cSolitaireSelect::currentGroup = "random";
    cSolitaireSelect::currentLevelName = "52 Pickup";
    startGame();
    request(cState::GAME_52);
    waitForPlay();
    auto& p = *gameAs<c52Pickup>();
    // 52 / 1.5: 34 stock cards, in decks of 10 and 24; one turned as the open card.
    EXPECT_EQ(cPresetGame::startCards, 34);
    ASSERT_EQ(p.dealDecks.size(), 2u);
    EXPECT_EQ(p.dealDecks[0]->getCardsLeft(), 9);
    EXPECT_EQ(p.dealDecks[1]->getCardsLeft(), 24);
    ASSERT_EQ(p.playDeck->getCards().size(), 52u);
    EXPECT_TRUE(cCard::bDrawUnderLine);
    bool bTurned = false;
    for (const auto& card : p.playDeck->getCards()) {
        EXPECT_GE(card->x(), 204);
        EXPECT_LE(card->x(), 819.2);
        EXPECT_GE(card->y(), 67);
        EXPECT_LE(card->y(), 383.35);
        // The spin is over: every card lies at its angle, which undo restores too.
        EXPECT_NEAR(card->rotation(), card->startRotation, 1e-9);
        EXPECT_GE(card->startRotation, -90);
        EXPECT_LE(card->startRotation, 90);
        bTurned = bTurned || std::abs(card->rotation()) > 1;
    }
    EXPECT_TRUE(bTurned);
}

// ---- The layout editor --------------------------------------------------------------------------------------------

TEST_F(LayoutGame, EditorExportReadsBackAsTheTable) {
    startGame();
    request(cState::GAME_EDIT);
    frames(5);
    auto& e = *gameAs<cEditGame>();
    // Three cards at the pointer, the middle one turned; then the last two spaced and duplicated.
    const std::vector<std::pair<double, double>> at = {{150, 120}, {420, 260}, {700, 200}};
    std::vector<cBaseCardGame::CardPtr> placed;
    for (const auto& [x, y] : at) {
        zelMouse::x = x;
        zelMouse::y = y;
        ASSERT_TRUE(e.keyPressed('A'));
        placed.push_back(e.selected.back());
    }
    placed[1]->setRotation(135);
    EXPECT_TRUE(e.addCard(false, placed[1]) != nullptr); // a copy on the middle card, face and angle
    cEditGame::selected = {};
    e.keyPressed('S');
    e.keyPressed('S'); // extend off again
    EXPECT_FALSE(cEditGame::bShiftDown);
    const std::vector<cLayoutCard> back = cLayoutString::parse(e.exportLayout());
    ASSERT_EQ(back.size(), 4u);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(back[i].x, at[i].first);
        EXPECT_EQ(back[i].y, at[i].second);
    }
    EXPECT_EQ(back[1].rotation, -45);
    EXPECT_EQ(back[3].x, 420);
    EXPECT_EQ(back[3].rotation, -45);
    EXPECT_EQ(back[3].face, back[1].face);
}

TEST_F(LayoutGame, EditorSpacesRestacksAndDuplicatesTheSelection) {
    startGame();
    request(cState::GAME_EDIT);
    frames(5);
    auto& e = *gameAs<cEditGame>();
    std::vector<cBaseCardGame::CardPtr> cards;
    for (double x : {100.0, 700.0, 160.0}) {
        zelMouse::x = x;
        zelMouse::y = 200;
        e.keyPressed('A');
        cards.push_back(cEditGame::selected.back());
    }
    cEditGame::selected = cards;
    e.pressedButton("hspace");
    EXPECT_EQ(cards[0]->x(), 100);
    EXPECT_EQ(cards[2]->x(), 400);
    EXPECT_EQ(cards[1]->x(), 700);
    // One place up the stack; the top card cannot go higher.
    const int below = e.playDeck->getChildIndex(cards[0].get());
    e.adjustLayer(cards[0], 1);
    EXPECT_EQ(e.playDeck->getChildIndex(cards[0].get()), below + 1);
    // Nothing plays in the editor: a tap selects.
    cEditGame::selected.clear();
    tapCard(*cards[1]);
    EXPECT_EQ(cEditGame::selected, std::vector<cBaseCardGame::CardPtr>{cards[1]});
    EXPECT_FALSE(cards[1]->bPlayed);
    // Duplicates replace the selection; the originals stay on the table.
    cEditGame::selected = cards;
    e.addCard(true);
    ASSERT_EQ(cEditGame::selected.size(), 3u);
    for (const auto& copy : cEditGame::selected) {
        EXPECT_EQ(std::count(cards.begin(), cards.end(), copy), 0);
    }
    EXPECT_EQ(cLayoutString::parse(e.exportLayout()).size(), 6u);
}

} // namespace
