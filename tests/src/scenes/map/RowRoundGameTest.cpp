// The adventure's standard and speed rounds on the real game scene: the room's deal (rows, stock, jokers),
// every card of the room reaching a row with the flag stepping once a row, a won and a lost round of each
// reaching the adventure's result screen with its coins, the speed round's clock and slabs with the time
// rescue, and Back at each stage of a round.
#include "framework/display/zelDialog.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cRoomData.h"
#include "src/scenes/map/cSpeedGame.h"
#include "src/scenes/map/cStandardGame.h"
#include "src/scenes/menus/cMenu.h"
#include "src/scenes/menus/cPrePlay.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The first room of a type on floor 1 of the first pyramid.
std::int32_t firstRoom(const std::string& type) {
    for (std::int32_t room = 1; room <= 60; ++room) {
        if (cRoomData::read(1, 1, room).type == type) {
            return room;
        }
    }
    return 0;
}

class RowRounds : public CardGameFixture {
protected:
    cRowRoundGame& g() { return *gameAs<cRowRoundGame>(); }
    void startRoom(const std::string& type, std::int32_t room = 0) {
        startGame();
        cMenu::bAdventureMode = true;
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 1;
        cMapStatus::currentRoom = room != 0 ? room : firstRoom(type);
        ASSERT_NE(cMapStatus::currentRoom, 0) << type;
        cMain::bTimed = type == "speed";
        cPrePlay::levelCost = 0;
        cBaseCardGame::coinsEarnedOnLevelComplete = cRoomData::levelCoins(type);
        request(type == "speed" ? cState::GAME_SPEED : cState::GAME_STANDARD);
        waitForPlay();
    }
    std::vector<cBaseCardGame::CardPtr> row(int r) { return rowCards(g(), r); }
    std::size_t gridCards() {
        std::size_t n = 0;
        for (int r = 0; r < 6; ++r) {
            n += row(r).size();
        }
        return n;
    }
    // Takes a grid card off the table as a match does, without the open card's rule.
    void clear(const cBaseCardGame::CardPtr& card) {
        card->bPlayed = true;
        card->setVisible(false);
        g().checkRemoveCardFromRows(card);
    }
    // Clears the grid from the bottom up, as the rows come; answers the cards cleared. `keep` cards stay:
    // the top ones once nothing comes any more.
    std::size_t clearAllBut(std::size_t keep) {
        std::size_t cleared = 0;
        while (gridCards() > keep) {
            for (int r = 0; r < 6; ++r) {
                const auto cards = row(r);
                if (!cards.empty()) {
                    clear(cards.front());
                    ++cleared;
                    break;
                }
            }
        }
        return cleared;
    }
    cBaseCardGame::CardPtr lastCard() {
        for (int r = 0; r < 6; ++r) {
            if (!row(r).empty()) {
                return row(r).front();
            }
        }
        return nullptr;
    }
    // The last grid card made to match the open card and tapped: the round is won by a real move.
    void winByTap() {
        ASSERT_EQ(clearAllBut(1), g().roomRows.rowCards - 1);
        frames(40);
        const auto last = lastCard();
        ASSERT_NE(last, nullptr);
        last->initCard(g().playCard->faceValue % 13 + 1, cCard::HEARTS);
        last->setPlayable(true);
        last->setVisible(true);
        tapCard(*last);
    }
    // Every joker played, then every stock card drawn as a card that the one grid card left does not take.
    void loseByDraws() {
        clearAllBut(1);
        frames(40);
        const auto last = lastCard();
        ASSERT_NE(last, nullptr);
        // A joker goes on no joker: jokers and draws take turns while both last.
        const std::int32_t far = (last->faceValue + 5) % 13 + 1;
        bool bJokerOpen = false;
        for (int i = 0; i < 300 && !g().bDoingTease; ++i) {
            if (g().getJokersLeft() > 0 && !bJokerOpen) {
                tapJokers();
                bJokerOpen = true;
            } else {
                if (g().dealDeck->getCardsLeft() > 0) {
                    g().dealDeck->alterNextCard(far, cCard::CLUBS);
                }
                tapStock();
                bJokerOpen = false;
            }
            frames(40);
        }
        EXPECT_EQ(g().getJokersLeft(), 0);
        ASSERT_TRUE(g().bDoingTease);
    }
    void declineRescue(const std::shared_ptr<zelDialog>& box, const char* button) {
        frames(300);
        ASSERT_TRUE(box->visible());
        box->getButtonPointer(button)->cbFunc(button);
        frames(5);
    }
};

} // namespace

TEST_F(RowRounds, TheStandardRoundDealsTheClassicRowsTheRoomsStockAndJokers) {
    startRoom("standard");
    cRowRoundGame& game = g();
    const cRoomData room = cRoomData::read(1, 1, cMapStatus::currentRoom);
    const std::size_t counts[] = {10, 9, 6, 3, 6, 9};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(row(r).size(), counts[r]) << r;
        for (const auto& card : row(r)) {
            EXPECT_EQ(card->visible(), r != 5) << r; // the incoming row waits hidden
        }
    }
    EXPECT_EQ(row(0).front()->x(), 75); // whole units
    std::int32_t stock = 0;
    for (const auto& deck : game.dealDecks) {
        stock += static_cast<std::int32_t>(deck->getCards().size());
    }
    EXPECT_EQ(stock, game.startCards);
    EXPECT_EQ(game.dealDecks.size(), static_cast<std::size_t>((game.startCards + 23) / 24));
    EXPECT_EQ(game.totalRows, 8 + room.extraRows);
    EXPECT_EQ(game.getJokersLeft(), room.jokers);
    EXPECT_EQ(cardsOnTable(), static_cast<std::size_t>(game.roomRows.packCards + room.jokers));
    EXPECT_FALSE(cSceneManager::getTextPointer("time")->visible());
    EXPECT_FALSE(cSceneManager::getTextPointer("score")->visible());
    EXPECT_FALSE(game.slabLayer->visible());
}

TEST_F(RowRounds, EveryCardOfTheRoomReachesARowAndTheFlagStepsOnceARow) {
    for (const char* type : {"standard", "speed"}) {
        startRoom(type);
        cRowRoundGame& game = g();
        const double flagStart = game.sprProgress->y();
        EXPECT_EQ(clearAllBut(0), game.roomRows.rowCards) << type;
        EXPECT_EQ(game.clearedRows, game.totalRows) << type;
        frames(40);
        EXPECT_NEAR(game.sprProgress->y(), flagStart - game.bannerHeight, 1e-6) << type;
        TearDown();
        SetUp();
    }
}

TEST_F(RowRounds, TheSpeedRoundDealsItsOwnRowsAllShownWithTheClockAndTheSlabsOpen) {
    startRoom("speed");
    auto& game = *gameAs<cSpeedGame>();
    const std::size_t counts[] = {4, 8, 9, 10, 9, 8};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(row(r).size(), counts[r]) << r;
        for (const auto& card : row(r)) {
            EXPECT_TRUE(card->visible());
        }
    }
    EXPECT_EQ(row(0).front()->x(), 124 + 97);
    EXPECT_TRUE(game.slabLayer->visible());
    EXPECT_GT(game.clock.maxTime, 0);
    // The deal takes some frames of the clock's start; play then runs it.
    EXPECT_NEAR(game.slabLeft->x(), -512 + 512 * (1 - game.clock.time / game.clock.maxTime), 1e-6);
    EXPECT_GT(game.slabLeft->x(), -512 - 1e-9);
    EXPECT_LT(game.slabLeft->x(), -500);
    EXPECT_TRUE(cSceneManager::getTextPointer("time")->visible());
}

TEST_F(RowRounds, TheSpeedClockClosesTheSlabsAndATimeRescueDrawsThemBack) {
    startRoom("speed");
    auto& game = *gameAs<cSpeedGame>();
    const double full = game.clock.maxTime;
    game.clock.time = full / 2;
    frames(1);
    EXPECT_NEAR(game.slabLeft->x(), -256, 1.0);
    EXPECT_NEAR(game.slabRight->x(), 768, 1.0);
    game.clock.time = 0.01;
    frames(2);
    EXPECT_EQ(game.clock.time, 0);
    EXPECT_EQ(game.slabLeft->x(), 0);
    EXPECT_EQ(game.slabRight->x(), 512);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_TIME_LF);
    EXPECT_TRUE(game.bDoingTease);
    frames(300);
    ASSERT_TRUE(game.rescueTimeBox->visible());
    // Bought time: the slabs draw back and play goes on with the clock running again.
    cMain::coins = 5000;
    game.rescueTimeBox->getButtonPointer("usecoins_time")->cbFunc("usecoins_time");
    frames(10);
    EXPECT_FALSE(game.rescueShowing());
    EXPECT_FALSE(isPaused());
    EXPECT_GT(game.clock.time, 40);
    EXPECT_LT(game.slabLeft->x(), 0);
    const double before = game.clock.time;
    frames(60);
    EXPECT_LT(game.clock.time, before);
    EXPECT_FALSE(game.bGameOver);
}

// Focus lost while the slabs close: the clock and the slabs stand still under the system pause, and run on
// from where they stood once the game is back.
TEST_F(RowRounds, FocusLostWhileTheSlabsCloseHoldsTheClockAndTheSlabs) {
    startRoom("speed");
    auto& game = *gameAs<cSpeedGame>();
    game.clock.time = game.clock.maxTime / 2;
    frames(2);
    const double time = game.clock.time;
    const double slab = game.slabLeft->x();
    platform::NativeStage::instance().deactivate();
    frames(180);
    EXPECT_EQ(game.clock.time, time);
    EXPECT_EQ(game.slabLeft->x(), slab);
    platform::NativeStage::instance().activate();
    frames(120); // the game resumes a second after the return
    EXPECT_FALSE(cMain::bSystemPaused);
    EXPECT_LT(game.clock.time, time);
    EXPECT_GT(game.clock.time, time - 2.1);
    EXPECT_GT(game.slabLeft->x(), slab);
    EXPECT_FALSE(game.bGameOver);
}

// A room whose clock comes out at 0 or less (its adjustTime takes more than the clock gives) is lost on time in
// its first frame, before the deal is done; its slabs stand closed.
TEST_F(RowRounds, ASpeedRoomWithNoTimeIsLostOnItsFirstFrame) {
    std::string xml(platform::embedded::text("config.xml"));
    const std::string room = "<location id=\"" + std::to_string(firstRoom("speed")) + "\">";
    const std::size_t at = xml.find(room);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, xml.find("</location>", at) - at,
                room + R"(<property id="type" value="speed"/><property id="adjustTime" value="-100000"/>)" +
                    R"(<property id="jokers" value="2"/>)");
    Settings::useDocumentForTests(xml);
    startGame();
    cMenu::bAdventureMode = true;
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::currentRoom = firstRoom("speed");
    cMain::bTimed = true;
    request(cState::GAME_SPEED);
    frames(1);
    auto& game = *gameAs<cSpeedGame>();
    EXPECT_FALSE(game.bReadyToPlay);
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_TIME_LF);
    EXPECT_TRUE(game.bDoingTease);
    EXPECT_EQ(game.slabLeft->x(), 0);
    EXPECT_EQ(game.slabRight->x(), 512);
    frames(400); // the deal finishes under the tease; the time offer follows, once
    EXPECT_TRUE(game.rescueTimeBox->visible());
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_TIME_LF);
}

struct EndCase {
    const char* type;
    bool bWin;
    std::int32_t coins;
};

class RowRoundEnd : public RowRounds, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RowRoundEnd, TheRoundEndsOnTheAdventureResultScreenWithItsCoins) {
    const EndCase& c = GetParam();
    startRoom(c.type);
    const std::int32_t before = cMain::coins;
    if (c.bWin) {
        winByTap();
        frames(40);
        EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
    } else if (std::string(c.type) == "speed" && c.coins < 0) {
        g().clock.time = 0.01;
        frames(3);
        EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_TIME_LF);
        declineRescue(g().rescueTimeBox, "close");
    } else {
        loseByDraws();
        EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_MATCHES_LF);
        declineRescue(g().rescueCardsBox, "no_thanks");
    }
    frames(200);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(cMain::coins, before + (c.coins < 0 ? -c.coins : c.coins));
}

// A negative figure: the speed round lost on time (the coins are its absolute value).
INSTANTIATE_TEST_SUITE_P(ByTypeAndOutcome, RowRoundEnd,
                         ::testing::Values(EndCase{"standard", true, 200}, EndCase{"standard", false, 50},
                                           EndCase{"speed", true, 150}, EndCase{"speed", false, 37},
                                           EndCase{"speed", false, -37}));

TEST_F(RowRounds, BackAtEachStageAsksAndLeavesWithoutCoins) {
    for (const std::string type : {"speed", "standard"}) {
        for (int stage = 0; stage < 3; ++stage) {
            SCOPED_TRACE(type + " at stage " + std::to_string(stage));
            startGame();
            cMenu::bAdventureMode = true;
            cMapStatus::currentPyramid = 1;
            cMapStatus::currentFloor = 1;
            cMapStatus::currentRoom = firstRoom(type);
            cMain::bTimed = type == "speed";
            cBaseCardGame::coinsEarnedOnLevelComplete = cRoomData::levelCoins(type);
            request(type == "speed" ? cState::GAME_SPEED : cState::GAME_STANDARD);
            frames(3); // the deal
            if (stage >= 1) {
                waitForPlay(); // mid-play
            }
            if (stage == 2) { // the tease of a time-out, or of no move left
                if (type == "speed") {
                    gameAs<cSpeedGame>()->clock.time = 0.01;
                } else {
                    g().initGameOver(cBaseCardGame::NO_MATCHES_LF);
                }
                frames(3);
                ASSERT_TRUE(g().bDoingTease);
            }
            const std::int32_t coins = cMain::coins;
            back();
            frames(5);
            ASSERT_TRUE(g().confirmation->visible());
            g().confirmation->getButtonPointer("yes")->cbFunc("yes");
            frames(400);
            EXPECT_EQ(game().sceneState, cState::MENU);
            EXPECT_EQ(cMain::coins, coins);
            TearDown();
            SetUp();
        }
    }
}
