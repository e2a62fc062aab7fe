// The main menu: its buttons and where they lead, the notices in their order (the start-of-run notice, the
// daily bonus, the surprise coins, the card-backs notice), the hidden corner that brings up the chest, the
// share links' escape, and the hand-off to the pre-play screen.
#include "framework/display/zelButton.h"
#include "framework/display/zelCheckBox.h"
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/store/LocalStore.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/menus/cMenu.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/utils/cEconomyLinks.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// Runs the menu in a real game with chance under control: each draw from cSystemRandom returns the
// member random, so a test decides by number whether a notice of chance appears.
class Menu : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The lambda reads the member at each draw, not once here, so a test may change random
        // between two visits to the menu.
        cSystemRandom::source = [this] { return random; };
    }
    void TearDown() override {
        // The source holds this fixture's address; it has to go before the fixture does, or a
        // later draw would read a dead object.
        cSystemRandom::source = nullptr;
        GameFixture::TearDown();
    }
    // Null while another scene is shown, so tests use it only after start() or a return to
    // cState::MENU.
    cMenu* menu() { return dynamic_cast<cMenu*>(scene()); }
    // The pause is no flag of its own: it shows in which update function the game runs each frame.
    bool isPaused() { return game().updateFunc == &cMain::updatePaused; }
    // A wallet saved yesterday with 500 coins: a daily bonus is due.
    void walletFromYesterday() {
        // One day back in seconds; dateText takes milliseconds, hence the factor 1000 below. The
        // tests write this file before start().
        const std::time_t yesterday = std::time(nullptr) - 24 * 3600;
        const std::string date = cMain::dateText(static_cast<double>(yesterday) * 1000);
        test_support::writeFile((dir.path() / "orvandelle_mon.json").string(),
                                R"({"coins":500,"diamonds":2,"lastBonusDate":")" + date + R"(","version":"0.02"})");
    }
    // Takes the JSON array as text: ["buycards"] is written as {"toggles":["buycards"]}. A notice
    // named in the list counts as ticked away and is not shown.
    void toggles(const char* list) {
        test_support::writeFile((dir.path() / "toggles.json").string(), std::string(R"({"toggles":)") + list + "}");
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the button
    // unpressed.
    void pressSceneButton(const char* id) {
        auto button = cSceneManager::getButtonPointer(id);
        ASSERT_TRUE(button) << id;
        button->cbFunc(id);
    }
    // The log keeps the last name after the box has closed, so the visibility is asked first.
    std::string toggleShown() { return menu()->toggleBox->visible() ? lastToggle() : ""; }
    std::string lastToggle() {
        // Newest line first, as an earlier notice may have left its own line in the log.
        for (auto it = logLines.rbegin(); it != logLines.rend(); ++it) {
            if (it->rfind("toggle box: ", 0) == 0) {
                // The prefix "toggle box: " is 12 characters long, so "toggle box: buycards" gives
                // "buycards".
                return it->substr(12);
            }
        }
        return "";
    }
    // Well above 0.15, so the card-backs notice stays away unless a test lowers it.
    double random = 0.5;
};

TEST_F(Menu, ItsButtonsLeadToTheirScenes) {
    start();
    const std::pair<const char*, std::int32_t> table[] = {
        {"btnClassic", cState::PRE_PLAY},
        {"btnLayouts", cState::SOLITAIRE_SELECT},
        {"btnAdventure", cState::MAP},
        {"btnHelp", cState::HELP},
    };
    for (const auto& [id, state] : table) {
        pressSceneButton(id);
        EXPECT_EQ(game().sceneState, state) << id;
        // Back to the menu each time, since the next button is looked up in the scene then shown.
        request(cState::MENU);
    }
    EXPECT_TRUE(cSceneManager::getButtonPointer("btnQuit")->visible());
    EXPECT_FALSE(cSceneManager::getButtonPointer("btnScores")->visible());
    EXPECT_FALSE(cSceneManager::getButtonPointer("btnMore")->visible());
    EXPECT_FALSE(cSceneManager::getButtonPointer("btnBonus")->visible());
    EXPECT_EQ(cSceneManager::getButtonPointer("btnClassic")->currentText, cLanguage::getText("btnClassic"));
    pressSceneButton("btnOptions");
    EXPECT_TRUE(menu()->options->visible());
}

TEST_F(Menu, ClassicFillsTheHandOffWithFullPrices) {
    start();
    // All three flags start at the opposite of what Classic needs, so the checks below prove that
    // the press resets them.
    cPrePlay::bPresetPowerupPrices = true;
    cPrePlay::bCustomLayouts = true;
    cMenu::bAdventureMode = true;
    pressSceneButton("btnClassic");
    EXPECT_EQ(cPrePlay::levelName, "Classic");
    EXPECT_EQ(cPrePlay::levelCost, 0);
    EXPECT_FALSE(cPrePlay::bPresetPowerupPrices);
    EXPECT_FALSE(cPrePlay::bCustomLayouts);
    EXPECT_FALSE(cMenu::bAdventureMode);
    // The stand-in pre-play screen starts the timed Classic game.
    pressSceneButton("btnPlayTimed");
    EXPECT_EQ(game().sceneState, cState::GAME);
    EXPECT_TRUE(cMain::bTimed);
}

TEST_F(Menu, TheStartOfRunNoticeComesFirstAndTheDailyBonusFollowsWhenItCloses) {
    walletFromYesterday();
    toggles(R"(["buycards"])");
    start(false);
    frames(3); // the consent answer first
    EXPECT_EQ(toggleShown(), "videorewards");
    EXPECT_FALSE(cMain::bShowThisSession);
    EXPECT_EQ(cMain::coins, 500); // the bonus waits
    frames(40);
    menu()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    frames();
    ASSERT_TRUE(menu()->bonusDialog());
    EXPECT_TRUE(menu()->bonusDialog()->visible());
    // 500 from the wallet and the bonus of 250, paid only once the notice has closed.
    EXPECT_EQ(cMain::coins, 750);
    EXPECT_TRUE(isPaused());
    EXPECT_NE(menu()->bonusDialog()->getTextPointer("freebody")->currentText.find("250"), std::string::npos);
    EXPECT_EQ(menu()->coinsText->currentText, "750");
    // Exactly one line: a bonus awarded twice would show here as well as in the coins.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "analytics: Award_Daily_Bonus 250"), 1);
    // Saved with today's date: the next start gives none.
    platform::LocalStore::closeAll();
    cMain::loadMonetary();
    EXPECT_FALSE(cMain::bAllowDailyBonus);
    frames(40);
    menu()->bonusDialog()->getButtonPointer("close")->cbFunc("close");
    EXPECT_FALSE(isPaused());
}

TEST_F(Menu, BackOverTheDailyBonusAsksOverItAndTheMenuStaysPausedUntilTheBonusCloses) {
    walletFromYesterday();
    start();
    frames(3);
    ASSERT_TRUE(menu()->bonusDialog() && menu()->bonusDialog()->visible());
    back();
    ASSERT_TRUE(menu()->confirmation->visible());
    // Both dialogs share one layer, where the higher child index lies on top.
    EXPECT_GT(menu()->dialogLayer->getChildIndex(menu()->confirmation.get()),
              menu()->dialogLayer->getChildIndex(menu()->bonusDialog().get()));
    menu()->confirmation->getButtonPointer("no")->cbFunc("no");
    // Answering the question must not resume the menu, because the bonus beneath it is still open.
    EXPECT_TRUE(isPaused());
    frames(30);
    EXPECT_FALSE(menu()->toggleBox->visible()) << "no notice starts under the bonus";
    menu()->bonusDialog()->getButtonPointer("close")->cbFunc("close");
    EXPECT_FALSE(isPaused());
}

TEST_F(Menu, ASurpriseBonusShowsOnceAndTheCardNoticeComesAtFifteenPercent) {
    toggles(R"(["videorewards"])");
    start(false);
    cMain::surpriseBonus = 3600;
    random = 0.1;
    frames(3);
    EXPECT_TRUE(menu()->confirmation->visible());
    // The 3600 come on top of the 100 coins already there; the surprise is then set to 0 so that
    // it cannot be paid twice.
    EXPECT_EQ(cMain::coins, 3700);
    EXPECT_EQ(cMain::surpriseBonus, 0);
    menu()->closeConfResume();
    frames();
    // The card notice waited for the confirmation to close; the draw of 0.1 lies below 0.15.
    EXPECT_EQ(toggleShown(), "buycards");
    menu()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    frames(60);
    EXPECT_FALSE(menu()->toggleBox->visible()); // once a visit
    // At 0.15 the notice stays away on the next visit.
    random = 0.15;
    // Leaving and coming back makes a new visit, so the once-a-visit rule no longer holds the
    // notice back. Only the draw does: 0.15 itself is already too high.
    request(cState::HELP);
    request(cState::MENU);
    frames(3);
    EXPECT_FALSE(menu()->toggleBox->visible());
}

TEST_F(Menu, ATickedNoticeNeverComesBack) {
    toggles(R"(["videorewards"])");
    // The lowest draw lets the notice through on both visits, so its absence on the second can
    // come only from the tick.
    random = 0;
    start(false);
    frames(3);
    ASSERT_EQ(toggleShown(), "buycards");
    menu()->toggleBox->getCheckBoxPointer("toggle")->setChecked(true);
    menu()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    request(cState::HELP);
    request(cState::MENU);
    frames(3);
    EXPECT_FALSE(menu()->toggleBox->visible());
    EXPECT_FALSE(cMain::showToggleBox("buycards"));
}

TEST_F(Menu, TheHiddenCornerIsTheLowerRight) {
    // Both edges belong to the corner: x from 955 and y from 532 count. One unit less on either
    // axis, as in (954, 580) or (1000, 531), does not, and neither axis is enough alone.
    const struct {
        double x, y;
        bool counts;
    } table[] = {{1000, 580, true},  {955, 532, true},  {954, 580, false},
                 {1000, 531, false}, {1023, 599, true}, {10, 590, false}};
    for (const auto& c : table) {
        EXPECT_EQ(cMenu::isHiddenTap(c.x, c.y), c.counts) << c.x << "," << c.y;
    }
}

TEST_F(Menu, FiveTapsInTheCornerBringUpTheChestButAVisitBetweenStartsAgain) {
    start();
    for (int i = 0; i < 4; ++i) {
        tap(1000, 580);
    }
    EXPECT_EQ(cMain::forceChestCount, 4);
    request(cState::HELP);
    request(cState::MENU);
    tap(1000, 580);
    // The count lives in cMain and outlasts the scene, yet reads 1 and not 5: the new visit has
    // cleared the four earlier taps.
    EXPECT_EQ(cMain::forceChestCount, 1);
    EXPECT_FALSE(menu()->chestPopupButton->visible());
    // With the tap above these make five within one visit.
    for (int i = 0; i < 4; ++i) {
        tap(1000, 580);
    }
    frames();
    EXPECT_TRUE(menu()->chestPopupButton->visible());
}

TEST_F(Menu, TapsUnderADialogAreNotCounted) {
    start();
    // The taps land on a point that counts when no dialog is open, so the 0 is due to the options
    // alone.
    menu()->showOptionsScreen();
    for (int i = 0; i < 5; ++i) {
        tap(1000, 580);
    }
    EXPECT_EQ(cMain::forceChestCount, 0);
}

TEST_F(Menu, AdventureCompleteStaysOnTheMenu) {
    start();
    // With this value the Adventure button opens a message in place of the map.
    cMapStatus::currentPyramid = 3;
    cMenu::bAdventureMode = false;
    pressSceneButton("btnAdventure");
    EXPECT_EQ(game().sceneState, cState::DIALOG_PAUSE);
    // The mode is switched on even though the map never opens.
    EXPECT_TRUE(cMenu::bAdventureMode);
    EXPECT_EQ(menu()->confirmation->header()->currentText, cLanguage::getText("complete"));
    menu()->confirmation->getButtonPointer("yes")->cbFunc("yes");
    EXPECT_EQ(game().sceneState, cState::MENU);
    EXPECT_FALSE(isPaused());
}

// Letters, digits and @ * _ + - . / stay as they are. Code points up to 255 become % and two hex
// digits, higher ones %u and four. So é is the single %E9, not the two bytes of its UTF-8 form,
// and € is %u20AC.
TEST_F(Menu, TheShareEscapeWorksOnCodePoints) {
    const std::pair<const char*, const char*> table[] = {
        {"Abc-09_@*+./", "Abc-09_@*+./"}, {"a b&c=d?", "a%20b%26c%3Dd%3F"}, {"caf\u00e9", "caf%E9"},
        {"\u00ff\u0100", "%FF%u0100"},    {"\u20ac 5", "%u20AC%205"},       {"(#)", "%28%23%29"},
    };
    for (const auto& [text, escaped] : table) {
        EXPECT_EQ(cMenu::escape(text), escaped) << text;
    }
}

TEST_F(Menu, WithoutAShareHostThereAreNoShareLinks) {
    // No host gives an empty string, not half an address.
    EXPECT_EQ(cMenu::facebookShareAddress(0.5), "");
    EXPECT_EQ(cMenu::twitterShareAddress(), "");
}

} // namespace
