#pragma once
// A bitmap font: glyph pictures cut from one texture and described by a font XML (glyph and kerning
// records). It lays a text out into a box: wraps at blanks, shrinks point by point until the text fits,
// aligns each line and the block, adds a fixed letter spacing and the kerning pairs, and adds one quad
// per glyph to a quad batch.
#include "platform/display/QuadBatch.h"
#include "platform/display/Texture.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class zelTexture;

// One glyph of a font: its picture, where it sits relative to the pen and how far the pen moves on.
struct zelBitmapChar {
    int charID = 0;
    platform::TexturePtr texture;
    double xOffset = 0, yOffset = 0, xAdvance = 0;
    double width = 0, height = 0;
    // Extra advance after the character of that code, when it stands before this one.
    std::unordered_map<int, double> kernings;

    double getKerning(int previous) const {
        auto it = kernings.find(previous);
        return it == kernings.end() ? 0 : it->second;
    }
};

class zelBitmapFont {
public:
    static constexpr int NATIVE_SIZE = -1;
    static constexpr const char* MINI = "mini";
    // Places one layout may take; a longer text is cut there (and logged) rather than failing.
    static constexpr std::size_t MAX_PLACES = 8192;

    explicit zelBitmapFont(const std::shared_ptr<zelTexture>& texture = nullptr, std::string_view fontXml = {});

    // Lays the text out in a width x height box (stage units, top-left at the batch's origin) and adds
    // the glyph quads to the batch, without clearing it first. Answers the width of the laid-out text.
    double fillQuadBatch(platform::QuadBatch& batch, double width, double height, std::string_view text,
                         double fontSize = -1, std::uint32_t color = 0xFFFFFF, std::string_view hAlign = "center",
                         std::string_view vAlign = "center", bool autoScale = true, bool kerning = true);

    zelBitmapChar* getChar(int code);
    void addChar(int code, zelBitmapChar glyph);
    void dispose();

    const std::string& name() const { return name_; }
    double size() const { return size_; }
    double baseline() const { return baseline_; }
    double lineHeight = 14;
    std::string smoothing = "bilinear";
    // Letter spacing added after every glyph, in font units.
    double kerning = 0;

    // What the last fillQuadBatch did: its passes and the size it ended at (tests and benchmarks).
    int lastPasses = 0;
    double lastFontSize = 0;

private:
    struct Place {
        const zelBitmapChar* glyph = nullptr;
        double x = 0, y = 0;
    };
    void parse(std::string_view xml);
    // One attempt at size F; answers true when the text fitted.
    bool pass(const std::u16string& text, double fontSize, double boxW, double boxH, bool useKerning);
    void logMissing(int code);

    platform::TexturePtr texture_;
    std::unordered_map<int, zelBitmapChar> chars_;
    std::string name_ = "unknown";
    double size_ = 14;
    double baseline_ = 14;

    // Reused by every layout: nothing is allocated per glyph once they have grown.
    std::vector<Place> places_;
    std::vector<std::vector<std::size_t>> lines_;
    std::size_t openLines_ = 0;
    double penX_ = 0, penY_ = 0;
    bool poolFull_ = false;
    std::set<int> missingLogged_;
};
