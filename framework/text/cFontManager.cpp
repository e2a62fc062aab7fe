/*
 * Owns three fonts in static pointers and picks one by a label's identifier. The getters hand out
 * raw pointers: null before init, and dangling if init runs again, since that replaces the fonts.
 */
#include "framework/text/cFontManager.h"

#include "framework/textures/zelTexture.h"
#include "platform/embed/Embedded.h"

std::unique_ptr<zelBitmapFont> cFontManager::fntNumbers;
std::unique_ptr<zelBitmapFont> cFontManager::fntStandard;
std::unique_ptr<zelBitmapFont> cFontManager::fntStandardHalf;

namespace {
std::unique_ptr<zelBitmapFont> makeFont(const char* picture, const char* xml, double letterSpacing) {
    auto font =
        std::make_unique<zelBitmapFont>(zelTexture::fromLinkageOrPlaceholder(picture), platform::embedded::text(xml));
    font->kerning = letterSpacing;
    return font;
}
} // namespace

void cFontManager::init() {
    fntNumbers = makeFont("numberFont.png", "fonts/numberFont.xml", 0);
    fntStandard = makeFont("standardFont.png", "fonts/standardFont.xml", 1);
    fntStandardHalf = makeFont("standardFontHalf.png", "fonts/standardFontHalf.xml", 1);
}

zelBitmapFont* cFontManager::getStandardFont() {
    return fntStandard.get();
}

zelBitmapFont* cFontManager::getFontFor(std::string_view id) {
    // The only substring test, and it comes first: "LevelName3" gets the half-size font, while
    // lower-case "level" does not match here and falls through to the numbers font.
    if (id.find("LevelName") != std::string_view::npos) {
        return fntStandardHalf.get();
    }
    if (id == "coins" || id == "diamonds" || id == "score" || id == "level" || id == "time") {
        return fntNumbers.get();
    }
    if (id == "helpText") {
        return fntStandardHalf.get();
    }
    return fntStandard.get();
}
