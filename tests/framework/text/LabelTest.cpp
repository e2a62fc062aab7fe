// Text labels: redraw only on a changed text, defaults, sizes cut to whole numbers; and which of the
// game's fonts a label of a given identifier takes.
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "tests/support/FixtureFont.h"

#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

namespace {

// Sets texts on zelQuadBatch labels and watches the effect from two sides: the label's layouts
// counter, width and quads, and the lastFontSize left on the font it used. The label test with an
// engine goes on to render and read a pixel. The last test replaces cFontManager's static fonts
// and checks which one an identifier selects.
TEST(Label, RedrawsOnlyWhenTheTextChanges) {
    auto font = makeFixtureFont();
    auto other = makeFixtureFont(5);
    zelQuadBatch label(200, 40, font.get());
    label.setText("AB");
    EXPECT_EQ(label.layouts, 1);
    const double width = label.textWidth;
    EXPECT_DOUBLE_EQ(width, 18);
    label.setDefaults("right", "bottom", 10, other.get());
    // New alignments, size and default font are ignored while the text stays "AB". They take
    // effect only once a different text is set.
    label.setText("AB", "left", "top", 30);
    EXPECT_EQ(label.layouts, 1) << "same text: nothing is laid out again";
    EXPECT_DOUBLE_EQ(label.textWidth, width);
    EXPECT_EQ(label.currentText, "AB");
    label.setText("ABC");
    EXPECT_EQ(label.layouts, 2);
    EXPECT_EQ(label.width(), 200);
    EXPECT_EQ(label.height(), 40);
    EXPECT_FALSE(label.touchable());
    // Asking for touch has no effect: a label stays untouchable.
    label.setTouchable(true);
    EXPECT_FALSE(label.touchable());
    label.setRotation(90);
    EXPECT_DOUBLE_EQ(label.rotation(), 90);
    EXPECT_NEAR(label.rotationRadians(), 1.5707963, 1e-6);
}

TEST(Label, DefaultsAndSizes) {
    auto font = makeFixtureFont();
    zelQuadBatch label(200, 100, font.get());
    label.setText("A");
    // Default alignment: centred across, "left" down (from the top).
    ASSERT_EQ(label.numQuads(), 1u);
    // The glyph is 10 wide, so centring gives (200 - 10) / 2 = 95. A y of 2 in a box 100 high
    // shows that nothing is centred downwards.
    EXPECT_DOUBLE_EQ(glyphsOf(label)[0].x, 95);
    EXPECT_DOUBLE_EQ(glyphsOf(label)[0].y, 2);
    // Sizes are cut, not rounded, both when passed directly (26.4 gives 26) and when taken from
    // the defaults (40.9 gives 40).
    label.setText("B", "default", "default", 26.4);
    EXPECT_EQ(font->lastFontSize, 26);
    label.setDefaults("left", "top", 40.9);
    label.setText("C");
    EXPECT_EQ(font->lastFontSize, 40);
    label.setText("");
    EXPECT_EQ(label.numQuads(), 0u);
    EXPECT_EQ(label.textWidth, 0);
}

// A text that must stay within a width (the stock's counter under its card, a level's name in its strip):
// laid out at the size asked when it fits, else at the largest smaller size that fits, down to half.
TEST(Label, TextWithinAWidthShrinksToTheLargestSizeThatFits) {
    auto font = makeFixtureFont();
    zelQuadBatch label(200, 40, font.get());
    label.setDefaults("center", "top", 20);
    label.setTextWithin("AB", 30);
    EXPECT_EQ(font->lastFontSize, 20) << "fits as asked";
    label.setTextWithin("ABAB", 30); // 36 wide at 20
    // The width scales with the size: 36 * 17 / 20 = 30.6 is still too wide, while 36 * 16 / 20 =
    // 28.8 fits.
    EXPECT_EQ(font->lastFontSize, 16);
    EXPECT_LE(label.textWidth, 30);
    const int layouts = label.layouts;
    label.setTextWithin("ABAB", 30);
    EXPECT_EQ(label.layouts, layouts) << "the same text keeps the size that fitted";
    EXPECT_LE(label.textWidth, 30);
    // Five pairs of 18 measure 90 at size 20 and still 45 at size 10. The lower bound wins over
    // the width here, so the text may stick out beyond 30.
    label.setTextWithin("ABABABABAB", 30, "default", "default", 20, "center");
    EXPECT_EQ(font->lastFontSize, 10) << "never below half the size asked";
}

TEST(Label, WithoutAFontItStaysEmpty) {
    zelQuadBatch label(100, 20);
    EXPECT_NO_THROW(label.setText("AB"));
    EXPECT_EQ(label.numQuads(), 0u);
}

TEST(Label, TheDebugBoxIsAddedOntoWhatLiesUnderIt) {
    // Services and the native stage are shared by the whole process, so they are reset before and
    // after this test.
    platform::resetServices();
    platform::NativeStage::instance().reset(1024, 600);
    platform::Engine engine(platform::NativeStage::instance(), nullptr);
    ASSERT_TRUE(engine.createSoftwareContext());
    engine.setViewPort({0, 0, 1024, 600});
    engine.stage().setColor(0xff0000);
    auto font = makeFixtureFont();
    auto label = std::make_shared<zelQuadBatch>(100, 40, font.get());
    label->setPos(200, 100);
    engine.stage().addChild(label);

    // The flag is static and read while setText() builds the quads. It can be switched off at
    // once, the box stays in the label for the later render, and other labels are not affected.
    zelQuadBatch::showArea = true;
    label->setText("A");
    zelQuadBatch::showArea = false;
    ASSERT_EQ(label->numQuads(), 2u);
    // The box comes first in the list, so the text is drawn over it. It has no texture, only a
    // colour, and its last corner is the label's full size.
    const auto& box = label->items()[0];
    EXPECT_EQ(box.texture, nullptr);
    EXPECT_EQ(box.color, 0x00ff00u);
    EXPECT_DOUBLE_EQ(box.alpha, 0.5);
    EXPECT_DOUBLE_EQ(box.corners[3].x, 100);
    EXPECT_DOUBLE_EQ(box.corners[3].y, 40);
    EXPECT_EQ(box.blend, platform::BlendMode::Add);
    EXPECT_EQ(label->items()[1].blend, platform::BlendMode::Auto) << "the text is drawn as the label is";

    // Green at half strength added onto red gives orange; mixed normally it would give olive.
    engine.render();
    // The label stands at 200, 100, so this pixel is 2, 38 inside it, in the box but well left of
    // the centred glyph. Red keeps its 255 and green gains 255 * 0.5, about 128.
    const std::uint32_t seen = engine.readPixels().pixel(202, 138);
    EXPECT_EQ(seen >> 16 & 0xff, 0xffu);
    EXPECT_NEAR(static_cast<int>(seen >> 8 & 0xff), 128, 2);
    engine.stage().removeChildren();
    platform::resetServices();
}

TEST(FontManager, FontForIdentifier) {
    // Three separate fixture fonts with equal metrics, so only their addresses tell them apart.
    // The statics own them, and the raw pointers below hold as long as these are not replaced.
    cFontManager::fntNumbers = makeFixtureFont();
    cFontManager::fntStandard = makeFixtureFont();
    cFontManager::fntStandardHalf = makeFixtureFont();
    zelBitmapFont* numbers = cFontManager::fntNumbers.get();
    zelBitmapFont* standard = cFontManager::fntStandard.get();
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    struct Case {
        const char* id;
        zelBitmapFont* font;
    } cases[] = {{"LevelNameTop", half}, {"theLevelName", half}, {"aLevelNameb", half},   {"helpText", half},
                 {"coins", numbers},     {"diamonds", numbers},  {"score", numbers},      {"level", numbers},
                 {"time", numbers},      {"Coins", standard},    {"levelname", standard}, {"", standard},
                 {"helptext", standard}};
    for (const Case& c : cases) {
        EXPECT_EQ(cFontManager::getFontFor(c.id), c.font) << c.id;
    }
    EXPECT_EQ(cFontManager::getStandardFont(), standard);
}

} // namespace
