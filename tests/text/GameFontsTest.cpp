// The game's three fonts from the embedded art: every set gives the same metrics (the font XML is in
// full-size units) and the characters of the English texts are all there.
#include "common/cFontManager.h"
#include "framework/display/zelS3DInit.h"
#include "text/Utf16.h"
#include "text/zelQuadBatch.h"
#include "textures/cAtlas.h"
#include "textures/zelTexture.h"

#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>

namespace {

void loadSet(int screenWidth)
{
    cAtlas::hasContext = [] { return true; };
    zelTexture::resetForTests();
    cAtlas::currentStep = 0;
    cAtlas::initLoader(screenWidth);
    zelS3DInit::atlasScale = cAtlas::setScale(); // what the stage fit chooses from the same width
    while (!cAtlas::initNext()) {
    }
    cFontManager::init();
}

TEST(GameFonts, EverySetLaysTextOutAlike)
{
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

TEST(GameFonts, TheEnglishTextsAndTheNumbersHaveTheirGlyphs)
{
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

} // namespace
