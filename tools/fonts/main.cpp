// zendral_fonts --ttf FONT.ttf --out DIR [--texts FILE ...]
// Bakes the game's three bitmap fonts. Every character that the given text files hold (UTF-8, and the
// \uXXXX escapes of JSON) joins the standard fonts, so the English texts never miss a glyph.
#include "tools/fonts/FontBaker.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void addRange(std::set<std::uint32_t>& s, std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t c = from; c <= to; ++c) {
        s.insert(c);
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Code points of a UTF-8 text (BMP only: the layout counts 16-bit units), with JSON's \uXXXX escapes.
void scanText(const std::string& t, std::set<std::uint32_t>& out) {
    for (size_t i = 0; i < t.size();) {
        auto b = static_cast<unsigned char>(t[i]);
        std::uint32_t cp = 0;
        size_t len = 1;
        if (b == '\\' && i + 5 < t.size() && t[i + 1] == 'u') {
            int v = 0;
            bool ok = true;
            for (size_t k = 2; k < 6; ++k) {
                int h = hexValue(t[i + k]);
                ok = ok && h >= 0;
                v = v * 16 + h;
            }
            if (ok) {
                cp = static_cast<std::uint32_t>(v);
                len = 6;
            }
        } else if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < t.size()) {
            cp = (b & 0x1Fu) << 6 | (static_cast<unsigned char>(t[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < t.size()) {
            cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(t[i + 1]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(t[i + 2]) & 0x3Fu);
            len = 3;
        } else {
            len = (b & 0xF8) == 0xF0 ? 4 : 1;
        }
        if (cp >= 32 && cp != 127 && cp < 0xD800) {
            out.insert(cp);
        }
        i += len;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string ttf, out;
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ttf") == 0 && i + 1 < argc) {
            ttf = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--texts") == 0) {
            while (i + 1 < argc && argv[i + 1][0] != '-') {
                texts.emplace_back(argv[++i]);
            }
        } else {
            std::fprintf(stderr, "usage: zendral_fonts --ttf FONT.ttf --out DIR [--texts FILE ...]\n");
            return 2;
        }
    }
    if (ttf.empty() || out.empty()) {
        std::fprintf(stderr, "usage: zendral_fonts --ttf FONT.ttf --out DIR [--texts FILE ...]\n");
        return 2;
    }

    std::set<std::uint32_t> text;
    addRange(text, 32, 126);
    addRange(text, 160, 255);                                   // Latin-1 letters and signs
    for (std::uint32_t c : {0x2018u, 0x2019u, 0x201Cu, 0x201Du, // typographic quotes
                            0x2013u, 0x2014u, 0x2026u, 0x2022u, // dashes, ellipsis, bullet
                            0x20ACu, 0x2122u, 0x0152u, 0x0153u, 0x2039u, 0x203Au}) {
        text.insert(c);
    }
    // The letters, the digits and every character of the game's texts stand fully inside a line.
    std::set<std::uint32_t> inside;
    addRange(inside, '0', '9');
    addRange(inside, 'A', 'Z');
    addRange(inside, 'a', 'z');
    for (const std::string& f : texts) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        scanText(ss.str(), inside);
    }
    text.insert(inside.begin(), inside.end());

    std::set<std::uint32_t> numbers;
    addRange(numbers, 32, 126); // digits , : + x / first of all, and the rest for odd level names

    // The half font draws the dialogs' button captions (up to 39) and the small scene texts: baked at 28 they
    // are never blown up past 1.4 times, and 384 wide its sheet still leaves room on the fonts' page.
    const FontSpec fonts[] = {
        {"numberFont", ttf, 40, 3, 2, 512, numbers, inside},
        {"standardFont", ttf, 32, 2, 2, 512, text, inside},
        {"standardFontHalf", ttf, 28, 2, 2, 384, text, inside},
    };
    for (const FontSpec& f : fonts) {
        if (!bakeFont(f, out)) {
            return 1;
        }
    }
    return 0;
}
