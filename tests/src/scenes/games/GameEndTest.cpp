// How a card game ends: the headline and the tease of a lost game that teases, the rescue offer by the
// cards left in play and by mode, buying cards, a short wallet, declining with its analytics and payout, a
// won game's headline and payout, the video paths, and the end's callbacks after the game was left.
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "services/facade/DARavevEDI.h"
#include "src/ServerSettings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/menus/cMenu.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::int32_t H = cCard::HEARTS;
constexpr std::int32_t C = cCard::CLUBS;

// `unplayed` free 9s that nothing plays on: the draw of the Queen leaves no move.
TableSetup noMovesLeft(int unplayed, bool bTeases = true, bool bAdventure = false) {
    TableSetup t;
    for (int i = 0; i < unplayed; ++i) {
        // Ten cards to a row, 100 apart, with rows 130 apart, so card 13 of a fourteen-card table
        // lies at x 360, y 190. Suits alternate between clubs and hearts.
        t.layout.push_back({9, i % 2 ? H : C, 60.0 + 100 * (i % 10), 60.0 + 130 * (i / 10), 0});
    }
    // The King is the open card once the table is dealt, so the Queen is the only draw. A 9
    // neighbours neither rank, and with no joker there is no other way to play on.
    t.stock = {{{13, C}, {12, C}}};
    t.jokers = 0;
    t.bTeases = bTeases;
    t.bAdventure = bAdventure;
    return t;
}

// Helpers for bringing a table to its end and reading back what the end shows and reports. Timings
// in the tests count frames at 60 to the second, starting from the end's first frame.
class GameEnd : public CardGameFixture {
protected:
    cBaseCardGame& g() { return *cardGame(); }
    // Draws the last stock card and runs on until the end begins.
    void drawTheLastCard() {
        // Steps one frame at a time and stops as soon as bDoingTease is set, so that later frame
        // counts start at the end itself and not at the tap. The flag is also set on tables with
        // bTeases false, so both kinds of loss can use this.
        tapStock();
        for (int i = 0; i < 60 && !g().bDoingTease; ++i) {
            frames();
        }
        ASSERT_TRUE(g().bDoingTease);
    }
    std::string dialogText(const zelDialog& dialog, const char* id) {
        auto text = dialog.getTextPointer(id);
        // An id the dialog lacks reads as an empty text, so the caller's comparison fails with a
        // message instead of dereferencing null.
        return text ? text->currentText : "";
    }
    std::vector<std::string> endEvents() {
        std::vector<std::string> out;
        for (const std::string& e : events()) {
            // Matches anywhere in the event, so the Adventure_Level_ events are kept along with
            // the plain Level_ ones, in the order they were sent. IM_Adventure_Complete does not
            // contain the pattern and has to be looked for in events().
            if (e.find("Level_") != std::string::npos) {
                out.push_back(e);
            }
        }
        return out;
    }
};

} // namespace

// Follows one loss through its whole course: headline at 1 s, tease by 2.7 s, offer after 4.5 s,
// then the payout and the events once the offer is declined.
TEST_F(GameEnd, ALossTeasesThenOffersCardsAndDecliningPaysAnEighthOnTheResultScreen) {
    startTable(noMovesLeft(5));
    const std::int32_t coins = cMain::coins;
    drawTheLastCard();
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_MATCHES);
    EXPECT_EQ(g().sprMessage->currentText, "Or Is It?");
    EXPECT_TRUE(isPaused());
    frames(60); // 1 s: "GAME OVER" stands in the middle
    const auto labels = [this] {
        std::vector<std::string> texts;
        for (const auto& child : g().children()) {
            auto label = std::dynamic_pointer_cast<zelQuadBatch>(child);
            // The end's labels are told from the game's other children by their width of 400, and
            // the y range leaves out those standing off the stage. Comparing the whole list then
            // proves that the headline has gone when the tease is in.
            if (label && label->width() == 400 && label->y() > -140 && label->y() < 600) {
                texts.push_back(label->currentText);
            }
        }
        return texts;
    };
    EXPECT_EQ(labels(), std::vector<std::string>{"GAME OVER"});
    frames(100); // 2.7 s: the tease has come in
    EXPECT_EQ(labels(), std::vector<std::string>{"Or Is It?"});
    EXPECT_FALSE(g().rescueCardsBox->visible());
    frames(120); // past 4.5 s: the cards offer
    EXPECT_TRUE(labels().empty());
    ASSERT_TRUE(g().rescueCardsBox->visible());
    EXPECT_TRUE(g().rescueShowing());
    EXPECT_EQ(dialogText(*g().rescueCardsBox, "paid_reward"), "+ 8 Cards");
    EXPECT_EQ(dialogText(*g().rescueCardsBox, "coins_cost"), "Cost: 200 Coins");
    EXPECT_TRUE(endEvents().empty()); // nothing is reported before the real end
    // Calls the button's callback directly, so no pointer position or dialog animation is
    // involved. Declining is the real end: payout, events and scene change are all checked one
    // frame later.
    g().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    frames();
    EXPECT_EQ(cMain::coins, coins + 6);
    EXPECT_EQ(cMain::groupingCoinsEarned, 6);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_PRESET);
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"Level_Failed 1", "Level_Failed 0", "Level_Failed_Coins 0_0"}));
}

// One row of the offer table: the cards left and the mode go in, and the exact texts of the offer
// dialog are expected back.
struct OfferCase {
    int unplayed;
    bool bAdventure;
    std::int32_t pyramid;
    const char* reward;
    const char* cost;
};

class RescueOffer : public GameEnd, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RescueOffer, TheCardsLeftInPlayAndThePyramidSetTheOffer) {
    const OfferCase& c = GetParam();
    // Mode and pyramid are in place before the table starts, and the same mode goes into the
    // setup, so the game and the menu state agree.
    cMenu::bAdventureMode = c.bAdventure;
    cMapStatus::currentPyramid = c.pyramid;
    startTable(noMovesLeft(c.unplayed, true, c.bAdventure));
    drawTheLastCard();
    // 5 s, past the 4.5 s at which the offer comes in.
    frames(300);
    ASSERT_TRUE(g().rescueCardsBox->visible());
    EXPECT_EQ(g().unplayedCount(), c.unplayed);
    EXPECT_EQ(dialogText(*g().rescueCardsBox, "paid_reward"), c.reward);
    EXPECT_EQ(dialogText(*g().rescueCardsBox, "coins_cost"), c.cost);
    // The time offer's texts never change.
    EXPECT_EQ(dialogText(*g().rescueTimeBox, "paid_reward"), "+ 45 Seconds");
    EXPECT_EQ(dialogText(*g().rescueTimeBox, "coins_cost"), "Cost: 650 Coins");
}

// The counts sit on both sides of each step: 5 and 6 part 8 cards from 16, 13 and 14 part 16 from
// 24. The adventure rows, on pyramid 2, cost 100 more than the classic rows with the same counts.
INSTANTIATE_TEST_SUITE_P(ByCardsAndMode, RescueOffer,
                         ::testing::Values(OfferCase{5, false, 1, "+ 8 Cards", "Cost: 200 Coins"},
                                           OfferCase{6, false, 1, "+ 16 Cards", "Cost: 300 Coins"},
                                           OfferCase{13, false, 1, "+ 16 Cards", "Cost: 300 Coins"},
                                           OfferCase{14, false, 1, "+ 24 Cards", "Cost: 400 Coins"},
                                           OfferCase{5, true, 2, "+ 8 Cards", "Cost: 300 Coins"},
                                           OfferCase{14, true, 2, "+ 24 Cards", "Cost: 500 Coins"}));

// Six cards left make the offer 16 cards for 300 coins, hence 1000 - 300 = 700 in the wallet and
// 16 more cards on the table.
TEST_F(GameEnd, BoughtCardsFillTheStockAndPlayGoesOn) {
    startTable(noMovesLeft(6));
    cMain::coins = 1000;
    drawTheLastCard();
    frames(300);
    const std::size_t before = cardsOnTable();
    g().rescueCardsBox->getButtonPointer("usecoins_cards")->cbFunc("usecoins_cards");
    frames();
    EXPECT_EQ(cMain::coins, 700);
    EXPECT_FALSE(g().rescueShowing());
    EXPECT_FALSE(isPaused());
    EXPECT_EQ(g().deckText->currentText, "x16(0)");
    EXPECT_FALSE(g().dealDeck->bClickable); // until the cards have landed
    frames(150);
    EXPECT_TRUE(g().dealDeck->bClickable);
    EXPECT_EQ(cardsOnTable(), before + 16);
    // Resuming does not clear the reason of the end that was bought off, so gameOverReason alone
    // does not tell whether a game is over.
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::NO_MATCHES);
    tapStock();
    settle();
    EXPECT_EQ(g().deckText->currentText, "x15(0)");
    // Bought cards must belong to the stock they were added to, not just lie in its list.
    EXPECT_EQ(g().dealDeck->getCards().back()->parentDeck, g().dealDeck.get());
}

// With 0 coins against a price of 200 the purchase is refused: nothing is charged, and the message
// opens on top of the offer without replacing it.
TEST_F(GameEnd, AShortWalletWithoutAStoreSaysSoOverTheOffer) {
    startTable(noMovesLeft(5));
    cMain::coins = 0;
    drawTheLastCard();
    frames(300);
    g().rescueCardsBox->getButtonPointer("usecoins_cards")->cbFunc("usecoins_cards");
    frames(40);
    EXPECT_TRUE(g().confirmation->visible());
    EXPECT_EQ(g().confirmation->getTextPointer("body")->currentText, cLanguage::getText("not_enough_coins"));
    EXPECT_TRUE(g().rescueCardsBox->visible());
    EXPECT_EQ(cMain::coins, 0);
    // Back closes the message; the offer stays and the game stays paused under it.
    back();
    frames(40);
    EXPECT_TRUE(g().rescueShowing());
    EXPECT_TRUE(isPaused());
}

TEST_F(GameEnd, AGameThatDoesNotTeaseEndsOnItsHeadlineAndPaysAfterTwoAndAHalfSeconds) {
    // A lost layout game: no tease, no offer, 12 coins of 100.
    cBaseCardGame::coinsEarnedOnLevelComplete = 100;
    startTable(noMovesLeft(3, false));
    // Set again after the start, so that the payout reads 100 whatever startTable did with the
    // value.
    cBaseCardGame::coinsEarnedOnLevelComplete = 100;
    const std::int32_t coins = cMain::coins;
    drawTheLastCard();
    EXPECT_EQ(g().sprMessage->currentText, "GAME OVER");
    // Without an offer to wait for, the loss is reported together with the headline, ahead of the
    // payout. A teasing game holds these events back until the offer is declined.
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"Level_Failed 1", "Level_Failed 0", "Level_Failed_Coins 0_0"}));
    // 140 frames are 2.33 s, still on the headline; the 20 that follow reach 2.67 s, past the 2.5
    // s wait. The eighth of 100 is 12.5, paid as 12.
    frames(140);
    EXPECT_EQ(game().sceneState, cState::DIALOG_PAUSE);
    frames(20);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_PRESET);
    EXPECT_EQ(cMain::coins, coins + 12);
}

TEST_F(GameEnd, AWonAdventureRoundNamesTheRoomThatWasPlayed) {
    // A room below the frontier, played again: the map does not move on, and the room is still the one won.
    cMenu::bAdventureMode = true;
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::currentRoom = 5;
    cBaseCardGame::coinsEarnedOnLevelComplete = 200;
    TableSetup t;
    // A lone 2 on an open Ace: one tap clears the table and wins.
    t.layout = TableGame::freeRow({{2, H}});
    t.stock = {{{1, C}}};
    t.bAdventure = true;
    startTable(t);
    cBaseCardGame::coinsEarnedOnLevelComplete = 200;
    const std::int32_t coins = cMain::coins;
    tapCard(*g().playDeck->getCards().front());
    frames(40);
    EXPECT_EQ(g().sprMessage->currentText, "LEVEL COMPLETE");
    EXPECT_EQ(endEvents(),
              (std::vector<std::string>{"Adventure_Level_Complete 1_1_5", "Adventure_Level_Complete_Coins 0_0"}));
    const auto all = events();
    // A prefix test: the closing space makes sure the room number is exactly 5, while the rest of
    // the event is left open.
    EXPECT_NE(std::find_if(all.begin(), all.end(),
                           [](const std::string& e) { return e.rfind("IM_Adventure_Complete_1_1_5 ", 0) == 0; }),
              all.end());
    frames(160);
    // Adventure rounds end on GAME_OVER_MAP, layout games on GAME_OVER_PRESET. A win pays the
    // level's coins in full.
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(cMain::coins, coins + 200);
    EXPECT_EQ(cBaseCardGame::finalScore, 0); // unscored
}

// An adventure loss pays 200 / 4 = 50, where other losses pay an eighth. Its events carry pyramid,
// floor and room as 1_2_7, and its tease has a text of its own.
TEST_F(GameEnd, ALostAdventureRoundPaysAQuarterOnTheAdventuresScreen) {
    cMenu::bAdventureMode = true;
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 2;
    cMapStatus::currentRoom = 7;
    cBaseCardGame::coinsEarnedOnLevelComplete = 200;
    startTable(noMovesLeft(5, true, true));
    cBaseCardGame::coinsEarnedOnLevelComplete = 200;
    const std::int32_t coins = cMain::coins;
    drawTheLastCard();
    EXPECT_EQ(g().sprMessage->currentText, cLanguage::getText("orDidIt"));
    frames(300);
    g().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    frames();
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(cMain::coins, coins + 50);
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"Adventure_Level_Failed 2", "Adventure_Level_Failed 1_2_7",
                                                     "Adventure_Level_Failed_Coins 0_0"}));
}

// The win is played out on a table and pays 100 * 2 = 200. The loss is checked on the rule alone,
// which still gives the plain eighth, 12.
TEST_F(GameEnd, AWinPaysTwiceInTheWildTangentContextAndALossDoesNot) {
    DARavevEDI::context = DARavevEDI::_WILDTANGENT;
    cBaseCardGame::coinsEarnedOnLevelComplete = 100;
    TableSetup t;
    t.layout = TableGame::freeRow({{2, H}});
    t.stock = {{{1, C}}};
    startTable(t);
    DARavevEDI::context = DARavevEDI::_WILDTANGENT;
    cBaseCardGame::coinsEarnedOnLevelComplete = 100;
    const std::int32_t coins = cMain::coins;
    tapCard(*g().playDeck->getCards().front());
    frames(200);
    EXPECT_EQ(cMain::coins, coins + 200);
    EXPECT_EQ(cMain::groupingCoinsEarned, 200);
    EXPECT_EQ(cGameOverRules::levelEndCoins(100, cGameOverRules::NO_MATCHES, true), 12);
}

// The server's price of -5 is refused, so the offer costs 200 as it would without the setting.
TEST_F(GameEnd, ARescueOfMoreCardsThanADeckHoldsIsServedInFullAndTheServersPriceMustBeValid) {
    ServerSettings::init(R"(<settings><server><property id="cards_rescue_cost" value="-5"/></server></settings>)");
    startTable(noMovesLeft(5));
    cMain::coins = 1000;
    drawTheLastCard();
    frames(300);
    EXPECT_EQ(dialogText(*g().rescueCardsBox, "coins_cost"), "Cost: 200 Coins"); // the tuning price stands
    const std::size_t before = cardsOnTable();
    // Changed after the dialog was filled, so only the award grows: 60 cards are dealt, and the
    // price taken is still 200, leaving 800.
    g().rescue.cards = 60; // an award beyond one pack
    g().rescueCardsBox->getButtonPointer("usecoins_cards")->cbFunc("usecoins_cards");
    frames();
    EXPECT_EQ(g().deckText->currentText, "x60(0)");
    EXPECT_EQ(cardsOnTable(), before + 60);
    EXPECT_EQ(cMain::coins, 800);
}

// Calls the reward callbacks directly, with no video played. awardType is set once and serves both
// the failed and the completed attempt, so the cards can still be earned after a failure.
TEST_F(GameEnd, AWatchedVideoGivesTheCardsAndAFailedOneLeadsToThePaidOffer) {
    startTable(noMovesLeft(5));
    drawTheLastCard();
    frames(300);
    ASSERT_TRUE(g().rescueCardsBox->visible());
    // The video failed: the message, then the paid offer again.
    cStandardScene::awardType = cStandardScene::MOVIE_CARDS_AWARD;
    game().rewardFailed();
    frames(40);
    ASSERT_TRUE(g().confirmation->visible());
    EXPECT_EQ(g().confirmation->getTextPointer("body")->currentText, cLanguage::getText("reward_fail_body"));
    g().confirmation->getButtonPointer("yes")->cbFunc("yes");
    frames(40);
    EXPECT_TRUE(g().rescueCardsBox->visible());
    EXPECT_TRUE(isPaused());
    // A watched one: the cards come and the game resumes.
    game().rewardComplete();
    frames(40);
    EXPECT_FALSE(g().rescueShowing());
    EXPECT_FALSE(isPaused());
    EXPECT_EQ(g().deckText->currentText, "x8(0)");
}

// Leaving the game clears thisPtr while the payout is still pending. Running 200 frames, 3.3 s,
// goes past the moment it was due, and neither the wallet nor the round's earnings may have
// changed.
TEST_F(GameEnd, NothingOfTheEndActsOnAGameThatWasLeft) {
    startTable(noMovesLeft(5, false));
    const std::int32_t coins = cMain::coins;
    drawTheLastCard(); // the headline; the payout would come 2.5 s later
    EXPECT_EQ(cBaseCardGame::thisPtr, cardGame());
    g().confirmation->setVisible(false);
    request(cState::PREVIOUS_STATE); // quit meanwhile
    EXPECT_EQ(cBaseCardGame::thisPtr, nullptr);
    frames(200);
    EXPECT_EQ(game().sceneState, cState::MENU);
    EXPECT_EQ(cMain::coins, coins);
    EXPECT_EQ(cMain::groupingCoinsEarned, 0);
}

// The flag stays on for both presses; what differs is the scene. In a card game the button ends
// the level as won, while on the result screen, where thisPtr is null, it opens the coin store and
// pauses.
TEST_F(GameEnd, TheShopButtonsTestModeWinsOnlyInACardGame) {
    startTable(noMovesLeft(3, false));
    cStandardScene::bCoinButtonPassesLevel = true;
    g().sceneButtonPressed("btnShopCoins");
    EXPECT_EQ(cBaseCardGame::gameOverReason, cBaseCardGame::LEVEL_COMPLETE);
    frames(200);
    ASSERT_EQ(game().sceneState, cState::GAME_OVER_PRESET);
    EXPECT_EQ(cBaseCardGame::thisPtr, nullptr);
    scene()->sceneButtonPressed("btnShopCoins"); // the result screen: the coin shop, nothing else
    EXPECT_TRUE(scene()->coinStore->visible());
    EXPECT_EQ(game().sceneState, cState::DIALOG_PAUSE);
}
