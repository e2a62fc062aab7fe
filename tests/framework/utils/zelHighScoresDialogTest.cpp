// The score-table dialog: a new score enters the shown table, the typed name follows into its row and
// is stored on close; a score below the table says so; and a picture of it for the eye.
#include "framework/utils/zelHighScoresDialog.h"
#include "framework/utils/zelHighScores.h"
#include "platform/display/Cursor.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/input/TextInput.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using platform::LocalStore;

// Gives each test its own data folder and a Classic table with five scores in rows 0 to 4; the
// other five of its ten rows still hold the default score 0. The dialog and the table are static,
// so what one test leaves behind has to be cleared before the next.
class zelHighScoresDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadGameArt();
        platform::resetServices();
        // Stores are closed before the folder changes, so that none opened for an earlier test is
        // still in use when the scores below are submitted.
        LocalStore::closeAll();
        LocalStore::setDataDir(dir.path());
        zelHighScores::reset();
        // The middle of a 1024 x 600 stage. The pointer positions in the Done test depend on these
        // two values.
        zelHighScores::cx = 512;
        zelHighScores::cy = 300;
        for (int s : {5000, 3000, 1200, 800, 400}) {
            zelHighScores::submitScore("Classic", "Nefer", s, 2);
        }
        parent = std::make_shared<platform::Sprite>();
    }
    void TearDown() override {
        // Some tests end with the dialog open. It is closed here while the fixture still exists,
        // because the close callback may hold this and count in closed.
        zelHighScoresDialog::close();
        LocalStore::closeAll();
        platform::resetServices();
    }

    test_support::TempDir dir;
    std::shared_ptr<platform::Sprite> parent;
    // Counts the calls of the close callback; the tests expect exactly one for each dialog closed.
    int closed = 0;
};

TEST_F(zelHighScoresDialogTest, ANewScoreTakesItsRowAndTheTypedNameIsStoredOnEnter) {
    zelHighScores::writeName("Amira");
    // 2000 falls between 3000 and 1200, so it takes row 2 and moves 1200 down to row 3.
    zelHighScores::displayHS(
        parent.get(), "Classic", "Classic - Top 10", [this] { ++closed; }, 2000, 4);
    ASSERT_TRUE(zelHighScoresDialog::isOpen());
    EXPECT_EQ(parent->numChildren(), 1);
    EXPECT_EQ(zelHighScores::linkNameID, 2);
    // The stored name fills the field at the start, and text delivered next is added after it:
    // Amira becomes Amira R. with the full stop, which Backspace then removes.
    EXPECT_EQ(zelHighScoresDialog::inputText(), "Amira");
    platform::textinput::deliver(" R.");
    EXPECT_EQ(zelHighScores::names[2], "Amira R.") << "the row follows the typing";
    platform::NativeStage::instance().keyDown(8); // Backspace
    EXPECT_EQ(zelHighScores::names[2], "Amira R");
    platform::NativeStage::instance().keyDown(13); // Enter
    EXPECT_EQ(closed, 0) << "closes on the next frame, after the key's dispatch";
    platform::runFrame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(zelHighScoresDialog::isOpen());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_FALSE(platform::textinput::anyFocus());

    // Closing the stores makes the reads below come from disk, which shows that closing the dialog
    // stored both the name and the row.
    LocalStore::closeAll();
    EXPECT_EQ(zelHighScores::loadName(), "Amira R");
    zelHighScores::loadHS("Classic");
    EXPECT_EQ(zelHighScores::names[2], "Amira R");
    EXPECT_EQ(zelHighScores::scores[2], "2000");
    EXPECT_EQ(zelHighScores::levels[2], 4);
    EXPECT_EQ(zelHighScores::scores[3], "1200");
}

TEST_F(zelHighScoresDialogTest, TheNameFieldTakesTwentyCharacters) {
    // The close callback is empty here and TearDown still closes the dialog, so closing has to
    // cope with a callback that is not set.
    zelHighScores::displayHS(parent.get(), "Classic", "Top 10", {}, 9000, 1);
    EXPECT_EQ(zelHighScoresDialog::inputText(), "Input Name Here");
    platform::textinput::deliver("abcdefghijklmnopqrstuvwxyz");
    // 26 letters are delivered and the field stops at 20 characters. Only the length is checked,
    // not which characters remain.
    EXPECT_EQ(zelHighScoresDialog::inputText().size(), 20u);
}

TEST_F(zelHighScoresDialogTest, AScoreBelowTheTableSaysSoAndStoresNoName) {
    // Five more scores replace the default rows, so the table runs from 5000 down to 100 and a
    // score of 5 finds no row. With a default row left, 5 would enter above its 0.
    for (int i = 0; i < 5; ++i) {
        zelHighScores::submitScore("Classic", "Nefer", 100, 1);
    }
    zelHighScores::displayHS(
        parent.get(), "Classic", "Top 10", [this] { ++closed; }, 5, 1);
    EXPECT_EQ(zelHighScores::linkNameID, -1);
    EXPECT_EQ(zelHighScoresDialog::resultText(), "Your score of 5 is not in the top 10.");
    EXPECT_FALSE(platform::textinput::anyFocus());
    // A name is stored on close, so the dialog is closed before the store is checked for one.
    zelHighScoresDialog::close();
    EXPECT_EQ(closed, 1);
    LocalStore::closeAll();
    EXPECT_FALSE(LocalStore::open("TarnwellGames_HSName")->has("Name"));
}

TEST_F(zelHighScoresDialogTest, ATableShownWithoutAScoreTakesNoName) {
    // With no score passed the table is only shown: there is no name field, no keyboard focus and
    // no result line.
    zelHighScores::displayHS(parent.get(), "Classic", "Top 10", [this] { ++closed; });
    EXPECT_FALSE(zelHighScores::bInputName);
    EXPECT_FALSE(platform::textinput::anyFocus());
    EXPECT_EQ(zelHighScoresDialog::resultText(), "");
    zelHighScoresDialog::close();
    EXPECT_EQ(closed, 1);
}

TEST_F(zelHighScoresDialogTest, TextsUseTheStandardFontWhenNoneIsSet) {
    ASSERT_EQ(zelHighScores::font, nullptr);
    zelHighScores::displayHS(parent.get(), "Classic", "Classic - Top 10", {});
    auto panel = zelHighScoresDialog::panel();
    ASSERT_TRUE(panel);
    // The header is found by its place among the panel's children, so a change in the order in
    // which the dialog adds them must be followed here.
    auto header = std::dynamic_pointer_cast<platform::QuadBatch>(panel->getChildAt(1));
    ASSERT_TRUE(header);
    EXPECT_GT(header->numQuads(), 0u) << "the header has its glyphs";
}

TEST_F(zelHighScoresDialogTest, DoneShowsTheHandAndClosesOnRelease) {
    // The panel is centred on (512, 300): Done spans 619.5..699.5 x 378.5..396.5.
    auto stage = std::make_shared<platform::Stage>(1024, 600);
    platform::TouchProcessor pointer(*stage);
    // The dialog goes on this stage, not on the fixture's parent, because the pointer looks for
    // its targets on the stage it was made with.
    zelHighScores::displayHS(stage.get(), "Classic", "Top 10", [this] { ++closed; });
    // A known starting cursor, so that the hand seen next must come from the hover over Done. The
    // point (650, 385) lies within Done's span, while (400, 300) lies left of it.
    platform::Cursor::set("auto");
    pointer.touch(0, platform::TouchPhase::Hover, 650, 385);
    EXPECT_EQ(platform::Cursor::get(), "button");
    pointer.touch(0, platform::TouchPhase::Hover, 400, 300);
    EXPECT_EQ(platform::Cursor::get(), "auto") << "off Done, on the panel";
    pointer.touch(0, platform::TouchPhase::Began, 650, 385);
    EXPECT_EQ(platform::Cursor::get(), "button");
    pointer.touch(0, platform::TouchPhase::Ended, 650, 385);
    // The close is checked after one frame has run, as with Enter above.
    platform::runFrame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(platform::Cursor::get(), "auto") << "no hand left over what was under the dialog";
}

TEST_F(zelHighScoresDialogTest, APictureOfTheDialog) {
    platform::NativeStage::instance().reset(1024, 600);
    platform::Engine engine(platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); });
    engine.setViewPort({0, 0, 1024, 600});
    ASSERT_TRUE(engine.createSoftwareContext());
    // Added first, so this plain background lies behind the dialog in both pictures.
    engine.stage().addChild(std::make_shared<platform::Quad>(1024, 600, 0x3a5a8a));
    zelHighScores::writeName("Amira");
    const auto picture = [&](const char* file) {
        engine.render();
        const auto pixels = engine.readPixels();
        // A failed assertion leaves only this lambda: the test itself carries on with the second
        // picture.
        ASSERT_FALSE(pixels.empty());
        EXPECT_TRUE(pixels.savePng((std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / file).string()));
    };
    zelHighScores::displayHS(&engine.stage(), "Classic", "Classic - Top 10", {}, 1234567, 3);
    picture("score_table.png");
    // A full table and a score below it: the line that says so stands where the name field was.
    zelHighScoresDialog::close();
    // With the five scores from SetUp these are enough to fill all ten rows, so the 5 shown next
    // falls below the last one.
    for (int i = 0; i < 5; ++i) {
        zelHighScores::submitScore("Classic", "Nefer", 100, 1);
    }
    zelHighScores::displayHS(&engine.stage(), "Classic", "Classic - Top 10", {}, 5, 1);
    picture("score_table_miss.png");
}

} // namespace
