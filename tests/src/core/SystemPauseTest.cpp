// The system pause: losing focus stops the engine and the sound, dims the scene and drops to 5 frames a
// second; coming back resumes 1000 ms after the last return, or at once at a tap on the dim layer; the
// effects queued for the return play once; a dialog pause survives it.
#include "framework/display/zelMain.h"
#include "framework/display/zelS3DInit.h"
#include "framework/sound/zelVolume.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SystemPause : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        start();
        // Installed after the start, so the list holds only effects asked for from here on.
        cEconomyLinks::playSfx = [this](const std::string& name) { played.push_back(name); };
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the rest is torn down.
        cEconomyLinks::reset();
        GameFixture::TearDown();
    }
    static void focusOut() { platform::NativeStage::instance().deactivate(); }
    static void focusIn() { platform::NativeStage::instance().activate(); }
    // Frames for about ms milliseconds of the virtual clock.
    void wait(double ms) { frames(static_cast<int>(ms / (1000.0 / 60.0) + 0.5)); }
    bool paused() const { return cMain::bSystemPaused; }

    std::vector<std::string> played;
};

TEST_F(SystemPause, LosingFocusStopsTheGameUnderTheDimLayer) {
    focusOut();
    EXPECT_TRUE(paused());
    // The engine stops one frame late on purpose: stopping at once would leave the undimmed scene
    // on screen.
    frames();
    EXPECT_TRUE(zelMain::_engine->isStarted()) << "one more frame draws the dim layer";
    frames();
    EXPECT_FALSE(zelMain::_engine->isStarted());
    EXPECT_EQ(platform::NativeStage::instance().frameRate(), 5);
    EXPECT_EQ(zelVolume::volumeMult, 0);
    EXPECT_TRUE(cStandardScene::currentMusic.empty());
    EXPECT_EQ(game().updateFunc, &cMain::updatePaused);
    ASSERT_TRUE(game().pausedDialogSprite->parent());
    // The dim layer has to be the last child, which is drawn on top of everything else.
    EXPECT_EQ(game().getChildIndex(game().pausedDialogSprite.get()), game().numChildren() - 1);
    focusIn();
    // The two waits bracket the delay: 950 ms is 57 frames and still paused, and 6 more make 1050
    // ms, past the 1000.
    wait(950);
    EXPECT_TRUE(paused());
    wait(100);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(zelMain::_engine->isStarted());
    EXPECT_EQ(platform::NativeStage::instance().frameRate(), zelS3DInit::optimalFrameRate);
    EXPECT_EQ(zelVolume::volumeMult, 1);
    EXPECT_FALSE(game().pausedDialogSprite->parent());
    EXPECT_EQ(game().updateFunc, &cMain::updateNormal);
    EXPECT_EQ(cStandardScene::currentMusic, "menu_music_1"); // the scene picked its music again
}

TEST_F(SystemPause, ASecondReturnRestartsTheWaitAndTheGameResumesOnce) {
    cMain::playOnResume.push_back("chest_appear");
    focusOut();
    focusIn();
    wait(600);
    focusOut();
    focusIn();
    // By now 1550 ms have passed since the first return but only 950 since the second, so still
    // being paused shows that the wait began again.
    wait(950);
    EXPECT_TRUE(paused());
    wait(100);
    EXPECT_FALSE(paused());
    // Long enough for a leftover timer from the first return to fire and play the effect a second
    // time.
    wait(2000);
    EXPECT_EQ(played, (std::vector<std::string>{"chest_appear"}));
}

TEST_F(SystemPause, FocusLostDuringTheWaitKeepsTheGameInTheBackground) {
    focusOut();
    focusIn();
    wait(500);
    focusOut();
    // Far beyond the 1000 ms of the earlier return, whose timer must have been dropped when focus
    // went again.
    wait(3000);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(zelMain::_engine->isStarted());
}

TEST_F(SystemPause, ATapOnTheDimLayerResumesAtOnceAndTheTickDoesNotFollow) {
    cMain::playOnResume.push_back("chest_appear");
    focusOut();
    focusIn();
    wait(200);
    zelMain::_engine->pointerDown(500, 300);
    zelMain::_engine->pointerUp(500, 300);
    EXPECT_FALSE(paused());
    // Runs past the moment the timer would have fired, to show that the tap cancelled it and the
    // queued effect isn't repeated.
    wait(2000);
    EXPECT_EQ(played, (std::vector<std::string>{"chest_appear"}));
}

TEST_F(SystemPause, ADialogPauseOutlastsTheSystemPause) {
    request(cState::DIALOG_PAUSE);
    focusOut();
    focusIn();
    wait(1100);
    EXPECT_FALSE(paused());
    // The system pause is over, but the dialog underneath still holds the updates until its own
    // RESUME.
    EXPECT_EQ(game().updateFunc, &cMain::updatePaused);
    request(cState::RESUME);
    EXPECT_EQ(game().updateFunc, &cMain::updateNormal);
}

TEST_F(SystemPause, ASceneChangeInTheBackgroundKeepsTheNewSceneDimmed) {
    focusOut();
    request(cState::HELP);
    EXPECT_TRUE(paused());
    // A scene added during the pause must go below the dim layer, not over it.
    EXPECT_GT(game().getChildIndex(game().pausedDialogSprite.get()), game().getChildIndex(scene()));
    EXPECT_EQ(game().updateFunc, &cMain::updatePaused);
}

TEST_F(SystemPause, FocusFlickeringManyTimesEndsInOneResume) {
    for (int i = 0; i < 20; ++i) {
        focusOut();
        focusIn();
        // One frame per round makes about 333 ms in all, so no wait can run out inside the loop.
        frames();
    }
    wait(1100);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(zelMain::_engine->isStarted());
    // Zero means no timer is pending, so nothing is left to resume a second time.
    EXPECT_EQ(game().resumeTimer, 0u);
}

} // namespace
