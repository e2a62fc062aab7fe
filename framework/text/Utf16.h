#pragma once
// UTF-8 to UTF-16 code units: the text layout counts and looks glyphs up by 16-bit units, so a character
// beyond the basic plane becomes two units (which no font of the game holds). Bad bytes become U+FFFD.
#include <string>
#include <string_view>

std::u16string toUtf16(std::string_view utf8);
