#pragma once
// The game's three bitmap fonts and which one a label of a given identifier uses.
#include "framework/text/zelBitmapFont.h"

#include <memory>
#include <string_view>

class cFontManager {
public:
    // Builds the fonts from their atlas pictures and XMLs (after the atlases are loaded).
    static void init();
    static zelBitmapFont* getStandardFont();
    // "…LevelName…" and "helpText": the half-size font; "coins", "diamonds", "score", "level", "time":
    // the numbers font; anything else: the standard font. Exact, case-sensitive comparisons.
    static zelBitmapFont* getFontFor(std::string_view identifier);

    static std::unique_ptr<zelBitmapFont> fntNumbers;
    static std::unique_ptr<zelBitmapFont> fntStandard;
    static std::unique_ptr<zelBitmapFont> fntStandardHalf;
};
