// The moves of every card game, played with real taps on a table laid out card by card: the match with
// its points along an unbroken run, the draw and the stock counter, the joker pile, the refusals, the webs
// and taps that come faster than the flights.
#include "framework/display/zelMain.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Engine.h"
#include "platform/tween/Juggler.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t H = cCard::HEARTS;
constexpr std::int32_t C = cCard::CLUBS;

using Moves = CardGameFixture;

cBaseCardGame::CardPtr layoutCard(cBaseCardGame& game, std::size_t i) {
    return game.playDeck->getCards().at(i);
}

// 18 free cards that follow each other from an open Ace: 2, 3, ..., King, Ace, 2, 3, 4, 5.
TableSetup runOfEighteen() {
    TableSetup t;
    for (int i = 0; i < 18; ++i) {
        const std::int32_t value = (i + 1) % 13 + 1;
        t.layout.push_back({value, i % 2 ? H : C, 60.0 + 100 * (i % 9), i < 9 ? 70.0 : 260.0, 0});
    }
    // The opening card, then a 9 that breaks the run, matched by the 10 of the layout's last free card.
    t.stock = {{{1, C}, {9, C}}};
    t.layout.push_back({10, H, 500, 400, 0});
    return t;
}

} // namespace

TEST_F(Moves, EighteenMatchesInARunScoreTheTableAndANewRunStartsAtItsMultiplier) {
    startTable(runOfEighteen());
    cBaseCardGame& game = *cardGame();
    ASSERT_EQ(game.playCard->faceValue, 1);
    const double points[] = {200,  300,  400,  500,  900,  1050, 1200, 1350, 2000,
                             2200, 2400, 2600, 4200, 4500, 4800, 5100, 9000, 9500};
    double score = 0;
    for (std::size_t i = 0; i < 18; ++i) {
        tapCard(*layoutCard(game, i));
        settle(12);
        score += points[i];
        EXPECT_EQ(game.score, score) << "match " << i + 1;
        EXPECT_EQ(game.playCard, layoutCard(game, i));
    }
    EXPECT_EQ(game.run.scoreMult, 5);
    EXPECT_EQ(game.run.largestSequence, 18);
    tapStock(); // the 9: the run breaks, the multiplier stays
    settle();
    EXPECT_EQ(game.run.sequence, 0);
    tapCard(*layoutCard(game, 18));
    settle();
    EXPECT_EQ(game.score, score + 1000);
    // The rolling display ends on the score.
    settle(95);
    EXPECT_EQ(game.scoreText->currentText, "53,200");
}

TEST_F(Moves, TheMatchRuleOnTheTable) {
    // King on Ace and Ace on King, a 2 on an Ace and a Queen on a King match; a 5 on a 5 and a 7 on a 5 do
    // not. Each case draws its open card from the stock first.
    const struct {
        std::int32_t open, candidate;
        bool match;
    } cases[] = {{13, 1, true}, {1, 13, true}, {1, 2, true}, {13, 12, true}, {5, 5, false}, {5, 7, false}};
    TableSetup t;
    t.stock.emplace_back();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        t.layout.push_back({cases[i].candidate, H, 80.0 + 120 * static_cast<double>(i), 300, 0});
        t.stock.front().push_back({cases[i].open, C});
    }
    startTable(t);
    cBaseCardGame& game = *cardGame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (i > 0) {
            tapStock();
            settle();
        }
        ASSERT_EQ(game.playCard->faceValue, cases[i].open);
        const auto candidate = layoutCard(game, i);
        tapCard(*candidate);
        settle();
        EXPECT_EQ(game.playCard == candidate, cases[i].match) << cases[i].open << " then " << cases[i].candidate;
        EXPECT_EQ(candidate->bPlayed, cases[i].match);
    }
}

TEST_F(Moves, ARefusedCardShakesWithSparksAndBreaksTheRun) {
    TableSetup t;
    t.layout = TableGame::freeRow({{2, H}, {3, H}, {9, C}});
    t.stock = {{{1, C}}};
    startTable(t);
    cBaseCardGame& game = *cardGame();
    tapCard(*layoutCard(game, 0));
    settle(12);
    tapCard(*layoutCard(game, 1));
    settle(12);
    ASSERT_EQ(game.run.sequence, 2);
    const auto refused = layoutCard(game, 2);
    tapCard(*refused);
    frames(2);
    EXPECT_TRUE(platform::Juggler::instance().containsTweens(static_cast<platform::DisplayObject*>(refused.get())));
    EXPECT_EQ(game.run.sequence, 0);
    EXPECT_FALSE(refused->bPlayed);
    settle();
    EXPECT_EQ(refused->rotation(), 0);
    EXPECT_FALSE(cUndoStack::clickedUndoCount);
}

TEST_F(Moves, DrawsCountTheStockAndTheNextDeckFliesInBeforeItTakesTouches) {
    TableSetup t;
    t.layout = TableGame::freeRow({{9, H}});
    t.stock = {{{1, C}, {2, C}}, {{3, C}, {4, C}, {5, C}}};
    startTable(t);
    cBaseCardGame& game = *cardGame();
    EXPECT_EQ(game.deckText->currentText, "x1(1)");
    tapStock(); // the last card of the first deck: the second one comes
    frames(2);
    EXPECT_EQ(game.deckIndex, 1);
    EXPECT_EQ(game.deckText->currentText, "x3(0)");
    EXPECT_FALSE(game.dealDeck->bClickable);
    const auto open = game.playCard;
    tapStock(); // refused while the new deck is still landing
    EXPECT_EQ(game.playCard, open);
    settle();
    tapStock();
    settle();
    EXPECT_EQ(game.deckText->currentText, "x2(0)");
    EXPECT_EQ(game.playCard->faceValue, 3);
    for (int i = 0; i < 3; ++i) {
        tapStock();
        settle();
    }
    EXPECT_EQ(game.deckText->currentText, "x0(0)"); // an empty stock draws nothing
    EXPECT_EQ(game.playCard->faceValue, 5);
}

TEST_F(Moves, JokersAreWildKeepTheRunAndAreRefusedOnAJoker) {
    TableSetup t;
    t.layout = TableGame::freeRow({{2, H}, {3, H}, {4, H}, {9, C}});
    t.stock = {{{1, C}}};
    t.jokers = 2;
    startTable(t);
    cBaseCardGame& game = *cardGame();
    EXPECT_EQ(game.jokersLeftText->currentText, "x2");
    for (std::size_t i = 0; i < 3; ++i) {
        tapCard(*layoutCard(game, i));
        settle(12);
    }
    const double before = game.score;
    tapJokers();
    settle(20);
    EXPECT_EQ(game.playCard->faceSuit, cCard::JOKER);
    EXPECT_EQ(game.jokersLeftText->currentText, "x1");
    EXPECT_EQ(game.score, before); // a joker play scores nothing and keeps the run
    EXPECT_EQ(game.run.sequence, 3);
    EXPECT_EQ(game.getUndoCost(), 0); // the undo of a joker play is free
    tapJokers();                      // refused: the open joker shakes
    settle();
    EXPECT_EQ(game.getJokersLeft(), 1);
    tapCard(*layoutCard(game, 3)); // anything goes on a joker, and the run goes on: (1 + 4) x 1 x 100
    settle();
    EXPECT_EQ(game.score, before + 500);
}

TEST_F(Moves, AMatchTakesAWebLayerFromEveryFreeWebbedCard) {
    TableSetup t;
    t.layout = TableGame::freeRow({{2, H}, {3, H}, {8, C}});
    t.layout.push_back({9, C, 700, 300, 0});
    t.layout.push_back({9, H, 700, 310, 0}); // covers the 9 of clubs
    t.stock = {{{1, C}}};
    startTable(t);
    cBaseCardGame& game = *cardGame();
    const auto webbed = layoutCard(game, 2);
    const auto covered = layoutCard(game, 3);
    webbed->setCoverage(2);
    covered->setCoverage(1);
    tapCard(*webbed); // a webbed card shakes and cannot be played
    settle();
    EXPECT_FALSE(webbed->bPlayed);
    tapCard(*layoutCard(game, 0));
    settle();
    EXPECT_EQ(webbed->getCoverageCount(), 1);
    EXPECT_EQ(covered->getCoverageCount(), 1); // a covered card keeps its web
    tapCard(*layoutCard(game, 1));
    settle();
    EXPECT_EQ(webbed->getCoverageCount(), 0);
    EXPECT_TRUE(webbed->isPlayable());
}

TEST_F(Moves, TapsFasterThanTheFlightsMoveOneCardAtATime) {
    TableSetup t;
    t.layout = TableGame::freeRow({{2, H}, {3, H}, {4, H}, {5, H}, {6, H}});
    t.stock = {{{1, C}, {8, C}, {9, C}}};
    startTable(t);
    cBaseCardGame& game = *cardGame();
    const std::size_t cards = cardsOnTable();
    // Ten taps in one frame on cards that would all match in turn: one flies, the rest find it in flight.
    for (int i = 0; i < 10; ++i) {
        const auto card = layoutCard(game, static_cast<std::size_t>(i % 5));
        const platform::Point at = card->localToGlobal({0, 0});
        zelMain::_engine->pointerDown(at.x, at.y);
        zelMain::_engine->pointerUp(at.x, at.y);
    }
    frames();
    EXPECT_EQ(game.run.sequence, 1);
    // The stock tapped while the open card lands, and a joker on top of it, change nothing.
    tapStock();
    tapJokers();
    EXPECT_EQ(game.playCard, layoutCard(game, 0));
    settle();
    EXPECT_EQ(cardsOnTable(), cards);
}

TEST_F(Moves, TheHintArrowPointsToTheJokersOnceNothingElseIsLeft) {
    TableSetup t;
    t.layout = TableGame::freeRow({{9, H}, {2, H}});
    t.stock = {{{5, C}, {6, C}}};
    startTable(t);
    cBaseCardGame& game = *cardGame();
    ASSERT_TRUE(game.hintArrow);
    frames(400);
    EXPECT_FALSE(game.hintArrow->visible()); // the stock still holds a card
    tapStock();
    frames(290);
    EXPECT_FALSE(game.hintArrow->visible()); // not yet 5 seconds
    frames(30);
    ASSERT_TRUE(game.hintArrow->visible());
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 90; ++i) {
        frames();
        low = std::min(low, game.hintArrow->y());
        high = std::max(high, game.hintArrow->y());
    }
    EXPECT_NEAR(low, game.hintY - 10, 0.5);
    EXPECT_NEAR(high, game.hintY + 10, 0.5);
    tapJokers(); // the next move hides it
    frames(2);
    EXPECT_FALSE(game.hintArrow->visible());
}
