#pragma once
// The size a text ends at in a box: the layout shrinks it point by point until it fits.
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"

#include <string>

inline double fittedSize(zelBitmapFont* font, const std::string& text, double w, double h, int size) {
    zelQuadBatch scratch;
    font->fillQuadBatch(scratch, w, h, text, size);
    return font->lastFontSize;
}
