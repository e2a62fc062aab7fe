// The pre-play screen: the controls and prices of every mode, buying and declining an offer, a wallet
// too short, Exit with its refund and its targets, and the starts of Classic, the Layouts games and the
// adventure rooms with what they hand to the game.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives the pre-play screen inside a running game, by setting its static inputs, requesting its
// state and calling its button handlers directly. A test opens the screen, presses an offer to
// raise the choice dialog, answers it, then reads the wallet, the bonus list and the scene state.
// Those values are static and outlive the screen, so a second open in the same test starts with
// what the first left, except for the inputs that open() sets again. The helpers run 40 frames
// after each press or answer, so what follows sees a settled screen.
class PrePlay : public CardGameFixture {
protected:
    // The screen as a menu, the Layouts chooser or the map opens it.
    void open(const std::string& name, bool bLayouts = false, bool bReduced = false, const std::string& group = "",
              std::int32_t index = 0, double cost = 0) {
        if (!app) {
            startGame();
        }
        cPrePlay::levelName = name;
        cPrePlay::bCustomLayouts = bLayouts;
        cPrePlay::bPresetPowerupPrices = bReduced;
        cPrePlay::groupName = group;
        cPrePlay::index = index;
        cPrePlay::levelCost = cost;
        request(cState::PRE_PLAY);
    }
    cPrePlay& screen() { return *gameAs<cPrePlay>(); }
    bool shown(const char* id) {
        auto b = cSceneManager::getButtonPointer(id);
        return b && b->visible();
    }
    void press(const char* id) {
        screen().sceneButtonPressed(id);
        frames(40);
    }
    void answer(const char* id) {
        screen().choice->getButtonPointer(id)->cbFunc(id);
        frames(40);
    }
    std::string choiceText(const char* id) { return screen().choice->getTextPointer(id)->currentText; }
    std::vector<double> bought() { return cPrePlay::bonusArray ? *cPrePlay::bonusArray : std::vector<double>{}; }
};

// One row of the mode table. Both strings are compared whole, so a button or price too many fails
// just as a missing one does.
struct Mode {
    const char* name;
    bool bLayouts;
    bool bReduced;
    const char* shown;  // the buttons shown, by their first letters: T(imed) U(ntimed) P(lay) J X R E(xtra time)
    // Separated by single spaces and without gaps for hidden offers: "x2,000 x1,000" for Speed is
    // J then E.
    const char* prices; // the prices of the shown offers, in the order J X R E
};

class PrePlayModes : public PrePlay, public ::testing::WithParamInterface<Mode> {};

} // namespace

TEST_P(PrePlayModes, EachModeGetsItsControlsAndPrices) {
    const Mode& m = GetParam();
    // The group follows the price flag here: reduced prices go with "random", full ones with
    // "preset".
    open(m.name, m.bLayouts, m.bReduced, m.bReduced ? "random" : "preset");
    std::string controls;
    // The order of this table fixes the order of the letters in the expected string, so a new
    // button needs its letter at the same place in both.
    const std::pair<const char*, char> buttons[] = {
        {"btnPlayTimed", 'T'},   {"btnPlayUntimed", 'U'}, {"btnPlay", 'P'},     {"btnExtraJokers", 'J'},
        {"btnStreakBonus", 'X'}, {"btnFlipCards", 'R'},   {"btnExtraTime", 'E'}};
    for (const auto& [id, letter] : buttons) {
        if (shown(id)) {
            controls += letter;
        }
    }
    EXPECT_EQ(controls, m.shown);
    std::string prices;
    // An offer opens even with an empty wallet, since the coins count only when the player says
    // yes. That lets the prices be read without buying.
    cMain::coins = 0;
    for (const char* id : {"btnExtraJokers", "btnStreakBonus", "btnFlipCards", "btnExtraTime"}) {
        if (shown(id)) {
            // The price stands in the choice dialog, not on the button, so each offer is opened,
            // read and declined before the next one.
            press(id);
            prices += (prices.empty() ? "" : " ") + choiceText("cost");
            answer("btnNo");
        }
    }
    EXPECT_EQ(prices, m.prices);
    // Opening an offer already puts its entry in the bonus list, so an empty list shows that every
    // refusal took its entry out again.
    EXPECT_TRUE(bought().empty());
}

// Whichever offers a level gets, they stand in one row across the middle of the stage, clear of one another,
// their middles on one line (the streak offer, at the end of the row, leaves the others centred when it is
// hidden and they move 80 units over).
TEST_P(PrePlayModes, TheOffersShownStandCentredInOneRow) {
    const Mode& m = GetParam();
    open(m.name, m.bLayouts, m.bReduced, m.bReduced ? "random" : "preset");
    std::vector<std::shared_ptr<zelButton>> row;
    for (const char* id : {"btnExtraJokers", "btnStreakBonus", "btnFlipCards", "btnExtraTime"}) {
        if (shown(id)) {
            row.push_back(cSceneManager::getButtonPointer(id));
        }
    }
    // The smallest row is two offers, as in Standard (J and R) and Speed (J and E). Stopping here
    // also keeps front() and back() off an empty row.
    ASSERT_GE(row.size(), 2u);
    // The identifiers are not listed in screen order, and the gap check below needs neighbours
    // side by side.
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
    // x is taken as the left edge, so the row ends at the last button's x plus its width.
    const double left = row.front()->x(), right = row.back()->x() + row.back()->width();
    EXPECT_NEAR((left + right) / 2, 512, 10) << m.name;
    for (std::size_t i = 1; i < row.size(); ++i) {
        EXPECT_GE(row[i]->x() - (row[i - 1]->x() + row[i - 1]->width()), 16) << m.name << ": " << row[i]->identifier;
        // Middles are compared rather than tops because the buttons may differ in height; the
        // streak offer is drawn at scale 1.5.
        EXPECT_NEAR(row[i]->y() + row[i]->height() / 2, row[0]->y() + row[0]->height() / 2, 1) << m.name;
    }
}

// "Classic" and "classic" differ in more than case: the first is the plain game at full prices,
// the second a Layouts game at reduced ones, and both offer the timed and untimed starts. Deal 5
// shows that a Layouts game can still have full prices.
INSTANTIATE_TEST_SUITE_P(EveryMode, PrePlayModes,
                         ::testing::Values(Mode{"Classic", false, false, "TUJXR", "x2,000 x300 x2,800"},
                                           Mode{"classic", true, true, "TUJXR", "x250 x150 x280"},
                                           Mode{"Pyramid", true, true, "PJXR", "x250 x150 x280"},
                                           Mode{"Deal 5", true, false, "PJXR", "x2,000 x300 x2,800"},
                                           Mode{"Standard", false, false, "PJR", "x2,000 x2,800"},
                                           Mode{"Speed", false, false, "PJE", "x2,000 x1,000"}));

TEST_F(PrePlay, TheTitleAndTheCostAndTheShiftWithoutTheStreakOffer) {
    open("Collect");
    EXPECT_EQ(cSceneManager::getTextPointer("levelName")->currentText, cLanguage::getText("golden_cards"));
    EXPECT_EQ(cSceneManager::getTextPointer("cost")->currentText, cLanguage::getText("free"));
    // Collect has no streak offer, so the button stands 80 units right of its usual 436; Classic
    // below has the offer and keeps 436.
    EXPECT_EQ(cSceneManager::getButtonPointer("btnFlipCards")->x(), 436 + 80);
    open("Classic", false, false, "", 0, 1500);
    EXPECT_EQ(cSceneManager::getTextPointer("cost")->currentText, "1,500");
    EXPECT_EQ(cSceneManager::getButtonPointer("btnFlipCards")->x(), 436);
    EXPECT_EQ(cSceneManager::getButtonPointer("btnStreakBonus")->scaleX(), 1.5);
}

// The wallet runs 5000, then 3000 after the jokers (2000), then 200 after the flip cards (2800),
// which is too little for the streak offer at 300.
TEST_F(PrePlay, BuyingHidesTheOfferDecliningLeavesAllAndAShortWalletWithdrawsIt) {
    open("Classic");
    cMain::coins = 5000;
    press("btnExtraJokers");
    EXPECT_EQ(choiceText("header"), cLanguage::getText("extra_jokers"));
    // The list is flat, three numbers to a bonus: its kind, its amount and its price. The entry is
    // there while the dialog still asks, before any coin is spent.
    EXPECT_EQ(bought(), (std::vector<double>{1, 3, 2000}));
    answer("btnNo");
    EXPECT_TRUE(bought().empty());
    EXPECT_EQ(cMain::coins, 5000);
    EXPECT_TRUE(shown("btnExtraJokers"));
    press("btnExtraJokers");
    answer("btnYes");
    EXPECT_EQ(cMain::coins, 3000);
    EXPECT_EQ(bought(), (std::vector<double>{1, 3, 2000}));
    EXPECT_FALSE(shown("btnExtraJokers"));
    EXPECT_FALSE(isPaused());
    EXPECT_EQ(cSceneManager::getTextPointer("coins")->currentText, "3,000");
    press("btnFlipCards"); // 2800 of 3000 left: bought too
    answer("btnYes");
    press("btnStreakBonus");
    EXPECT_EQ(choiceText("description"), cLanguage::getText("streak_info", "2"));
    answer("btnYes"); // 300 of 200: withdrawn, and the player is told
    EXPECT_EQ(cMain::coins, 200);
    // Only the refused streak entry is gone; the two paid ones before it keep their place and
    // order.
    EXPECT_EQ(bought(), (std::vector<double>{1, 3, 2000, 3, 1, 2800}));
    EXPECT_TRUE(screen().confirmation->visible());
    EXPECT_TRUE(shown("btnStreakBonus"));
}

// The two purchases cost 2000 + 2800 = 4800, which Exit pays back on top of the remaining 200.
TEST_F(PrePlay, ExitReturnsWhatWasPaidOnceAndTheOffersComeBack) {
    open("Classic");
    cMain::coins = 5000;
    press("btnExtraJokers");
    answer("btnYes");
    press("btnFlipCards");
    answer("btnYes");
    ASSERT_EQ(cMain::coins, 200);
    // With something to refund, Exit does not leave at once: it empties the list, pays and shows
    // the notice on the same screen.
    press("btnExit");
    EXPECT_EQ(cMain::coins, 5000);
    EXPECT_TRUE(bought().empty());
    ASSERT_TRUE(screen().confirmation->visible());
    EXPECT_EQ(screen().confirmation->getTextPointer("body")->currentText,
              cLanguage::getText("coins_returned_body", "4800"));
    // Back closes the notice and leaves the player on the screen, with the offers to buy again.
    back();
    frames(40);
    EXPECT_EQ(game().sceneState, cState::PRE_PLAY);
    EXPECT_TRUE(shown("btnExtraJokers"));
    EXPECT_TRUE(shown("btnFlipCards"));
    press("btnExit"); // nothing more to return: straight to the menu
    EXPECT_EQ(game().sceneState, cState::MENU);
    EXPECT_EQ(cMain::coins, 5000);
}

// The unanswered flip cards offer is in the bonus list but unpaid. A refund that simply summed the
// list would return 4800 instead of 2000.
TEST_F(PrePlay, BackWithAnOfferOpenLeavesAndReturnsOnlyWhatWasPaid) {
    open("Classic");
    cMain::coins = 5000;
    press("btnExtraJokers");
    answer("btnYes");
    press("btnFlipCards"); // still asking
    back();
    frames(2);
    EXPECT_EQ(cMain::coins, 5000 - 2000 + 2000);
    EXPECT_TRUE(bought().empty());
    // Accepting the notice leads on to the menu, whereas Back in the test above only closes it.
    screen().confirmation->getButtonPointer("yes")->cbFunc("yes");
    EXPECT_EQ(game().sceneState, cState::MENU);
    // Nothing bought, nothing asked: Back leaves at once.
    open("Classic");
    press("btnExtraJokers");
    back();
    EXPECT_EQ(game().sceneState, cState::MENU);
    EXPECT_TRUE(bought().empty());
    // The pending jokers entry was dropped without a refund, as nothing had been paid for it.
    EXPECT_EQ(cMain::coins, 5000);
}

TEST_F(PrePlay, ExitLeadsBackToWhereThePlayerCameFrom) {
    open("Pyramid", true, true, "random");
    press("btnExit");
    EXPECT_EQ(game().sceneState, cState::SOLITAIRE_SELECT);
    request(cState::MAP);
    // The inputs are set by hand because open() makes its request without the second argument,
    // which keeps the map behind the screen. The Layouts flag must be cleared too, as the Pyramid
    // case left it true.
    cPrePlay::levelName = "Standard";
    cPrePlay::bCustomLayouts = false;
    request(cState::PRE_PLAY, true); // the map keeps itself
    press("btnExit");
    EXPECT_EQ(game().sceneState, cState::MAP);
    open("Classic");
    press("btnExit");
    EXPECT_EQ(game().sceneState, cState::MENU);
}

TEST_F(PrePlay, ClassicStartsWithItsCoinsAndTheTimedChoice) {
    open("Classic");
    press("btnExtraJokers"); // kept for the game
    cMain::coins = 5000;
    answer("btnYes");
    press("btnPlayTimed");
    EXPECT_EQ(game().sceneState, cState::GAME);
    EXPECT_TRUE(cMain::bTimed);
    EXPECT_EQ(cDeck::rand, nullptr);
    EXPECT_EQ(cBaseCardGame::coinsEarnedOnLevelComplete, 50);
    // The three jokers bought above are still counted once the game has started, so leaving
    // through Play does not clear the list as Exit does.
    EXPECT_EQ(cPrePlay::calculateBonusAmount(cPrePlay::BONUS_JOKERS, false), 3);
    EXPECT_FALSE(game().preservedScene);
    const auto all = events();
    EXPECT_NE(std::find(all.begin(), all.end(), "Start_Level 1"), all.end());
}

TEST_F(PrePlay, LayoutsGamesKeepTheScreenButThePlainClassicDealDoesNot) {
    // The index counts from zero, so "Deal 7" has index 6.
    const struct {
        const char* name;
        const char* group;
        std::int32_t index;
        std::int32_t state;
        bool bKept;
    } cases[] = {{"Deal 7", "preset", 6, cState::GAME, true},
                 {"52 Pickup", "random", 1, cState::GAME_52, true},
                 {"Pyramid", "random", 2, cState::GAME_PRESET, true},
                 {"Plain", "random", 0, cState::GAME, false}};
    for (const auto& c : cases) {
        // Stands in for the chooser, which is not opened here. Each case gets the seed, but only
        // the "preset" group turns it into a generator for the deck.
        cSolitaireSelect::currentSeed = 1222059526u;
        open(c.name, true, std::string(c.group) == "random", c.group, c.index);
        press("btnPlay");
        EXPECT_EQ(game().sceneState, c.state) << c.name;
        EXPECT_EQ(game().preservedScene != nullptr, c.bKept) << c.name;
        EXPECT_FALSE(cMain::bTimed);
        EXPECT_EQ(cBaseCardGame::coinsEarnedOnLevelComplete, 100);
        EXPECT_EQ(cDeck::rand != nullptr, std::string(c.group) == "preset") << c.name;
        // Leaves the game before the next case, so that each one is opened from the menu.
        request(cState::MENU);
    }
    EXPECT_FALSE(cSolitaireSelect::currentLayout.empty()); // the Pyramid's layout string
}

TEST_F(PrePlay, AnAdventureRoomStartsItsRoundWithItsCoins) {
    // The room must be set before Play: the start event is built from these three numbers, here
    // giving "1_2_7".
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 2;
    cMapStatus::currentRoom = 7;
    open("Speed");
    press("btnPlay");
    EXPECT_EQ(game().sceneState, cState::GAME_SPEED);
    EXPECT_TRUE(cMain::bTimed);
    EXPECT_EQ(cBaseCardGame::coinsEarnedOnLevelComplete, 150);
    const auto all = events();
    EXPECT_NE(std::find(all.begin(), all.end(), "Start_Adventure_Level 1_2_7"), all.end());
    open("Collect");
    press("btnPlay");
    // An adventure layout runs in its own state, GAME_MAP_PRESET, not in the GAME_PRESET that the
    // Layouts Pyramid starts.
    EXPECT_EQ(game().sceneState, cState::GAME_MAP_PRESET);
    EXPECT_EQ(cBaseCardGame::coinsEarnedOnLevelComplete, 125);
    EXPECT_EQ(cBaseCardGame::gameOverReason, -1);
}
