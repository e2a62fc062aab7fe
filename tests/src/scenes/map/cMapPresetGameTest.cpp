// The preset and collect rounds played from the map on the real game scene: the room's layout (a small one
// put in the shipped data in place of the room's) with its webs wearing off and its golden cards, the
// "Needed: " counter, the collect win on the last golden card with an undo counted once, the preset win when
// the layout is cleared, the loss with its rescue offer, the golden-card tip, Back and focus at each stage;
// a win unlocks the room's layout in the Layouts chooser.
#include "src/scenes/map/cMapPresetGame.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Engine.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/PresetRoundFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using CardPtr = cBaseCardGame::CardPtr;
// The Layouts chooser opened from the menu: whether the level of `mapid` stands unlocked there.
class MapPresetRound : public PresetRoundFixture {
protected:
    bool unlockedInChooser(int mapid) {
        request(cState::MENU);
        request(cState::SOLITAIRE_SELECT);
        auto* chooser = dynamic_cast<cSolitaireSelect*>(scene());
        EXPECT_TRUE(chooser);
        chooser->sceneButtonPressed("btnRandom");
        int id = 1;
        while (id < 1000 &&
               Settings::getInstance().getSolitaireLevelMapId("random", std::to_string(id)) != std::to_string(mapid)) {
            ++id;
        }
        for (int page = 0; page < (id - 1) / 12; ++page) {
            chooser->sceneButtonPressed("btnNext");
        }
        const auto& button = cSolitaireSelect::levelSpr[static_cast<std::size_t>(cSolitaireSelect::RANDOM)]
                                                       [static_cast<std::size_t>(id - 1)];
        EXPECT_TRUE(button) << "level " << id;
        return button && button->getChildByName("lock") == nullptr;
    }
};

TEST_F(MapPresetRound, CollectRoomCountsItsGoldenCardsDownAndIsWonOnTheLastWithAnUndoCountedOnce) {
    setLayout(kCollect.mapid, cardRow({"collect", "collect", "false", "collect", "false"}));
    enter(kCollect);
    const std::int32_t coins = cMain::coins;
    const auto cards = layout();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_TRUE(g().bCollectLevel);
    EXPECT_EQ(text("scoreHeader"), cLanguage::getText("needed"));
    EXPECT_EQ(text("scoreHeader"), "Needed: ");
    EXPECT_EQ(text("score"), "3");
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->isGolden(), i != 2 && i != 4) << i;
        EXPECT_TRUE(cards[i]->isPlayable()) << i;
        EXPECT_TRUE(cards[i]->showingFace()) << i;
    }
    EXPECT_TRUE(cards[0]->goldImage()->visible());

    play(cards[0]);
    EXPECT_EQ(text("score"), "2");
    play(cards[1]);
    EXPECT_EQ(text("score"), "1");
    // Taken back and played again: counted once.
    undo();
    EXPECT_FALSE(cards[1]->bPlayed);
    EXPECT_EQ(text("score"), "2");
    play(cards[1]);
    EXPECT_EQ(text("score"), "1");
    // An ordinary card and a joker from the pile leave the count.
    play(cards[2]);
    EXPECT_EQ(text("score"), "1");
    const std::int32_t jokers = g().getJokersLeft();
    ASSERT_GT(jokers, 0);
    tapJokers();
    EXPECT_EQ(g().getJokersLeft(), jokers - 1);
    EXPECT_EQ(text("score"), "1");
    // The last golden card wins at once, with a card still on the table.
    tapCard(cards[3]); // the joker takes any card
    EXPECT_TRUE(cards[3]->bPlayed);
    EXPECT_EQ(text("score"), "0");
    EXPECT_FALSE(cards[4]->bPlayed);
    EXPECT_TRUE(g().bGameOver);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
    // The room passed and its coins are on disk together from the winning play on, long before the result
    // screen: a game ended in between keeps both.
    {
        const auto onDisk = [](const char* store) {
            std::ifstream in(platform::LocalStore::open(store)->filePath());
            return nlohmann::json::parse(in, nullptr, false);
        };
        const auto wallet = onDisk("orvandelle_mon");
        const auto progress = onDisk(cMap::mapSharedObjectString.c_str());
        EXPECT_EQ(wallet.value("coins", 0), coins + 125);
        EXPECT_EQ(progress.value("currentRoom", 0), kCollect.room + 1);
        EXPECT_FALSE(progress.contains("walletOwed"));
    }
    waitForState(cState::GAME_OVER_MAP);
    ASSERT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(cMain::coins, coins + 125);
    EXPECT_EQ(text("coinsEarned"), "125");
    EXPECT_EQ(cMapStatus::room(), kCollect.room + 1);
    EXPECT_NE(std::find(cMapStatus::completedPresets.begin(), cMapStatus::completedPresets.end(), kCollect.mapid),
              cMapStatus::completedPresets.end());
    pressSceneButton("btnMap");
    EXPECT_TRUE(map());
    EXPECT_TRUE(unlockedInChooser(kCollect.mapid));
    EXPECT_FALSE(unlockedInChooser(kTipRoom.mapid));
}

TEST_F(MapPresetRound, WebsWearOffOneLayerAMatchFromTheMatchThatFreesTheirCard) {
    // The webbed card lies under another; three free cards to play beside them.
    std::vector<cLayoutCard> cards = {{512, 150, 0, "spiderweb"}, {512, 230, 0, "false"}};
    for (const cLayoutCard& c : cardRow({"false", "false", "false"}, 380, 130)) {
        cards.push_back(c);
    }
    setLayout(kWebbed.mapid, cards);
    enter(kWebbed);
    const auto table = layout();
    const CardPtr webbed = table[0];
    EXPECT_EQ(text("scoreHeader"), "(hidden)");
    EXPECT_EQ(text("score"), "(hidden)");
    // Covered: face down, the web not shown.
    EXPECT_EQ(webbed->getCoverageCount(), 3);
    EXPECT_FALSE(webbed->playableFlag());
    EXPECT_FALSE(webbed->showingFace());
    EXPECT_FALSE(webbed->coverImage()->visible());
    // The match that frees it takes its first layer.
    play(table[1]);
    EXPECT_EQ(webbed->getCoverageCount(), 2);
    EXPECT_TRUE(webbed->showingFace());
    EXPECT_TRUE(webbed->coverImage()->visible());
    EXPECT_FALSE(webbed->isPlayable());
    // A tap on it shakes it and plays nothing.
    play(webbed);
    EXPECT_FALSE(webbed->bPlayed);
    play(table[2]);
    EXPECT_EQ(webbed->getCoverageCount(), 1);
    // The undo gives the layer back with the card.
    undo();
    EXPECT_FALSE(table[2]->bPlayed);
    EXPECT_EQ(webbed->getCoverageCount(), 2);
    EXPECT_TRUE(webbed->coverImage()->visible());
    play(table[2]);
    play(table[3]);
    EXPECT_EQ(webbed->getCoverageCount(), 0);
    EXPECT_FALSE(webbed->coverImage()->visible());
    ASSERT_TRUE(webbed->isPlayable());
    play(webbed);
    EXPECT_TRUE(webbed->bPlayed);
    // The last card clears the layout: the preset room is won.
    const std::int32_t coins = cMain::coins;
    play(table[4]);
    waitForState(cState::GAME_OVER_MAP);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
    EXPECT_EQ(cMain::coins, coins + 125);
    EXPECT_EQ(cMapStatus::room(), kWebbed.room + 1);
}

TEST_F(MapPresetRound, PresetRoomMarksItsGoldenCardsButCountsNothingAndIsWonWhenCleared) {
    // A room without web_coverage: its "spiderweb" card is an ordinary one.
    setLayout(kPreset.mapid, cardRow({"collect", "spiderweb", "false", "true"}));
    enter(kPreset);
    const auto cards = layout();
    EXPECT_FALSE(g().bCollectLevel);
    EXPECT_EQ(text("scoreHeader"), "(hidden)");
    EXPECT_TRUE(cards[0]->isGolden());
    EXPECT_EQ(cards[1]->getCoverageCount(), 0);
    EXPECT_EQ(cards[1]->coverImage(), nullptr);
    for (const auto& card : cards) {
        EXPECT_TRUE(card->isPlayable());
    }
    play(cards[0]);
    EXPECT_FALSE(g().bGameOver);
    for (std::size_t i = 1; i < cards.size(); ++i) {
        play(cards[i]);
    }
    EXPECT_TRUE(g().bGameOver);
    waitForState(cState::GAME_OVER_MAP);
    EXPECT_EQ(cMapStatus::room(), kPreset.room + 1);
    EXPECT_TRUE(unlockedInChooser(kPreset.mapid));
}

TEST_F(MapPresetRound, CollectLayoutWithoutGoldenCardsShowsZeroAndIsWonWhenCleared) {
    setLayout(kCollect.mapid, cardRow({"false", "false"}));
    enter(kCollect);
    EXPECT_EQ(text("score"), "0");
    play(layout()[0]);
    EXPECT_FALSE(g().bGameOver);
    play(layout()[1]);
    EXPECT_TRUE(g().bGameOver);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
}

TEST_F(MapPresetRound, NoMoveLeftTeasesOffersCardsAndDecliningPaysAQuarter) {
    setLayout(kPreset.mapid, cardRow({"false", "false", "false", "false", "false", "false"}, 300, 100));
    setRoom(kPreset, "jokers", "0");
    enter(kPreset);
    const std::int32_t coins = cMain::coins;
    EXPECT_EQ(g().getJokersLeft(), 0);
    ASSERT_GT(g().dealDeck->getCardsLeft(), 0);
    drawTheStockOutWithoutAMatch();
    ASSERT_TRUE(g().bDoingTease);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_MATCHES_LF);
    frames(300);
    ASSERT_TRUE(g().rescueCardsBox->visible());
    g().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    frames();
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(cMain::coins, coins + 31);
    EXPECT_EQ(text("headerText"), cLanguage::getText("level_failed"));
    EXPECT_EQ(cMapStatus::room(), kPreset.room);
    EXPECT_TRUE(cMapStatus::completedPresets.empty());
}

TEST_F(MapPresetRound, RoomWithoutAMoveFromTheStartEndsAsPlayBegins) {
    // Three cards in a pile of which only the top one is free, and a stock of one card, turned as the first
    // open card; no joker. Deals are tried until the top card does not match the open card: the round is
    // lost as play begins.
    bool bTried = false;
    for (unsigned seed = 1; seed < 40 && !bTried; ++seed) {
        TearDown();
        SetUp();
        rng.seed(seed);
        setLayout(kPreset.mapid, {{512, 200, 0, "false"}, {512, 215, 0, "false"}, {512, 230, 0, "false"}});
        setRoom(kPreset, "jokers", "0");
        setSetting("card_matches_per_card_dealt", "3");
        startRoom(kPreset);
        ASSERT_TRUE(round());
        for (int i = 0; i < 600 && !g().bReadyToPlay; ++i) {
            frames();
        }
        ASSERT_TRUE(g().bReadyToPlay);
        EXPECT_EQ(g().dealDeck->getCardsLeft(), 0);
        const bool bMatch = g().cardsMatch(*g().playCard, *layout()[2]);
        EXPECT_EQ(g().bDoingTease, !bMatch);
        bTried = !bMatch;
    }
    ASSERT_TRUE(bTried);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_MATCHES_LF);
}

TEST_F(MapPresetRound, GoldenCardTipShowsInItsRoomUntilSwitchedOff) {
    setLayout(kTipRoom.mapid, cardRow({"collect", "spiderweb", "false"}));
    enter(kTipRoom);
    ASSERT_TRUE(scene()->toggleBox && scene()->toggleBox->visible());
    EXPECT_TRUE(isPaused());
    // Back over the tip asks the pause question; Resume leaves the tip to be closed.
    back();
    frames(40);
    ASSERT_TRUE(messageShown());
    answerMessage("no");
    frames(40);
    scene()->toggleBox->setCheckBoxState("toggle", true);
    scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    frames(40);
    EXPECT_FALSE(isPaused());
    EXPECT_EQ(text("score"), "1");
    play(layout()[0]);
    EXPECT_TRUE(g().bGameOver);
    waitForState(cState::GAME_OVER_MAP);
    pressSceneButton("btnMap");
    // Switched off: the room played again shows no tip.
    pressRoom(kTipRoom.room);
    pressSceneButton("btnPlay");
    for (int i = 0; i < 600 && !(round() && round()->bReadyToPlay); ++i) {
        frames();
    }
    frames(45);
    EXPECT_FALSE(scene()->toggleBox->visible());
    EXPECT_FALSE(isPaused());
}

TEST_F(MapPresetRound, AnotherCollectRoomShowsNoTip) {
    setLayout(kCollect.mapid, cardRow({"collect", "false"}));
    enter(kCollect);
    EXPECT_FALSE(scene()->toggleBox->visible());
    EXPECT_FALSE(isPaused());
}

// Back during the deal, mid-play and during the end; focus lost mid-play: the round goes on or leaves to the
// map, with no pass and no card lost or doubled.
TEST_F(MapPresetRound, BackAndFocusAtEachStageLoseNothing) {
    setLayout(kCollect.mapid, cardRow({"collect", "collect", "spiderweb", "false", "false"}));
    startRoom(kCollect);
    // During the deal: the question, resumed; the deal carries on.
    frames(5);
    ASSERT_TRUE(round());
    back();
    frames(40);
    ASSERT_TRUE(messageShown());
    answerMessage("no");
    for (int i = 0; i < 600 && !g().bReadyToPlay; ++i) {
        frames();
    }
    ASSERT_TRUE(g().bReadyToPlay);
    frames(45);
    const auto cards = layout();
    // Focus lost and back mid-play.
    platform::NativeStage::instance().deactivate();
    frames(30);
    platform::NativeStage::instance().activate();
    frames(120);
    const std::int32_t before = cMain::coins;
    play(cards[0]);
    EXPECT_EQ(text("score"), "1");
    // A play and an undo in the same frame: the undo waits for the card to land.
    openBelow(cards[1]);
    const platform::Point at = cards[1]->localToGlobal({0, 0});
    zelMain::_engine->pointerDown(at.x, at.y);
    g().sceneButtonPressed("btnUndo");
    frames();
    zelMain::_engine->pointerUp(at.x, at.y);
    frames(45);
    EXPECT_TRUE(cards[1]->bPlayed);
    EXPECT_TRUE(cards[0]->bPlayed);
    EXPECT_TRUE(g().bGameOver);
    EXPECT_EQ(text("score"), "0");
    // The win paid as the room was passed. Back during the end's headline: no question, the result screen
    // follows and nothing is paid twice.
    EXPECT_EQ(cMain::coins, before + 125);
    back();
    waitForState(cState::GAME_OVER_MAP);
    EXPECT_EQ(cMain::coins, before + 125);
}

TEST_F(MapPresetRound, BackMidPlayQuitsToTheMapWithoutAPass) {
    setLayout(kCollect.mapid, cardRow({"collect", "collect", "false"}));
    enter(kCollect);
    play(layout()[0]);
    const std::int32_t coins = cMain::coins;
    back();
    frames(40);
    ASSERT_TRUE(messageShown());
    EXPECT_EQ(messageHeader(), cLanguage::getText("paused"));
    answerMessage("yes");
    frames(2);
    EXPECT_TRUE(map());
    EXPECT_EQ(cMain::coins, coins);
    EXPECT_EQ(cMapStatus::room(), kCollect.room);
    EXPECT_TRUE(cMapStatus::completedPresets.empty());
}

} // namespace
