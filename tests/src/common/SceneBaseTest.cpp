// The scene base in the running game: the music each scene chooses, Back in every kind of scene and over
// every dialog, the chest button's timing, the pause that lasts while a notice stays open, and a kept
// scene that is set up again.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/sound/zelVolume.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/runtime/NativeStage.h"
#include "platform/store/LocalStore.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/menus/cPrePlay.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a running game through the fixture's start, request, back and frames calls, then checks
// which scene is current, which music it chose, which dialogs show and whether the game is paused.
// Set-up replaces the game's random source with a fixed number, so a game's first track is
// predictable; tear-down removes it again. Checks made right after an action test what changes at
// once, while those after a run of frames test what an animation or timer has to finish first.
// Dialog buttons are pressed through their callbacks, so no touch position is involved.
class SceneBase : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The lambda reads the member at the moment of the call, so a test can set another value
        // before start() and the game sees it.
        cSystemRandom::source = [this] { return random; };
    }
    void TearDown() override {
        // The source is static and its lambda holds this fixture's pointer. Left in place, it
        // would point at a destroyed object once the test ends.
        cSystemRandom::source = nullptr;
        GameFixture::TearDown();
    }
    std::string confirmationHeader() {
        const auto& header = scene()->confirmation->header();
        // A dialog without a header gives an empty string, so a comparison fails with a readable
        // message instead of dereferencing null.
        return header ? header->currentText : "";
    }
    // The pause is read from the update function the game currently runs, so it covers a pause
    // from whatever dialog caused it.
    bool isPaused() { return game().updateFunc == &cMain::updatePaused; }
    std::shared_ptr<zelButton> confirmationButton(const char* id) {
        return scene()->confirmation->getButtonPointer(id);
    }
    // A failed ASSERT returns from this helper alone: the test that called it carries on, with the
    // failure recorded.
    void press(const std::shared_ptr<zelDialog>& dialog, const char* id) {
        auto button = dialog->getButtonPointer(id);
        ASSERT_TRUE(button) << id;
        button->cbFunc(id);
    }
    double random = 0.5;
};

struct Music {
    std::int32_t state;
    const char* track; // with the random source at 0.5: the rotation starts at its second track
};

TEST_F(SceneBase, EachSceneChoosesItsMusic) {
    const Music table[] = {
        {cState::PRE_PLAY, "menu_music_1"},
        {cState::HELP, "menu_music_1"},
        {cState::MAP, "menu_music_1"},
        {cState::GAME_OVER, "menu_music_1"},
        {cState::GAME_OVER_PRESET, "menu_music_1"},
        {cState::GAME, "middle_eastern_soul"},
        {cState::GAME_52, "middle_eastern_soul"},
        {cState::SOLITAIRE_SELECT, "middle_eastern_soul"},
        {cState::PAYGATE, "middle_eastern_soul"},
        {cState::GAME_OVER_MAP, "middle_eastern_soul"},
        {cState::COMPLETE, "middle_eastern_soul"},
        {cState::GAME_MONTE, "middle_eastern_soul"},
    };
    start();
    EXPECT_EQ(cStandardScene::currentMusic, "menu_music_1");
    for (const Music& m : table) {
        request(m.state);
        EXPECT_EQ(cStandardScene::currentMusic, m.track) << cState::name(m.state);
        // Going back to the menu between rows makes the menu track current again, so a game scene
        // that chose nothing would keep menu_music_1 and fail its row.
        request(cState::MENU);
        EXPECT_EQ(cStandardScene::currentMusic, "menu_music_1");
    }
}

TEST_F(SceneBase, AfterTheBackgroundAGameMovesToTheNextTrackAndTheMenuRestartsItsOwn) {
    random = 0.9; // the third track first
    start();
    request(cState::GAME);
    EXPECT_EQ(cStandardScene::currentMusic, "arabian_nights");
    game().systemPause();
    // The pause must clear the current track, and the return then has to choose one afresh. The
    // three names met in this test show the rotation: arabian_nights, game_music_1,
    // middle_eastern_soul.
    EXPECT_TRUE(cStandardScene::currentMusic.empty());
    game().realActivate();
    EXPECT_EQ(cStandardScene::currentMusic, "game_music_1"); // wrapped to the first
    game().systemPause();
    game().realActivate();
    EXPECT_EQ(cStandardScene::currentMusic, "middle_eastern_soul");
    request(cState::PREVIOUS_STATE);
    game().systemPause();
    game().realActivate();
    EXPECT_EQ(cStandardScene::currentMusic, "menu_music_1");
}

TEST_F(SceneBase, BackOnTheMenuAsksToQuitAndAgainClosesTheQuestion) {
    start();
    back();
    ASSERT_TRUE(scene()->confirmation->visible());
    EXPECT_EQ(confirmationHeader(), cLanguage::getText("quit"));
    EXPECT_TRUE(isPaused());
    ASSERT_TRUE(confirmationButton("yes"));
    ASSERT_TRUE(confirmationButton("no"));
    EXPECT_GT(confirmationButton("yes")->x(), confirmationButton("no")->x());
    back();
    EXPECT_FALSE(isPaused());
    // The pause ends with the second Back, but the dialog still needs frames to leave the screen.
    // The third Back is sent after that, so it opens the question anew.
    frames(40);
    EXPECT_FALSE(scene()->confirmation->visible());
    back();
    EXPECT_TRUE(scene()->confirmation->visible());
    press(scene()->confirmation, "yes");
    EXPECT_TRUE(platform::NativeStage::instance().quitRequested());
}

TEST_F(SceneBase, BackWithTheOptionsOpenSavesThemAndOverThemClosesOnlyTheQuestion) {
    start();
    scene()->showOptionsScreen();
    frames(40);
    scene()->options->setSliderPos("Music", 0.25);
    frames();
    EXPECT_DOUBLE_EQ(zelVolume::musicVolume, 0.25); // live while the dialog is open
    scene()->options->getButtonPointer("btnWhat")->cbFunc("btnWhat");
    ASSERT_TRUE(scene()->confirmation->visible());
    // Two dialogs are open here and Back closes just the upper one. The options still hold the
    // pause, which the next Back ends.
    back();
    EXPECT_TRUE(scene()->options->visible());
    EXPECT_TRUE(isPaused());
    frames(40);
    back();
    EXPECT_FALSE(isPaused());
    frames(40);
    EXPECT_FALSE(scene()->options->visible());
    platform::LocalStore::flushAll();
    EXPECT_DOUBLE_EQ(platform::LocalStore::open("volume")->get("musicVolume").get<double>(), 0.25);
}

TEST_F(SceneBase, BackInACardGameOpensThePauseQuestionWhoseRightButtonQuits) {
    start();
    request(cState::GAME);
    back();
    ASSERT_TRUE(scene()->confirmation->visible());
    EXPECT_EQ(confirmationHeader(), cLanguage::getText("paused"));
    EXPECT_EQ(confirmationButton("yes")->currentText, cLanguage::getText("quit_button"));
    EXPECT_EQ(confirmationButton("no")->currentText, cLanguage::getText("resume"));
    // The button ids stay yes and no while the captions change to quit and resume, so yes on the
    // right is the one that leaves the game.
    EXPECT_GT(confirmationButton("yes")->x(), confirmationButton("no")->x());
    back(); // closes it and resumes
    EXPECT_FALSE(isPaused());
    frames(40);
    back();
    press(scene()->confirmation, "yes");
    EXPECT_EQ(game().sceneState, cState::MENU);
    EXPECT_FALSE(isPaused());
}

TEST_F(SceneBase, BackLeavesTheScenesThatLeadBack) {
    const std::pair<std::int32_t, std::int32_t> table[] = {
        {cState::HELP, cState::MENU},
        {cState::SOLITAIRE_SELECT, cState::MENU},
        {cState::MAP, cState::MENU},
        {cState::PRE_PLAY, cState::MENU},
    };
    start();
    for (const auto& [from, to] : table) {
        request(from);
        back();
        EXPECT_EQ(game().sceneState, to) << cState::name(from);
    }
}

TEST_F(SceneBase, BackOverANoticeAsksOverItAndThePauseLastsUntilTheNoticeCloses) {
    start(false); // the start-of-run notice shows
    frames(3);
    ASSERT_TRUE(scene()->toggleBox->visible());
    ASSERT_TRUE(isPaused());
    back();
    ASSERT_TRUE(scene()->confirmation->visible());
    // A higher child index is drawn later, so this checks that the question lies over the notice
    // and not beneath it.
    EXPECT_GT(scene()->dialogLayer->getChildIndex(scene()->confirmation.get()),
              scene()->dialogLayer->getChildIndex(scene()->toggleBox.get()));
    press(scene()->confirmation, "no");
    EXPECT_TRUE(isPaused()) << "the notice is still open";
    EXPECT_TRUE(scene()->toggleBox->visible());
    press(scene()->toggleBox, "ok");
    EXPECT_FALSE(isPaused());
}

TEST_F(SceneBase, BackWithTheGetCoinsDialogOpenAsksToQuitAndLeavesTheDialog) {
    start();
    scene()->showCoinsBox();
    frames(40);
    back();
    EXPECT_TRUE(scene()->confirmation->visible());
    EXPECT_EQ(confirmationHeader(), cLanguage::getText("quit"));
    press(scene()->confirmation, "no");
    // Gives the question time to drop out. What remains is the coins dialog, which keeps the game
    // paused by itself.
    frames(40);
    EXPECT_TRUE(scene()->coinsBox->visible());
    EXPECT_TRUE(isPaused());
}

TEST_F(SceneBase, ManyBacksInOneFrameLeaveASaneScreen) {
    start();
    // No frame runs between these calls. The 23 after the second must do nothing: if each one
    // toggled the question, an odd count such as 25 would leave it open.
    for (int i = 0; i < 25; ++i) {
        back();
    }
    frames(40);
    // The first opens the quit question, the next closes it while it drops out: the menu runs again.
    EXPECT_FALSE(scene()->confirmation->visible());
    EXPECT_FALSE(isPaused());
    back();
    frames(40);
    EXPECT_TRUE(scene()->confirmation->visible());
    EXPECT_TRUE(isPaused());
}

TEST_F(SceneBase, TheChestRisesASecondAfterTheStartWhenAVideoIsReadyAndSinksWhenNone) {
    start();
    cMain::bVideoBonusAvailable = true;
    const auto& chest = scene()->chestPopupButton;
    // 50 frames fall short of the one-second delay and the next 20 pass it, so the chest must
    // appear between frame 51 and frame 70.
    frames(50);
    EXPECT_FALSE(chest->visible());
    frames(20);
    EXPECT_TRUE(chest->visible());
    frames(60);
    // At rest the chest sits flush in the bottom right corner of the 1024 by 600 stage.
    EXPECT_DOUBLE_EQ(chest->y(), 600 - chest->height());
    EXPECT_DOUBLE_EQ(chest->x(), 1024 - chest->width());
    cMain::bVideoBonusAvailable = false;
    // The chest need not react to the flag at once: 340 frames leave five seconds plus time to
    // sink.
    frames(5 * 60 + 40);
    EXPECT_FALSE(chest->visible());
}

TEST_F(SceneBase, FiveHiddenTapsBringTheChestUpButNeverWhereItHasNoPlace) {
    start();
    cMain::forceChestCount = 5;
    frames();
    EXPECT_TRUE(scene()->chestPopupButton->visible());
    for (std::int32_t state : {cState::GAME, cState::HELP, cState::SOLITAIRE_SELECT, cState::PAYGATE}) {
        request(state);
        cMain::forceChestCount = 5;
        // 90 frames outlast the normal one-second delay too, so a chest that came up late would
        // also be caught.
        frames(90);
        EXPECT_FALSE(scene()->chestPopupButton->visible()) << cState::name(state);
    }
}

TEST_F(SceneBase, AKeptSceneSetUpAgainLetsGoOfWhatItBuiltBefore) {
    start();
    request(cState::MAP);
    const int children = scene()->numChildren();
    cStandardScene* map = scene();
    request(cState::PRE_PLAY, true);
    request(cState::PREVIOUS_STATE);
    // The same object must come back, or equal child counts would say nothing about a second
    // set-up of one scene.
    ASSERT_EQ(scene(), map);
    EXPECT_EQ(scene()->numChildren(), children);
    int dialogLayers = 0;
    for (const auto& child : scene()->children()) {
        dialogLayers += child.get() == scene()->dialogLayer.get();
    }
    EXPECT_EQ(dialogLayers, 1);
    // Dialogs left from the first set-up would push this count above five.
    EXPECT_EQ(scene()->dialogLayer->numChildren(), 5);
}

TEST_F(SceneBase, AnOkBoxHasOneButtonCalledYes) {
    start();
    int pressed = 0;
    scene()->setupConfirmation(
        "Header", "Body", [&](const std::string& id) { pressed += id == "yes"; }, nullptr, 512, 300);
    ASSERT_EQ(scene()->confirmation->buttons().size(), 1u);
    EXPECT_EQ(confirmationButton("yes")->currentText, "OK");
    press(scene()->confirmation, "yes");
    EXPECT_EQ(pressed, 1);
}

TEST_F(SceneBase, TheLevelCostStartsAtNothing) {
    // Read without start(), so no scene has had a chance to set the cost.
    EXPECT_EQ(cPrePlay::levelCost, 0);
    EXPECT_EQ(cPrePlay::calculateBonusAmount(cPrePlay::BONUS_STREAK, false), 1);
    EXPECT_EQ(cPrePlay::calculateBonusAmount(cPrePlay::BONUS_JOKERS, false), 0);
}

} // namespace
