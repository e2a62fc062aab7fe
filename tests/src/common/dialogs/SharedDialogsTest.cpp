// The shared dialogs in a running scene: the options (card backs with their lock, Main Menu or Credits,
// the volumes kept), the toggle box and its saved tick, and the data terms.
#include "framework/display/zelButton.h"
#include "framework/display/zelCheckBox.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelImage.h"
#include "framework/language/cLanguage.h"
#include "framework/sound/zelVolume.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/store/LocalStore.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TextFit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs against the scene now showing and calls button callbacks directly, so these tests do not
// depend on where a button lies or on a tap reaching it. The helpers ask scene() anew on each
// call, which matters once a test has requested another state.
class SharedDialogs : public GameFixture {
protected:
    // The 40 frames give the dialog time to finish opening before a test presses anything in it.
    void openOptions() {
        scene()->showOptionsScreen();
        frames(40);
    }
    // The callback gets the id as a real press would pass it, and no frame is run afterwards, so
    // checks right after a press see what the callback did at once. A missing button ends this
    // helper but not the calling test: ASSERT_TRUE returns from the function it stands in.
    void press(const std::shared_ptr<zelDialog>& dialog, const char* id) {
        auto button = dialog->getButtonPointer(id);
        ASSERT_TRUE(button) << id;
        button->cbFunc(id);
    }
    // A dialog without a header and one with an empty header both give "", which is what the
    // credits box is expected to show.
    std::string header(const std::shared_ptr<zelDialog>& dialog) {
        return dialog->header() ? dialog->header()->currentText : "";
    }
    std::string shownBack() { return scene()->options->getImagePointer("back")->zeltexture()->linkage; }
    // Paused is told from the update function the game has installed, so it covers a pause by
    // whichever dialog is open.
    bool isPaused() { return game().updateFunc == &cMain::updatePaused; }
};

// The index moves 0, 7, 0, 1 through this test. It is a position in backOrder and not the number
// in the texture's name, so the expected name at position 7 is looked up through backOrder.
TEST_F(SharedDialogs, TheCardBacksWrapBothWaysAndALockedOneShowsItsLock) {
    start();
    openOptions();
    EXPECT_EQ(shownBack(), "back0_noshadow");
    EXPECT_FALSE(scene()->options->getButtonPointer("lock")->visible());
    press(scene()->options, "prev"); // from the first to the last of the eight
    EXPECT_EQ(cMain::cardBackIndex, 7);
    EXPECT_EQ(shownBack(), "back" + std::to_string(cStandardScene::backOrder[7]) + "_noshadow");
    EXPECT_TRUE(scene()->options->getButtonPointer("lock")->visible());
    EXPECT_TRUE(cStandardScene::isCurrentCardLocked());
    EXPECT_EQ(cStandardScene::getCardBackTextureShadow(true), "back0"); // a locked back plays as back 0
    EXPECT_EQ(cCard::staticBackNoShadow->linkage, "back0_noshadow");
    press(scene()->options, "lock");
    EXPECT_EQ(header(scene()->confirmation), cLanguage::getText("locked"));
    press(scene()->confirmation, "yes"); // only closes the explanation
    // The options dialog is still open under the explanation, so closing the explanation must not
    // resume the game.
    EXPECT_TRUE(isPaused());
    press(scene()->options, "next");
    EXPECT_EQ(cMain::cardBackIndex, 0);
    press(scene()->options, "next");
    press(scene()->options, "close1");
    EXPECT_FALSE(isPaused());
    // Closing the stores and resetting the index to 0 makes the load prove itself: the 1 expected
    // below can then come from the saved wallet and not from memory.
    platform::LocalStore::closeAll();
    cMain::cardBackIndex = 0;
    cMain::loadMonetary();
    EXPECT_EQ(cMain::cardBackIndex, 1) << "the choice is saved when the dialog closes, locked or not";
}

// One button, "menu", has two roles. On the menu scene it opens the credits, elsewhere it asks
// whether to quit, and both answers use the shared confirmation dialog.
TEST_F(SharedDialogs, MainMenuIsCreditsOnTheMenuAndAQuitQuestionElsewhere) {
    start();
    EXPECT_EQ(scene()->options->getButtonPointer("menu")->currentText, cLanguage::getText("credits"));
    openOptions();
    press(scene()->options, "menu");
    EXPECT_EQ(header(scene()->confirmation), "");
    // The credits leave a single button, "yes", relabelled as the way to close them.
    ASSERT_EQ(scene()->confirmation->buttons().size(), 1u);
    EXPECT_EQ(scene()->confirmation->getButtonPointer("yes")->currentText, cLanguage::getText("close_credits"));
    EXPECT_NE(scene()->confirmation->getTextPointer("body")->currentText.find("Programming:"), std::string::npos);
    press(scene()->confirmation, "yes");
    EXPECT_FALSE(isPaused());

    // After the change of state scene() and its options are asked for again, since the button's
    // label depends on the scene.
    request(cState::HELP);
    EXPECT_NE(scene()->options->getButtonPointer("menu")->currentText, cLanguage::getText("credits"));
    openOptions();
    press(scene()->options, "menu");
    EXPECT_EQ(header(scene()->confirmation), cLanguage::getText("quit"));
    press(scene()->confirmation, "yes");
    EXPECT_EQ(game().sceneState, cState::MENU);
}

// The tick means that video rewards are disabled. Ticking changes the dialog alone; closing it
// copies the tick to the flag and saves it.
TEST_F(SharedDialogs, TheVideoOptOutIsSavedWhenTheDialogCloses) {
    start();
    openOptions();
    EXPECT_FALSE(scene()->options->getCheckBoxState("checkBox"));
    scene()->options->setCheckBoxState("checkBox", true);
    EXPECT_FALSE(cMain::bDisableVideoRewards) << "only when the dialog closes";
    press(scene()->options, "close1");
    EXPECT_TRUE(cMain::bDisableVideoRewards);
    platform::LocalStore::closeAll();
    // The flag is cleared in memory so that the load has to bring the saved true back.
    cMain::bDisableVideoRewards = false;
    cMain::loadMonetary();
    EXPECT_TRUE(cMain::bDisableVideoRewards);
    frames(40);
    openOptions();
    EXPECT_TRUE(scene()->options->getCheckBoxState("checkBox"));
}

// Checks the position twice: when the dialog is opened again in the same run, and through the
// volume's own load after the stores are closed.
TEST_F(SharedDialogs, TheSliderIsWhereItWasLeftAlsoAfterARestart) {
    start();
    openOptions();
    scene()->options->setSliderPos("Sfx", 0.3);
    frames();
    press(scene()->options, "close1");
    frames(40);
    openOptions();
    EXPECT_NEAR(scene()->options->getSliderPos("Sfx"), 0.3, 1e-9);
    platform::LocalStore::flushAll();
    platform::LocalStore::closeAll();
    // Full volume replaces the value in memory, so 0.3 must come from the store. The tolerance of
    // 1e-9 also rules out a save in single precision, where 0.3 is off by about 1.2e-8.
    zelVolume::sfxVolume = 1;
    zelVolume::load();
    EXPECT_NEAR(zelVolume::sfxVolume, 0.3, 1e-9);
}

// The third argument is the key the tick is kept under. Pressing OK without a tick leaves the key
// showing, so the same box can be set up again.
TEST_F(SharedDialogs, ATickedToggleBoxIsSavedAndAnUntickedOneShowsAgain) {
    start();
    scene()->setupToggleBox("Gate", "How the gate works", "paygate");
    EXPECT_TRUE(isPaused());
    press(scene()->toggleBox, "ok");
    EXPECT_FALSE(isPaused());
    EXPECT_TRUE(cMain::showToggleBox("paygate"));
    int calls = 0;
    // The optional callback must run once on OK, also when the tick is set, and the last argument
    // scales the box.
    scene()->setupToggleBox(
        "Gate", "How the gate works", "paygate", [&] { ++calls; }, 1.3);
    EXPECT_DOUBLE_EQ(scene()->toggleBox->scaleX(), 1.3);
    scene()->toggleBox->getCheckBoxPointer("toggle")->setChecked(true);
    press(scene()->toggleBox, "ok");
    EXPECT_EQ(calls, 1);
    platform::LocalStore::flushAll();
    platform::LocalStore::closeAll();
    cMain::loadToggles(false);
    EXPECT_FALSE(cMain::showToggleBox("paygate"));
}

// Back puts the quit question up along with the terms, so two dialogs hold the pause: accepting
// the terms clears the waiting flag, but the game resumes after the question is answered too.
TEST_F(SharedDialogs, TheTermsAreTheOnlyWayOutUntilAccepted) {
    start();
    scene()->bWaitingForGDPR = true;
    scene()->yesOptIn();
    ASSERT_TRUE(scene()->gdprDialog);
    EXPECT_TRUE(isPaused());
    back(); // Back does not close the terms
    frames(40);
    EXPECT_TRUE(scene()->gdprDialog->visible());
    press(scene()->gdprDialog, "btnTerms"); // no publisher host set: nothing opens
    press(scene()->gdprDialog, "btnAccept");
    EXPECT_FALSE(scene()->bWaitingForGDPR);
    EXPECT_TRUE(scene()->confirmation->visible()) << "the quit question asked by Back is still up";
    press(scene()->confirmation, "no");
    EXPECT_FALSE(isPaused());
    // From the options again: the same dialog, accepted again.
    openOptions();
    press(scene()->options, "btnTP");
    frames(40);
    EXPECT_TRUE(scene()->gdprDialog->visible());
    press(scene()->gdprDialog, "btnAccept");
    // No quit question is up this time, so accepting alone resumes the game.
    EXPECT_FALSE(isPaused());
}

// The message boxes keep every text and the tick box within the frame's border, the longest texts the game
// puts there included, and the toggle box's tick and its label stand as one row centred on the box.
TEST_F(SharedDialogs, TheMessageBoxesKeepTheirTextsInsideTheFrame) {
    start();
    // Both rectangles must be in the dialog's own coordinates. Touching the border still counts as
    // inside.
    auto within = [](const zelDialog& d, const platform::Rect& r, const std::string& what) {
        const platform::Rect& in = d.inside();
        EXPECT_GE(r.x, in.x) << what;
        EXPECT_GE(r.y, in.y) << what;
        EXPECT_LE(r.x + r.width, in.x + in.width) << what;
        EXPECT_LE(r.y + r.height, in.y + in.height) << what;
    };
    // Compares the boxes of the text fields, not the drawn letters.
    auto textsWithin = [&](const zelDialog& d, const std::string& what) {
        for (const auto& t : d.texts()) {
            within(d, {t->x(), t->y(), t->width(), t->height()}, what + ": " + t->identifier);
        }
    };
    scene()->setupConfirmation(
        cLanguage::getText("reward_videos"), cLanguage::getText("reward_videos_body"), [](const std::string&) {},
        nullptr, 512, 300);
    textsWithin(*scene()->confirmation, "confirmation");
    // The credits reuse the confirmation member, so it is read again after the call.
    scene()->showCredits();
    textsWithin(*scene()->confirmation, "credits");
    scene()->setupToggleBox(cLanguage::getText("important"), cLanguage::getText("important_body"), "videorewards");
    const zelDialog& box = *scene()->toggleBox;
    textsWithin(box, "toggle box");
    // The tick is measured in the container's space so that it can be compared with the frame and
    // with the label's x.
    const auto* space = box.containerSprite().get();
    const auto tick = box.getCheckBoxPointer("toggle")->bounds(space);
    within(box, tick, "toggle box: tick");
    const auto label = box.getTextPointer("toggletext");
    // The row ends where the label's letters end (textWidth), as its field may be wider. With a
    // tick starting at 100 and letters ending at 500 the middle is 300, which suits a frame 600
    // wide.
    const double rowLeft = tick.x, rowRight = label->x() + label->textWidth;
    EXPECT_NEAR((rowLeft + rowRight) / 2, box.frameWidth() / 2.0, 1.5) << "the tick and its label are not centred";
    // Getting back the 24 that was asked for means the text fits its field at full size.
    EXPECT_EQ(fittedSize(cFontManager::fntStandardHalf.get(), label->currentText, label->width(), label->height(), 24),
              24)
        << "the label shrinks in its box";
    EXPECT_GT(label->x(), tick.x + tick.width) << "the label lies over the tick";
}

} // namespace
