#pragma once
// Bakes one bitmap font: white glyphs with a soft dark outline and a drop shadow, shelf-packed into a
// sheet whose sides are multiples of 64 (so that the three texture scales cut it on whole pixels), and
// the bitmap-font XML in full-size units, with a line as high as the size.
#include <cstdint>
#include <set>
#include <string>

struct FontSpec {
    std::string name;     // picture and file name, e.g. "standardFont"
    std::string ttf;      // the TrueType file
    int pixelSize = 32;   // native size of the font
    int outline = 2;      // radius of the dark outline in pixels
    int shadow = 2;       // offset of the drop shadow (right and down) in pixels
    int sheetWidth = 512; // width of the glyph sheet
    std::set<std::uint32_t> codes;
    std::set<std::uint32_t> inside; // characters whose pictures must stay below the line's top
};

// Writes DIR/NAME.png and DIR/NAME.xml; answers false with a message on standard error when it fails.
bool bakeFont(const FontSpec& spec, const std::string& outDir);
