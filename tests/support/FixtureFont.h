#pragma once
// A small hand-made font whose layouts can be worked out by hand: size 20, line height 20, no space
// glyph (a blank advances by the letter spacing + F / 1.25), "A" and "B" 10 wide, kerning A-B -2.
#include "framework/text/zelBitmapFont.h"
#include "framework/textures/zelTexture.h"

#include "platform/display/Bitmap.h"

#include <memory>
#include <vector>

inline std::unique_ptr<zelBitmapFont> makeFixtureFont(double letterSpacing = 0) {
    static const char* xml = R"(<font>
  <info face="fixture" size="20" smooth="1"/>
  <common lineHeight="20" base="16"/>
  <chars>
    <char id="65" x="0" y="0" width="10" height="16" xoffset="0" yoffset="2" xadvance="10"/>
    <char id="66" x="10" y="0" width="10" height="16" xoffset="0" yoffset="2" xadvance="10"/>
    <char id="67" x="20" y="0" width="8" height="16" xoffset="0" yoffset="2" xadvance="8"/>
  </chars>
  <kernings><kerning first="65" second="66" amount="-2"/><kerning first="65" second="90" amount="-5"/></kernings>
</font>)";
    auto texture = zelTexture::fromBitmapData(platform::Bitmap(32, 16, 0xffffffff));
    auto font = std::make_unique<zelBitmapFont>(texture, xml);
    font->kerning = letterSpacing;
    return font;
}

struct LaidGlyph {
    double x, y, w;
};

inline std::vector<LaidGlyph> glyphsOf(const platform::QuadBatch& batch) {
    std::vector<LaidGlyph> out;
    for (const auto& item : batch.items()) {
        out.push_back({item.corners[0].x, item.corners[0].y, item.corners[1].x - item.corners[0].x});
    }
    return out;
}
