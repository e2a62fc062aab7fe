/*
 * Decodes UTF-8 one sequence at a time, judged by the lead byte's high bits, and appends one or
 * two 16-bit units for each.
 */
#include "framework/text/Utf16.h"

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        // Checks the bound before reading, so a sequence cut off by the end fails here and its
        // lead byte alone becomes U+FFFD.
        auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
        auto bits = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0 && cont(1)) {
            cp = static_cast<char32_t>(b & 0x1F) << 6 | bits(1);
            len = 2;
        } else if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            cp = static_cast<char32_t>(b & 0x0F) << 12 | bits(1) << 6 | bits(2);
            len = 3;
        } else if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            cp = static_cast<char32_t>(b & 0x07) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3);
            len = 4;
        }
        // A surrogate pair carries 20 bits: U+1F600 less 0x10000 is 0xF600, which splits into
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
        }
        i += len;
    }
    return out;
}
