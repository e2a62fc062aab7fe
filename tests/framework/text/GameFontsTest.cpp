// The game's three fonts from the embedded art: every set gives the same metrics (the font XML is in
// full-size units) and the characters of the English texts are all there.
#include "framework/display/zelS3DInit.h"
#include "framework/text/Utf16.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"

#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>

namespace {

void loadSet(int screenWidth) {
    cAtlas::hasContext = [] { return true; };
    zelTexture::resetForTests();
    cAtlas::currentStep = 0;
    cAtlas::initLoader(screenWidth);
    zelS3DInit::atlasScale = cAtlas::setScale(); // what the stage fit chooses from the same width
    while (!cAtlas::initNext()) {
    }
    cFontManager::init();
}

TEST(GameFonts, EverySetLaysTextOutAlike) {
    std::vector<double> widths;
    for (int screen : {480, 800, 1024}) {
        loadSet(screen);
        zelBitmapFont* f = cFontManager::getStandardFont();
        EXPECT_EQ(f->name(), "standardFont");
        ASSERT_TRUE(f->getChar('A'));
        zelQuadBatch label(400, 60, f);
        label.setText("Coin Shop");
        widths.push_back(label.textWidth);
        EXPECT_GT(label.numQuads(), 7u);
    }
    EXPECT_DOUBLE_EQ(widths[0], widths[2]);
    EXPECT_DOUBLE_EQ(widths[1], widths[2]);
}

TEST(GameFonts, TheEnglishTextsAndTheNumbersHaveTheirGlyphs) {
    loadSet(1024);
    std::string_view table = platform::embedded::text("lang/en.json");
    ASSERT_FALSE(table.empty());
    for (char16_t c : toUtf16(table)) {
        if (c < 32 || c == '\\') {
            continue;
        }
        EXPECT_TRUE(cFontManager::fntStandard->getChar(c)) << "standard font lacks " << int(c);
        EXPECT_TRUE(cFontManager::fntStandardHalf->getChar(c)) << "half font lacks " << int(c);
    }
    for (char c : std::string_view("0123456789,:+x/ ")) {
        EXPECT_TRUE(cFontManager::fntNumbers->getChar(c)) << c;
    }
    for (char16_t c : {u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2013', u'\u2014', u'\u00A9', u'\u00E9'}) {
        EXPECT_TRUE(cFontManager::fntStandard->getChar(c)) << int(c);
    }
}

// A line is as high as the font's size, so a text at a font's size fits the boxes the game makes for
// that size: a button's caption box (size + 4), a floating score of the text pool (120 x 35 at 32).
TEST(GameFonts, ALineAtTheSizeFitsTheBoxesMadeForIt) {
    loadSet(1024);
    struct Case {
        zelBitmapFont* font;
        const char* text;
        double w, h;
        int size;
    } cases[] = {
        {cFontManager::fntStandard.get(), "Play Timed", 300, 36, 32},
        {cFontManager::fntStandardHalf.get(), "Free Coins", 300, 36, 32},
        {cFontManager::fntStandard.get(), "Close", 200, 28, 24},
        {cFontManager::fntNumbers.get(), "+250", 120, 35, 32},
        {cFontManager::fntNumbers.get(), "12,345", 300, 44, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.font->lineHeight, c.font->size()) << c.font->name();
        platform::QuadBatch batch;
        c.font->fillQuadBatch(batch, c.w, c.h, c.text, c.size);
        EXPECT_EQ(c.font->lastFontSize, c.size) << c.font->name() << " \"" << c.text << "\" in " << c.h;
    }
}

// The layout pushes a glyph that reaches above the line's top down to it on a first line, out of step
// with its neighbours: no letter, digit or character of the game's texts may reach there.
TEST(GameFonts, NoGlyphOfTheTextsReachesAboveTheLine) {
    loadSet(1024);
    std::u16string chars = toUtf16(platform::embedded::text("lang/en.json"));
    chars += u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (zelBitmapFont* font :
         {cFontManager::fntStandard.get(), cFontManager::fntStandardHalf.get(), cFontManager::fntNumbers.get()}) {
        for (char16_t c : chars) {
            if (const zelBitmapChar* g = font->getChar(c); g && g->height > 0) {
                EXPECT_GE(g->yOffset, 0) << font->name() << " " << int(c);
            }
        }
    }
}

} // namespace
