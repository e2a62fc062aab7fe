/*
 * Tests whole dialogs with the game's art, language table and an engine, both built control by
 * control and loaded from the embedded files. A loaded dialog reads its XML, overwrites the static
 * frame defaults, builds its controls and reports presses through a callback. The text field is
 * the exception to the tree: it lives in the engine's overlay, so the dialog has to place it and
 * take it away by itself. Defaults, language, click latch and tweens are shared by the process, so
 * the tests set the ones they depend on.
 */
#include "framework/display/zelDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelCheckBox.h"
#include "framework/display/zelCustomInput.h"
#include "framework/display/zelDialogFrame.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMouse.h"
#include "framework/display/zelSlider.h"
#include "framework/display/zelSprite.h"
#include "framework/events/zelEvent.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/zelHighScores.h"
#include "platform/display/Engine.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/Juggler.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives each test an engine and fresh frame defaults; identifiers of pressed buttons are gathered
// in pressed.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadGameArt();
        cLanguage::init("english");
        platform::NativeStage::instance().reset(1024, 600);
        engine = std::make_unique<platform::Engine>(platform::NativeStage::instance(),
                                                    [] { return std::make_shared<platform::Sprite>(); });
        // The viewport equals the window, so pointer coordinates and stage coordinates are the
        // same numbers.
        engine->setViewPort({0, 0, 1024, 600});
        // Loading a file changes these static values, so they have to be set again before each
        // test.
        zelDialog::setDefaults(11, 10, 11, 10, 0xFF000000u, 0.95);
        zelDialog::standardButton = "btnStandard";
        zelDialog::standardButtonOver = "btnStandard_over";
        zelDialog::standardButtonDown = "btnStandard_down";
    }
    std::shared_ptr<zelDialog> loadFile(const char* name) {
        // The callback holds this fixture by pointer, so a loaded dialog must not report presses
        // after the test has ended.
        auto d = zelDialog::load(
            platform::embedded::text(std::string("dialogs/") + name + ".xml"),
            [this](const std::string& id) { pressed.push_back(id); }, cFontManager::getStandardFont(),
            cFontManager::fntStandardHalf.get());
        engine->stage().addChild(d);
        return d;
    }
    // Gives 0 for missing art, which the check on the edge size turns into a clear failure.
    static double tile(const char* name, bool wide) {
        auto t = zelTexture::fromLinkage(name);
        return t ? (wide ? t->width() : t->height()) : 0;
    }
    std::unique_ptr<platform::Engine> engine;
    std::vector<std::string> pressed;
};

TEST_F(DialogTest, TheFrameGrowsToWholeEdgeTiles) {
    const double cw = tile("corner_top_left.png", true), ch = tile("corner_top_left.png", false);
    const double e = tile("top_horizontal.png", true);
    ASSERT_GT(e, 0);
    // Exactly 20 edge tiles across and 12 down. The same e serves for both directions, so the test
    // relies on the vertical tiles being as long as the horizontal ones are wide.
    const int fitsW = static_cast<int>(2 * cw + 20 * e), fitsH = static_cast<int>(2 * ch + 12 * e);
    zelDialog fits(fitsW, fitsH);
    EXPECT_EQ(fits.frameWidth(), fitsW);
    EXPECT_EQ(fits.frameHeight(), fitsH);
    // A single unit more than fits costs a whole extra tile on each axis.
    zelDialog wider(fitsW + 1, fitsH + 1);
    EXPECT_EQ(wider.frameWidth(), fitsW + static_cast<int>(e));
    EXPECT_EQ(wider.frameHeight(), fitsH + static_cast<int>(e));
    // The origin is the frame's centre.
    EXPECT_DOUBLE_EQ(fits.containerSprite()->x(), -fitsW / 2.0);
    EXPECT_DOUBLE_EQ(fits.containerSprite()->y(), -fitsH / 2.0);
}

// Two kinds of access with different rules: the functions that return a pointer compare the name
// exactly, while those that set or read a value by name ignore case. Names need not be unique; a
// lookup gives the first match, a change of text reaches all of them.
TEST_F(DialogTest, PointerLookupsAreExactButChangesIgnoreLetterCase) {
    zelDialog d(546, 384);
    auto label = d.addText("Hello", "Greeting", 10, 10, 200, 40, cFontManager::getStandardFont(), 24, "left", "top");
    d.addText("Second", "Greeting", 10, 60, 200, 40, cFontManager::getStandardFont(), 24, "left", "top");
    EXPECT_EQ(d.getTextPointer("Greeting"), label);
    EXPECT_EQ(d.getTextPointer("greeting"), nullptr);
    d.updateText("Changed", "GREETING");
    EXPECT_EQ(label->currentText, "Changed");
    EXPECT_EQ(d.texts()[1]->currentText, "Changed");

    d.addSlider("Music", "ThumbTracker", "SlideTrack", 100, 100, 300);
    EXPECT_TRUE(d.slidersUpdating());
    d.setSliderPos("music", 0.5);
    EXPECT_DOUBLE_EQ(d.getSliderPos("MUSIC"), 0.5);
    // An unknown name is no error: reading it gives 0, as the check boxes give false.
    EXPECT_DOUBLE_EQ(d.getSliderPos("volume"), 0);
    d.removeSliders();
    EXPECT_FALSE(d.slidersUpdating());
    d.addSlider("Sfx", "ThumbTracker", "SlideTrack", 100, 150, 300);
    // Removing the sliders stops their updating, so adding one later has to start it again.
    EXPECT_TRUE(d.slidersUpdating());

    auto box = d.addCheckBox("Toggle", 10, 200, "check_mark.png", "check_box.png", false);
    EXPECT_TRUE(d.getCheckBoxState("toggle")); // a new check box starts checked
    d.setCheckBoxState("TOGGLE", false);
    EXPECT_FALSE(box->bChecked);
    EXPECT_EQ(d.getCheckBoxPointer("toggle"), nullptr);
    EXPECT_FALSE(d.getCheckBoxState("missing"));

    auto button =
        d.addButton("Go", "btnGo", "btnStandard", "", "", cFontManager::getStandardFont(), 100, 300, 1, nullptr);
    d.setButtonVisibility("BTNGO", false);
    EXPECT_FALSE(button->visible());
    EXPECT_EQ(d.getButtonPointer("btngo"), nullptr);
    // Without such a drop-down box the answers are -1, an empty string and false, so a caller has
    // to treat -1 as nothing selected.
    EXPECT_EQ(d.getDropDownBoxSelectedIndex("none"), -1);
    EXPECT_EQ(d.getDropDownBoxSelectedValue("none"), "");
    EXPECT_FALSE(d.getDropDownBoxState("none", 0));
}

TEST_F(DialogTest, ButtonsAndCentredImagesStandOnWholeUnits) {
    zelDialog d(546, 384);
    auto button = d.addButton("OK", "ok", "btnStandard", "", "", cFontManager::getStandardFont(), 273, 200, 1, nullptr);
    const double w = button->upState()->width(), h = button->upState()->height();
    // The half width is cut towards zero before it is added: a button 101 wide would stand at 273
    // - 50 = 223 and not at 222.5, which keeps its picture on whole units.
    EXPECT_DOUBLE_EQ(button->x(), 273 + std::trunc(-w / 2));
    EXPECT_DOUBLE_EQ(button->y(), 200 + std::trunc(-h / 2));
    auto coin = zelTexture::fromLinkage("coin_small.png");
    ASSERT_TRUE(coin);
    auto image = d.addImage("coin", coin, 100, 100, true, false);
    // Centring here is horizontal; y is the top edge as given.
    EXPECT_DOUBLE_EQ(image->x(), 100 - coin->width() / 2);
    EXPECT_DOUBLE_EQ(image->y(), 100);
    EXPECT_EQ(image->identifier, "notset"); // only the loader names images
    EXPECT_EQ(d.getImage("coin"), image);
    // The two lookups use different keys: getImage goes by the name given to addImage,
    // getImagePointer by the identifier, which is still "notset".
    EXPECT_EQ(d.getImagePointer("coin"), nullptr);
}

// The label is looked up in the language table by the control's identifier, and the file's own
// text is used when the table has no entry. Changing a label in a file therefore has no effect as
// long as the table holds that identifier.
TEST_F(DialogTest, TheLoaderLabelsFromTheTableWithTheFileTextAsFallback) {
    auto rescue = loadFile("rescue_time_dialog");
    EXPECT_EQ(rescue->getButtonPointer("close")->currentText, "Close"); // the file says "No Thanks"
    EXPECT_EQ(rescue->getTextPointer("header")->currentText, "Need More Time?");
    // A text button first, then the image button of the same identifier.
    ASSERT_EQ(rescue->buttons().size(), 3u);
    EXPECT_EQ(rescue->buttons()[2]->identifier, "usecoins_time");
    // With two buttons of one identifier the lookup stops at the first, the text button; the image
    // button can be reached through the list.
    EXPECT_EQ(rescue->getButtonPointer("usecoins_time"), rescue->buttons()[1]);
    // A caption above 32 shrinks into the 36-unit box of the first caption.
    EXPECT_DOUBLE_EQ(rescue->getButtonPointer("close")->textBounds().height, 36);

    auto coins = loadFile("get_coins");
    EXPECT_EQ(coins->getButtonPointer("btnCoinShop")->currentText, "Coin Shop");
    EXPECT_EQ(coins->getTextPointer("videoBonus")->currentText, "300 Coins!");

    auto out = loadFile("out_of_coins");
    int notset = 0;
    for (const auto& t : out->texts()) {
        // The comparison adds 1 for each text that was left without an identifier of its own.
        notset += t->identifier == "notset";
    }
    EXPECT_EQ(notset, 4);
    EXPECT_EQ(out->getTextPointer("notset")->currentText, "Need More Coins?");

    auto daily = loadFile("dailyfree");
    ASSERT_EQ(daily->images().size(), 14u);
    EXPECT_EQ(daily->getImagePointer("coin.png"), daily->images().front());
    EXPECT_EQ(daily->images().front()->textureLinkage, "coin_small.png");

    auto again = loadFile("dailyfree");
    // Each load builds new objects, so two open dialogs of the same file do not change each
    // other's controls.
    EXPECT_NE(again, daily);
    EXPECT_NE(again->getImagePointer("coin.png"), daily->getImagePointer("coin.png"));
}

TEST_F(DialogTest, AFileWithoutBackAlphaLeavesTheBackgroundTransparentForLaterDialogsToo) {
    // The missing elements read as 0, and the loader writes those zeros into the static defaults.
    // Alpha and steps thus stay at 0 for dialogs built afterwards in code, until somebody sets
    // them again.
    auto d = zelDialog::load("<dialog><width>546</width><height>384</height></dialog>", nullptr, nullptr,
                             cFontManager::fntStandardHalf.get());
    EXPECT_EQ(zelDialog::backAlpha, 0);
    EXPECT_EQ(zelDialog::stepRight, 0);
    // The background is the first child of the frame, below the tiles.
    EXPECT_EQ(d->frameSprite()->getChildAt(0)->alpha(), 0);
    zelDialog later(546, 384);
    EXPECT_EQ(later.frameSprite()->getChildAt(0)->alpha(), 0);
    // The alpha is read while a dialog is being built, so it has to be set before the constructor
    // runs.
    zelDialog::backAlpha = 0.6;
    zelDialog after(546, 384);
    EXPECT_DOUBLE_EQ(after.frameSprite()->getChildAt(0)->alpha(), 0.6);
}

TEST_F(DialogTest, ButtonsReportTheirIdentifierOnRelease) {
    auto paused = loadFile("paused");
    paused->setX(512);
    paused->setY(300);
    auto resume = paused->getButtonPointer("resume");
    ASSERT_TRUE(resume);
    const auto b = resume->bounds(nullptr);
    // Down and up hit the middle of the button. The callback must run once for the pair, not once
    // for each event.
    engine->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    engine->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], "resume");
}

void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The zeroed event keeps its last byte as the terminator, so longer text is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    platform::textinput::handleEvent(e);
}

TEST_F(DialogTest, TypedTextReachesGetInputNameAndACouponIsNeverKeptAsTheName) {
    test_support::TempDir dir;
    // A store opened earlier would still point at its old directory, so all are closed before the
    // new one is set.
    platform::LocalStore::closeAll();
    platform::LocalStore::setDataDir(dir.path());
    zelHighScores::writeName("Nefertari");
    auto d = std::make_shared<zelDialog>(546, 384);
    engine->stage().addChild(d);
    // As long as no input box is enabled, a fallback name is returned and the stored one is not
    // consulted.
    EXPECT_EQ(d->getInputName(), "Tarnwell");
    d->setX(512);
    d->setY(300);
    d->enableInputBox(0, -20, "Enter code here");
    ASSERT_TRUE(d->inputBox());
    // Two objects stand for one box: the placeholder is a child of the dialog, while the real
    // field waits unseen in the overlay until the placeholder is pressed.
    EXPECT_EQ(d->inputBox()->parent(), &engine->overlay());
    EXPECT_FALSE(d->inputBox()->visible());
    EXPECT_TRUE(d->inputPlaceholder()->visible());
    zelEvent down(zelEvent::MOUSE_DOWN, true);
    d->inputPlaceholder()->dispatchEvent(down);
    EXPECT_TRUE(d->inputBox()->visible());
    EXPECT_FALSE(d->inputPlaceholder()->visible());
    EXPECT_TRUE(d->inputBox()->hasFocus());
    // The overlay does not move with the dialog, so the offset (0, -20) is added to the dialog's
    // place: (512, 300 - 20).
    EXPECT_DOUBLE_EQ(d->inputBox()->x(), 512);
    EXPECT_DOUBLE_EQ(d->inputBox()->y(), 280);
    type("SAND-");
    type("42");
    EXPECT_EQ(d->getInputName(), "SAND-42");
    platform::NativeStage::instance().keyDown(13);
    EXPECT_EQ(zelHighScores::loadName(), "Nefertari"); // a coupon code is never kept as the name

    // The last argument marks the box as one for a name, and with it Enter stores the text.
    // Enabling again replaces the old placeholder, which is why just one may be found among the
    // children.
    d->enableInputBox(0, -20, "Your name", true);
    EXPECT_EQ(d->getInputName(), "Your name");
    int placeholders = 0;
    for (const auto& child : d->children()) {
        placeholders += child == d->inputPlaceholder();
    }
    EXPECT_EQ(placeholders, 1);
    d->inputPlaceholder()->dispatchEvent(down);
    type("Amenhotep"); // the press selected the default text, so typing replaces it
    platform::NativeStage::instance().keyDown(13);
    EXPECT_EQ(zelHighScores::loadName(), "Amenhotep");
    // Closed again so that no store stays open on the temporary directory.
    platform::LocalStore::closeAll();

    d->destroy(); // no field outlives its dialog
    // The field is no child of the dialog, so removing the dialog alone would leave it on the
    // screen.
    EXPECT_EQ(d->inputBox()->parent(), nullptr);
    EXPECT_FALSE(d->inputBoxEnabled());
}

TEST_F(DialogTest, CloseClearsTheClickLatchAtOnceAndTakesTheInputAwayWhenTheDropEnds) {
    auto d = std::make_shared<zelDialog>(546, 384);
    engine->stage().addChild(d);
    // The arguments are x, the y to start from and the y to stop at; the dialog begins above the
    // stage and drops to 300.
    d->init(512, -384, 300);
    platform::Juggler::instance().advanceTime(0.25);
    EXPECT_GT(d->y(), -384);
    platform::Juggler::instance().advanceTime(0.3);
    EXPECT_DOUBLE_EQ(d->y(), 300);
    d->enableInputBox(0, 0, "code");
    zelMouse::bMouseClick = true;
    d->close();
    // The latch is cleared at once, so the click that closed the dialog is not taken for a new one
    // by what lies below.
    EXPECT_FALSE(zelMouse::bMouseClick);
    EXPECT_EQ(d->inputBox()->parent(), &engine->overlay());
    // The drop-out lasts half a second: at 0.49 the dialog and its field are still there, at 0.51
    // both are gone.
    platform::Juggler::instance().advanceTime(0.49);
    EXPECT_TRUE(d->visible());
    platform::Juggler::instance().advanceTime(0.02);
    EXPECT_FALSE(d->visible());
    EXPECT_EQ(d->inputBox()->parent(), nullptr);
    // The origin is the centre, so half the height below the bottom edge at 600 is the first place
    // where nothing shows.
    EXPECT_NEAR(d->y(), 600 + d->height() / 2, 1e-6);
    // Dropped in again while dropping out: the old drop-out must not hide it.
    d->init(512, -384, 300);
    d->close();
    d->init(512, -384, 300);
    // Long enough for both movements to end, so a leftover drop-out would have hidden the dialog
    // by now.
    platform::Juggler::instance().advanceTime(1);
    EXPECT_TRUE(d->visible());
    EXPECT_DOUBLE_EQ(d->y(), 300);
}

} // namespace

namespace {

TEST_F(DialogTest, TheHeaderIsMadeOnceAndRedrawnAtEachSize) {
    zelDialog d(546, 384);
    d.setHeader("Quit?", cFontManager::getStandardFont(), 42);
    auto header = d.header();
    ASSERT_TRUE(header);
    EXPECT_DOUBLE_EQ(header->y(), 18);
    EXPECT_GT(header->numQuads(), 0u);
    // The same object is refilled, so a pointer to the header stays good through a change of text,
    // font or size. Empty text leaves no quads, and the offset of 5 moves y from 18 to 23.
    d.setHeader("", cFontManager::fntStandardHalf.get(), 12, 5);
    EXPECT_EQ(d.header(), header);
    EXPECT_EQ(header->numQuads(), 0u);
    EXPECT_DOUBLE_EQ(header->y(), 23);
    d.destroy();
    EXPECT_FALSE(d.header());
    // The local pointer keeps the header alive, which makes it possible to see that it was also
    // taken out of the tree.
    EXPECT_EQ(header->parent(), nullptr);
}

} // namespace

namespace {

TEST_F(DialogTest, ReinitTextRelabelsWhatTheNewLanguageHoldsAndTheHookSeesEveryControl) {
    int built = 0;
    // The last argument is a hook called for each control as it is built, here used to count them.
    auto d = zelDialog::load(platform::embedded::text("dialogs/paused.xml"), nullptr, cFontManager::getStandardFont(),
                             cFontManager::getStandardFont(), false, [&](platform::DisplayObject&) { ++built; });
    EXPECT_EQ(built, 3); // one button, two texts
    // The table is stored under the short code "fr" but chosen by the name "french". It leaves out
    // "header" on purpose, to show what happens to a text without a translation.
    ASSERT_TRUE(cLanguage::setLanguageTable("fr", R"({"resume": "Reprendre", "body": "Jeu en pause."})"));
    cLanguage::setLanguage("french");
    d->reinitText();
    EXPECT_EQ(d->getButtonPointer("resume")->currentText, "Reprendre");
    EXPECT_EQ(d->getButtonPointer("resume")->currentSize, 32);
    EXPECT_EQ(d->getTextPointer("body")->currentText, "Jeu en pause.");
    EXPECT_EQ(d->getTextPointer("header")->currentText, "Paused"); // no text anywhere: kept
    // The language is shared by the process and has to be put back for whatever runs next.
    cLanguage::setLanguage("english");
}

} // namespace

namespace {

TEST_F(DialogTest, AFullScreenDialogPlacesItsPanelAtTheMiddleOfTheStage) {
    zelDialog d(546, 384, true);
    auto label = d.addText("Hi", "hi", 0, 0, 100, 40, cFontManager::getStandardFont(), 24, "left", "top");
    // The container now spans the stage, so controls are shifted by the panel's margin: (1024 -
    // 546) / 2 = 239 across and (600 - 384) / 2 = 108 down.
    EXPECT_DOUBLE_EQ(label->x(), (1024 - 546) / 2.0);
    EXPECT_DOUBLE_EQ(label->y(), (600 - 384) / 2.0);
    EXPECT_DOUBLE_EQ(d.frameSprite()->getChildAt(0)->width(), 1024);
    EXPECT_EQ(d.frameSprite()->numChildren(), 1); // no tiles
    // Half the stage and not half the panel, so the dialog covers the screen when it is placed at
    // (512, 300).
    EXPECT_DOUBLE_EQ(d.containerSprite()->x(), -512);
    EXPECT_DOUBLE_EQ(d.containerSprite()->y(), -300);
}

} // namespace
