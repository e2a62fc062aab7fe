// Laying texts out in a box with the fixture font: line ends, wrapping at blanks, over-long words,
// shrinking, alignments with whole-unit offsets, letter spacing and kerning, and the limits.
#include "tests/support/FixtureFont.h"

#include "platform/runtime/DebugLog.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Runs texts through fillQuadBatch() and reads the resulting quads back with glyphsOf() to compare
// positions. The table covers placement at the native size of 20. The later tests also read
// lastPasses and lastFontSize, which the font keeps from its latest layout, so they must be
// checked before the next call. A batch gathers quads until reset(), which is why it is reset
// between layouts whose quads are inspected.
struct Expected {
    double x, y;
};

// A text, its box and alignments, and the top left corner expected for each drawn glyph. Blanks
// and line ends get no entry, since they make no quad.
struct LayoutCase {
    const char* what;
    const char* text;
    double boxW, boxH;
    const char* hAlign;
    const char* vAlign;
    std::vector<Expected> glyphs;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesEveryGlyph) {
    const LayoutCase& c = GetParam();
    auto font = makeFixtureFont();
    platform::QuadBatch batch;
    font->fillQuadBatch(batch, c.boxW, c.boxH, c.text, -1, 0xffffff, c.hAlign, c.vAlign);
    auto got = glyphsOf(batch);
    // Has to stop the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.glyphs.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, c.glyphs[i].x) << c.what << ", glyph " << i;
        EXPECT_DOUBLE_EQ(got[i].y, c.glyphs[i].y) << c.what << ", glyph " << i;
    }
}

// Lines are 20 high and glyphs sit 2 below the line's top. CR and LF each end a line, so B lands
// on the third at 2 * 20 + 2 = 42. In the 35-wide box the fourth A runs from 30 to 40 and still
// stays; only the fifth wraps. "AB" measures 8 + 10 = 18 because kerning pulls B back by 2, so
// right alignment in 40 starts at 22. Bottom in 45 gives 45 - 20 + 2 = 27.
INSTANTIATE_TEST_SUITE_P(
    Fixture, Layout,
    ::testing::Values(
        LayoutCase{"CR LF makes three lines", "A\r\nB", 200, 100, "left", "top", {{0, 2}, {0, 42}}},
        LayoutCase{"an over-long word keeps its first overflowing glyph",
                   "AAAAA",
                   35,
                   60,
                   "left",
                   "top",
                   {{0, 2}, {10, 2}, {20, 2}, {30, 2}, {0, 22}}},
        LayoutCase{"the second word moves to the next line",
                   "AB AB",
                   45,
                   60,
                   "left",
                   "top",
                   {{0, 2}, {8, 2}, {0, 22}, {8, 22}}},
        LayoutCase{"centre offset 7.5 is cut to 7", "A", 25, 20, "center", "top", {{7, 2}}},
        LayoutCase{"centre offset -2.5 is cut to -2", "A", 5, 20, "center", "top", {{-2, 2}}},
        LayoutCase{
            "right alignment measures to the last glyph's edge", "AB", 40, 20, "right", "top", {{22, 2}, {30, 2}}},
        LayoutCase{"justify lays out from the left", "A", 40, 20, "justify", "top", {{0, 2}}},
        LayoutCase{"vertical centre offset 12.5 is cut to 12", "A", 40, 45, "left", "center", {{0, 14}}},
        LayoutCase{"bottom", "A", 40, 45, "left", "bottom", {{0, 27}}},
        LayoutCase{"middle lays out from the top", "A", 40, 45, "left", "middle", {{0, 2}}},
        LayoutCase{"left as a vertical alignment lays out from the top", "A", 40, 45, "left", "left", {{0, 2}}},
        LayoutCase{"an unknown character is skipped",
                   "A\x01"
                   "B",
                   40,
                   20,
                   "left",
                   "top",
                   {{0, 2}, {8, 2}}}));

TEST(LayoutSpaceGlyph, AKeptSpaceCountsAtItsPlaceForTheAlignment) {
    auto texture = zelTexture::fromBitmapData(platform::Bitmap(32, 16, 0xffffffff));
    // This font has a character 32 of its own, so a blank advances by its 6 units. The second word
    // would start at 18 + 6 = 24 and its B would end at 24 + 8 + 10 = 42, past the box's 40, which
    // forces the wrap.
    zelBitmapFont font(texture, R"(<font><info face="s" size="20"/><common lineHeight="20"/><chars>
        <char id="32" width="0" height="0" xadvance="6"/>
        <char id="65" x="0" width="10" height="16" yoffset="2" xadvance="10"/>
        <char id="66" x="10" width="10" height="16" yoffset="2" xadvance="10"/></chars>
        <kernings><kerning first="65" second="66" amount="-2"/></kernings></font>)");
    platform::QuadBatch batch;
    // The space stays at the end of the first line (at x 18, width 0): both lines measure 18 and are
    // centred by (40 - 18) / 2 = 11; the space itself is not drawn.
    font.fillQuadBatch(batch, 40, 60, "AB AB", -1, 0xffffff, "center", "top");
    auto got = glyphsOf(batch);
    ASSERT_EQ(got.size(), 4u);
    const Expected want[] = {{11, 2}, {19, 2}, {11, 22}, {19, 22}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << i;
    }
}

TEST(LayoutSize, AFittingTextTakesOnePassAndATallOneShrinksPointByPoint) {
    auto font = makeFixtureFont();
    platform::QuadBatch batch;
    font->fillQuadBatch(batch, 200, 100, "A B");
    EXPECT_EQ(font->lastPasses, 1);
    EXPECT_EQ(font->lastFontSize, 20);

    // Three lines need 60 units; a 50-unit box holds them from size 16 on (20, 19, 18, 17 fail).
    batch.reset();
    // Each size tried is one pass, so 20 down to 16 makes five. The box is measured in native
    // units: at 17 it holds 50 / 0.85 = 58.8, too few for 60, and at 16 it holds 50 / 0.8 = 62.5.
    font->fillQuadBatch(batch, 200, 50, "A\nA\nA");
    EXPECT_EQ(font->lastPasses, 5);
    EXPECT_EQ(font->lastFontSize, 16);
    ASSERT_EQ(batch.numQuads(), 3u);
    EXPECT_DOUBLE_EQ(glyphsOf(batch)[2].y, 0.8 * (40 + 2 + 1)); // centred: (62.5 - 60) / 2 cut to 1

    // Twice the native size asked by -2.
    batch.reset();
    font->fillQuadBatch(batch, 400, 400, "A", -2);
    EXPECT_EQ(font->lastFontSize, 40);
    EXPECT_DOUBLE_EQ(glyphsOf(batch)[0].w, 20);
}

TEST(LayoutSize, ShrinkingStopsAtSizeOneAndEmptyBoxesDrawNothing) {
    auto font = makeFixtureFont();
    platform::QuadBatch batch;
    // Even at size 1 a line is 1 unit high and does not fit in 0.5. Sizes 20 to 1 make the 20
    // passes. The batch is not reset afterwards, so the count of zero quads below also proves that
    // this call drew nothing.
    font->fillQuadBatch(batch, 200, 0.5, "A");
    EXPECT_EQ(font->lastFontSize, 1);
    EXPECT_EQ(font->lastPasses, 20);
    for (auto [w, h] : {std::pair{0.0, 50.0}, {50.0, 0.0}, {-3.0, 50.0}, {50.0, -1.0}}) {
        EXPECT_EQ(font->fillQuadBatch(batch, w, h, "AB"), 0);
    }
    EXPECT_EQ(batch.numQuads(), 0u);
    EXPECT_EQ(font->fillQuadBatch(batch, 100, 100, ""), 0);
}

TEST(LayoutSize, WithoutAutoScaleTheLinesThatFitAreKept) {
    auto font = makeFixtureFont();
    platform::QuadBatch batch;
    // The last argument turns shrinking off. Lines end at 20, 40 and 60, so the third falls
    // outside the 50-unit box and is dropped.
    font->fillQuadBatch(batch, 200, 50, "A\nB\nC", 20, 0xffffff, "left", "top", false);
    EXPECT_EQ(batch.numQuads(), 2u);
    EXPECT_EQ(font->lastPasses, 1);
}

TEST(LayoutSpacing, LetterSpacingKerningAndMissingBlanks) {
    platform::QuadBatch plain, spaced;
    auto f0 = makeFixtureFont(0);
    auto f1 = makeFixtureFont(1);
    double w0 = f0->fillQuadBatch(plain, 200, 20, "AB", -1, 0xffffff, "left", "top");
    double w1 = f1->fillQuadBatch(spaced, 200, 20, "AB", -1, 0xffffff, "left", "top");
    EXPECT_DOUBLE_EQ(glyphsOf(plain)[1].x, 8) << "kerning A-B";
    EXPECT_DOUBLE_EQ(glyphsOf(spaced)[1].x, 9) << "one unit wider";
    EXPECT_DOUBLE_EQ(w0, 18);
    // The returned width includes the spacing after the last glyph: B starts at 9, is 10 wide and
    // adds 1, giving 20.
    EXPECT_DOUBLE_EQ(w1, 20);

    // A missing blank advances by 1 + 20 / 1.25 and keeps the character before it for the kerning.
    spaced.reset();
    f1->fillQuadBatch(spaced, 200, 20, "A B", -1, 0xffffff, "left", "top");
    EXPECT_DOUBLE_EQ(glyphsOf(spaced)[1].x, 11 + 17 - 2);

    // Kerning off.
    plain.reset();
    f0->fillQuadBatch(plain, 200, 20, "AB", -1, 0xffffff, "left", "top", true, false);
    EXPECT_DOUBLE_EQ(glyphsOf(plain)[1].x, 10);
}

TEST(LayoutLimits, ATextBeyondTheGlyphLimitDrawsItsFirstPartAndLogs) {
    auto font = makeFixtureFont();
    platform::QuadBatch batch;
    bool logged = false;
    // The observer captures a local by reference, so it must be removed before the test returns.
    // The flag is only ever raised, so other log lines cannot clear it.
    platform::setDebugLogObserver(
        [&](std::string_view line) { logged = logged || line == "Bitmap Font text is limited to 8192 characters."; });
    // 9000 glyphs of 10 units need 90000, less than the box's width, so the cut comes from the
    // glyph limit and not from the box.
    std::string text(9000, 'A');
    EXPECT_NO_THROW(font->fillQuadBatch(batch, 100000, 100000, text, -1, 0xffffff, "left", "top", false));
    platform::setDebugLogObserver(nullptr);
    EXPECT_EQ(batch.numQuads(), zelBitmapFont::MAX_PLACES);
    EXPECT_TRUE(logged);

    // Many lines and long lines: no fixed buffer to overrun.
    batch.reset();
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        lines += std::string(200, 'B') + "\n";
    }
    // 8000 glyphs stay under the limit of 8192, and 40 lines need only 800 units of height, so
    // nothing may be dropped here.
    font->fillQuadBatch(batch, 10000, 10000, lines, -1, 0xffffff, "left", "top", false);
    EXPECT_EQ(batch.numQuads(), 8000u); // 40 lines of 200: beyond 31 lines and 255 a line
}

TEST(FontParsing, SizesAreCorrectedAndLaterCharsWin) {
    auto texture = zelTexture::fromBitmapData(platform::Bitmap(16, 16, 0xffffffff));
    // A size of 0 becomes 16. The second entry for 65 replaces the first, so its advance is 7. The
    // kerning pair names 99, which has no char entry, and must not create one.
    zelBitmapFont zero(texture, R"(<font><info face="z" size="0" smooth="0"/><common lineHeight="9"/>
        <chars><char id="65" width="4" height="4" xadvance="3"/><char id="65" width="5" height="5" xadvance="7"/></chars>
        <kernings><kerning first="65" second="99" amount="3"/></kernings></font>)");
    EXPECT_EQ(zero.size(), 16);
    EXPECT_EQ(zero.lineHeight, 9);
    EXPECT_EQ(zero.smoothing, "none");
    ASSERT_TRUE(zero.getChar(65));
    EXPECT_EQ(zero.getChar(65)->xAdvance, 7);
    EXPECT_EQ(zero.getChar(99), nullptr);
    // A negative size loses its sign, and a missing face gives the name "unknown".
    zelBitmapFont negative(texture, R"(<font><info size="-12"/></font>)");
    EXPECT_EQ(negative.size(), 12);
    EXPECT_EQ(negative.name(), "unknown");
    // Without any XML the font still has usable metrics, 14 for both size and line height.
    zelBitmapFont none(texture);
    EXPECT_EQ(none.size(), 14);
    EXPECT_EQ(none.lineHeight, 14);
}

} // namespace
