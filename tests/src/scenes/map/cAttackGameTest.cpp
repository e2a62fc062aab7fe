// The action round played on the real game scene with real taps: the scepters at their spots, the tip, a
// throw and its hit with the health bar, a kill with its pieces, two throws in flight at once, a kill while a
// second scepter is open, the win when every creature is dead and the loss when no move is left (both on the
// adventure's result screen with their coins), Back mid-throw, taps on creatures that are not armed, and a
// throw and an undo in the same frame.
#include "src/scenes/map/cAttackGame.h"
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/textures/zelTexture.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/pool/cParticlePool.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cSpider.h"
#include "tests/support/AttackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class AttackGame : public AttackFixture {};

TEST_F(AttackGame, ScepterCardsLieAtTheirSpotsAndArmTheCreatures) {
    // Four spots for two scepters: two are dropped at random.
    startRound(actionRoom(2, {1, 3, 4, 6}, 1, 2, 2), cardRow(7));
    const auto cards = layout();
    ASSERT_EQ(cards.size(), 7u);
    ASSERT_EQ(g().scepterSpots().size(), 2u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool bSpot = std::count(g().scepterSpots().begin(), g().scepterSpots().end(), i) > 0;
        EXPECT_EQ(cards[i]->faceSuit == cCard::WEAPON, bSpot) << i;
        EXPECT_EQ(cards[i]->faceValue == 0, bSpot) << i;
    }
    for (const std::int32_t spot : g().scepterSpots()) {
        EXPECT_TRUE(spot == 1 || spot == 3 || spot == 4 || spot == 6);
    }
    // 7 / 1.5: 4 stock cards, one turned; two jokers; untimed, unscored, underlined sixes and nines.
    EXPECT_EQ(cPresetGame::startCards, 4);
    EXPECT_EQ(g().dealDeck->getCardsLeft(), 3);
    EXPECT_EQ(g().getJokersLeft(), 2);
    EXPECT_FALSE(cMain::bTimed);
    EXPECT_FALSE(g().bScored);
    EXPECT_TRUE(cCard::bDrawUnderLine);
    EXPECT_EQ(cMap::unlockMapId, 2);
    // One spider with its bar, untouchable until a scepter is the open card.
    EXPECT_EQ(g().linkage(), "spider");
    ASSERT_EQ(g().play().creatures().size(), 1u);
    cSpider* s = g().spider(0);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->hasBar());
    EXPECT_EQ(s->barRed(), 96);
    EXPECT_DOUBLE_EQ(s->scaleX(), 1.25);
    EXPECT_GT(s->totalFrames(), 1);
    EXPECT_FALSE(s->touchable());
    const auto scepter = cards[static_cast<std::size_t>(g().scepterSpots().front())];
    ASSERT_TRUE(scepter->isPlayable());
    tapCard(*scepter);
    EXPECT_EQ(g().playCard, scepter);
    EXPECT_TRUE(s->touchable());
    // While it is open the stock, the jokers and the other cards only shake.
    const double stock = g().dealDeck->getCardsLeft();
    settle();
    tapStock();
    tapJokers();
    tapCard(*cards[0]);
    settle();
    EXPECT_EQ(g().playCard, scepter);
    EXPECT_EQ(g().dealDeck->getCardsLeft(), stock);
    EXPECT_EQ(g().getJokersLeft(), 2);
    EXPECT_FALSE(cards[0]->bPlayed);
    // An undo takes the scepter back and disarms the creature.
    cMain::coins = 1000;
    g().undoStack();
    settle();
    EXPECT_FALSE(scepter->bPlayed);
    EXPECT_FALSE(s->touchable());
}

TEST_F(AttackGame, ASingleCreatureTakesThreeThrowsWithItsBarShrinkingAndIsKilled) {
    startRound(actionRoom(3, {0, 1, 2}, 1, 3), cardRow(4));
    const auto cards = layout();
    cSpider* s = g().spider(0);
    const std::int32_t coins = cMain::coins;
    const std::vector<int> bars = {64, 32};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto under = g().playCard;
        playAndThrow(cards[static_cast<std::size_t>(k)], 0);
        // The card under the scepter is open again; the throw cannot be undone.
        EXPECT_EQ(g().playCard, under);
        EXPECT_TRUE(under->visible());
        EXPECT_FALSE(s->touchable());
        EXPECT_FALSE(cUndoStack::undoAvailable());
        EXPECT_FALSE(cUndoStack::sprUndo.lock()->visible());
        // In flight: the card spins along its way.
        const double x = cards[static_cast<std::size_t>(k)]->x();
        frames();
        EXPECT_NE(cards[static_cast<std::size_t>(k)]->x(), x);
        for (int i = 0; i < 120 && s->barRed() == 96 - 32 * k; ++i) {
            frames();
        }
        EXPECT_EQ(s->barRed(), bars[static_cast<std::size_t>(k)]);
        EXPECT_TRUE(creature(0).blinking());
        // 2 s past its hit the card is hidden.
        seconds(2.1);
        EXPECT_FALSE(cards[static_cast<std::size_t>(k)]->visible());
        EXPECT_FALSE(creature(0).blinking());
    }
    playAndThrow(cards[2], 0);
    for (int i = 0; i < 120 && g().spider(0); ++i) {
        frames();
    }
    EXPECT_EQ(g().spider(0), nullptr);
    EXPECT_GE(particlesShown(), 14 + 35 + 6); // the pieces, the sparks and the goo
    EXPECT_FALSE(g().play().creaturesLeft());
    EXPECT_EQ(game().sceneState, cState::GAME_ACTION); // the win waits for the card's flight
    waitForState(cState::GAME_OVER_MAP);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
    EXPECT_EQ(cMain::coins, coins + 75);
    EXPECT_EQ(cMapStatus::room(), 9);
    EXPECT_EQ(std::count(cMapStatus::completedPresets.begin(), cMapStatus::completedPresets.end(), 2), 1);
}

TEST_F(AttackGame, ASecondThrowWhileTheFirstFliesKeepsBothHitsAndHidesBothCards) {
    startRound(actionRoom(3, {0, 1, 2}, 1, 3), cardRow(4));
    const auto cards = layout();
    playAndThrow(cards[0], 0, 400);
    playAndThrow(cards[1], 0); // the first is still flying or trailing
    EXPECT_EQ(g().play().shots().size(), 2u);
    seconds(3);
    EXPECT_EQ(g().spider(0)->barRed(), 32);
    EXPECT_TRUE(g().play().shots().empty());
    EXPECT_FALSE(cards[0]->visible());
    EXPECT_FALSE(cards[1]->visible());
    EXPECT_EQ(game().sceneState, cState::GAME_ACTION);
}

TEST_F(AttackGame, AKillWhileAnotherScepterIsOpenLeavesTheCreaturesArmedAndAllDeadWins) {
    startRound(actionRoom(2, {0, 1}, 2, 0), cardRow(4));
    const auto cards = layout();
    ASSERT_EQ(g().play().creatures().size(), 2u);
    EXPECT_FALSE(g().spider(0)->hasBar()); // a group's creatures die at the first hit
    playAndThrow(cards[0], 0, 500);
    tapCard(*cards[1]); // the second scepter goes on before the first lands
    ASSERT_EQ(g().playCard, cards[1]);
    ASSERT_TRUE(g().spider(0));
    for (int i = 0; i < 60 && g().spider(0); ++i) {
        frames();
    }
    ASSERT_EQ(g().spider(0), nullptr);
    EXPECT_TRUE(g().spider(1)->touchable()); // armed again: the open scepter can still be thrown
    playAndThrow(cards[1], 1);
    waitForState(cState::GAME_OVER_MAP);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
}

TEST_F(AttackGame, NoMoveLeftLosesAQuarterOnTheResultScreen) {
    startRound(actionRoom(0, {0}, 1, 2, 0), cardRow(3));
    const std::int32_t coins = cMain::coins;
    // Kings on the table, Sevens on the waste and in the stock: nothing ever matches.
    for (const auto& card : layout()) {
        card->initCard(13, cCard::CLUBS);
    }
    g().playCard->initCard(7, cCard::HEARTS);
    for (const auto& card : g().dealDeck->getCards()) {
        card->initCard(7, cCard::SPADES);
    }
    for (int i = 0; i < 4 && !g().bDoingTease; ++i) {
        tapStock();
        settle();
    }
    ASSERT_TRUE(g().bDoingTease);
    // The creature stands still under the tease.
    const double x = creature(0).x();
    seconds(1);
    EXPECT_EQ(creature(0).x(), x);
    for (int i = 0; i < 600 && !g().rescueShowing(); ++i) {
        frames();
    }
    ASSERT_TRUE(g().rescueShowing());
    g().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    waitForState(cState::GAME_OVER_MAP);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_MATCHES_LF);
    EXPECT_EQ(cMain::coins, coins + 18);
    EXPECT_EQ(cMapStatus::room(), 8);
}

// The round is checked as play begins: a room without creatures is won at once, and a deal that leaves no
// move at all (here no layout card, the one stock card there must be though a tuning value and the difficulty
// are 0, and no joker) ends at once instead of waiting for a move that cannot come.
TEST_F(AttackGame, TheRoundIsCheckedAsPlayBegins) {
    for (const std::int32_t spiders : {0, 1}) {
        SCOPED_TRACE(spiders);
        cRoomData room = actionRoom(0, {0}, spiders, 1, 0);
        room.matchesPerCard = 0;
        room.difficulty = 0;
        startRound(room, "", true, false);
        EXPECT_EQ(cPresetGame::startCards, 1);
        EXPECT_EQ(g().play().creatures().size(), static_cast<std::size_t>(spiders));
        EXPECT_TRUE(g().bDoingTease);
        EXPECT_EQ(cBaseCardGame::gameOverReason,
                  spiders == 0 ? cBaseCardGame::LEVEL_COMPLETE : cBaseCardGame::NO_MATCHES_LF);
        EXPECT_EQ(cMapStatus::room(), spiders == 0 ? 9 : 8);
        TearDown();
        SetUp();
    }
}

TEST_F(AttackGame, BackOverTheTipAndDuringTheDealResumesIntoPlay) {
    startRound(actionRoom(2, {0, 1}, 1, 3), cardRow(6), true, false);
    ASSERT_TRUE(tipShown());
    // Over the tip: the pause question, and Resume leaves the round paused under the tip.
    back();
    frames();
    ASSERT_TRUE(scene()->confirmation->visible());
    scene()->confirmation->getButtonPointer("no")->cbFunc("no");
    frames(30);
    EXPECT_TRUE(isPaused());
    EXPECT_FALSE(g().bReadyToPlay);
    scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    // During the deal: paused and resumed, the deal goes on and play begins.
    frames(5);
    back();
    frames(30);
    EXPECT_FALSE(g().bReadyToPlay);
    scene()->confirmation->getButtonPointer("no")->cbFunc("no");
    waitForPlay();
    EXPECT_EQ(layout().size(), 6u);
    EXPECT_FALSE(g().spider(0)->touchable());
}

TEST_F(AttackGame, TheTipsOkTappedTwiceOrWhileItDropsInStartsPlay) {
    for (const bool bDropping : {false, true}) {
        SCOPED_TRACE(bDropping ? "while it drops in" : "twice");
        startRound(actionRoom(2, {0, 1}, 1, 3), cardRow(6), true, false);
        ASSERT_TRUE(tipShown());
        if (bDropping) {
            frames(5);
            scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
        } else {
            frames(40);
            tap(510, 434);
            tap(510, 434);
        }
        for (int i = 0; i < 600 && !g().bReadyToPlay; ++i) {
            frames();
        }
        EXPECT_TRUE(g().bReadyToPlay);
        EXPECT_FALSE(isPaused());
        TearDown();
        SetUp();
    }
}

TEST_F(AttackGame, BackMidThrowFreezesTheShotAndQuittingLeavesWithoutPayout) {
    startRound(actionRoom(2, {0, 1}, 1, 3), cardRow(3));
    const auto cards = layout();
    const std::int32_t coins = cMain::coins;
    playAndThrow(cards[0], 0, 500);
    back();
    frames();
    ASSERT_TRUE(isPaused());
    const double x = cards[0]->x();
    const double cx = creature(0).x();
    seconds(1);
    EXPECT_EQ(cards[0]->x(), x);
    EXPECT_EQ(creature(0).x(), cx);
    EXPECT_EQ(g().spider(0)->barRed(), 96);
    scene()->confirmation->getButtonPointer("no")->cbFunc("no"); // resume
    seconds(0.5);
    EXPECT_EQ(g().spider(0)->barRed(), 64);
    // Back again while the card trails, and quit.
    back();
    frames();
    scene()->confirmation->getButtonPointer("yes")->cbFunc("yes");
    frames(2);
    EXPECT_NE(game().sceneState, cState::GAME_ACTION);
    EXPECT_EQ(cMain::coins, coins);
    EXPECT_EQ(cMapStatus::room(), 8);
}

TEST_F(AttackGame, BadInputTapsOnCreaturesAndAThrowAndAnUndoInOneFrame) {
    startRound(actionRoom(2, {0, 1}, 1, 3), cardRow(3));
    const auto cards = layout();
    cMain::coins = 1000;
    const std::size_t table = cardsOnTable();
    // A creature tapped with no scepter open: nothing is thrown.
    waitOnStage(0);
    tapCreature(0);
    g().spiderPressed(0);
    EXPECT_TRUE(g().play().shots().empty());
    // A throw, then an undo in the same frame: there is nothing to undo and nothing is charged.
    tapCard(*cards[0]);
    settle();
    waitOnStage(0);
    g().spiderPressed(0);
    g().undoStack();
    EXPECT_EQ(g().play().shots().size(), 1u);
    EXPECT_EQ(cMain::coins, 1000);
    EXPECT_TRUE(cards[0]->bPlayed);
    // An undo, then a throw in the same frame: the scepter is back on the table and nothing flies.
    tapCard(*cards[1]);
    settle();
    g().undoStack();
    g().spiderPressed(0);
    EXPECT_FALSE(cards[1]->bPlayed);
    EXPECT_EQ(g().play().shots().size(), 1u);
    EXPECT_FALSE(g().spider(0)->touchable());
    seconds(3);
    EXPECT_EQ(cardsOnTable(), table);
    EXPECT_EQ(g().spider(0)->barRed(), 64);
    // Focus lost mid-flight and back: the shot lands once the round goes on.
    tapCard(*cards[1]);
    settle();
    g().spiderPressed(0);
    platform::NativeStage::instance().deactivate();
    frames(30);
    platform::NativeStage::instance().activate();
    seconds(3.5);
    EXPECT_EQ(g().spider(0)->barRed(), 32);
    EXPECT_EQ(cardsOnTable(), table);
}

class ShippedAttackRoom : public AttackGame, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(ShippedAttackRoom, DealsItsScepterAndItsSpidersOrBeetles) {
    const std::int32_t pyramid = GetParam();
    const Settings& s = Settings::getInstance();
    std::int32_t room = 1;
    while (room < 60 &&
           s.getPyramidLocationData(std::to_string(pyramid), "1", std::to_string(room), "type") != "action") {
        ++room;
    }
    ASSERT_LT(room, 60) << "no action room on floor 1";
    const cRoomData data = cRoomData::read(pyramid, 1, room);
    startRound(data, "", false);
    EXPECT_EQ(g().linkage(), pyramid == 1 ? "spider" : "beetle");
    std::int32_t scepters = 0;
    for (const auto& card : layout()) {
        scepters += card->faceSuit == cCard::WEAPON ? 1 : 0;
    }
    EXPECT_EQ(scepters, std::min<std::int32_t>(data.weapons, static_cast<std::int32_t>(data.weaponSpots.size())));
    ASSERT_EQ(g().play().creatures().size(), static_cast<std::size_t>(data.spiders));
    cSpider* first = g().spider(0);
    EXPECT_GT(first->totalFrames(), 1);
    if (pyramid == 2) {
        EXPECT_DOUBLE_EQ(first->horizontalScale() / first->verticalScale(), 0.5 / 0.6);
        EXPECT_DOUBLE_EQ(first->scaleX(), first->scaleY()); // the bar inside is never sheared
    }
}

INSTANTIATE_TEST_SUITE_P(Pyramids, ShippedAttackRoom, ::testing::Values(1, 2));

} // namespace
