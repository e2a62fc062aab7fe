/*
 * Turns a font description into glyph records and lays text out with them. parse fills the glyph
 * table; fillQuadBatch then runs pass at falling sizes until the text fits and turns the places it
 * left into aligned quads. pass works in font units and leaves its result in members (places_,
 * lines_, openLines_, penX_, penY_) that the next layout overwrites, so a font can serve only one
 * layout at a time.
 */
#include "framework/text/zelBitmapFont.h"

#include "framework/text/Utf16.h"
#include "framework/textures/zelTexture.h"
#include "platform/runtime/DebugLog.h"

#include <cmath>
#include <pugixml.hpp>
#include <stdexcept>

zelBitmapFont::zelBitmapFont(const std::shared_ptr<zelTexture>& texture, std::string_view fontXml) {
    if (!texture || !texture->textureData) {
        throw std::invalid_argument("zelBitmapFont needs a texture");
    }
    texture_ = texture->textureData;
    places_.reserve(MAX_PLACES);
    // Without XML, or with XML that cannot be read, the font keeps its default metrics and has no
    // glyphs until addChar supplies them.
    if (!fontXml.empty()) {
        parse(fontXml);
    }
}

void zelBitmapFont::parse(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        platform::debugLog("zelBitmapFont: unreadable font XML");
        return;
    }
    pugi::xml_node root = doc.document_element();
    // Metrics are in the units of a full-size texture; a font texture of another scale than the
    // atlases' is brought to theirs (for the game's atlas fonts the ratio is 1).
    const double r = texture_->scale() / zelTexture::atlasScale();
    pugi::xml_node info = root.child("info");
    pugi::xml_node common = root.child("common");
    name_ = info.attribute("face").as_string("unknown");
    size_ = info.attribute("size").as_double() / r;
    lineHeight = common.attribute("lineHeight").as_double() / r;
    baseline_ = common.attribute("base").as_double() / r;
    if (std::string_view(info.attribute("smooth").as_string("1")) == "0") {
        smoothing = "none";
    }
    if (size_ <= 0) {
        platform::debugLog("zelBitmapFont: warning: font " + name_ + " has no valid size");
        // size_ must end up positive because fillQuadBatch divides by it: -24 becomes 24, and a
        // missing size becomes 16.
        size_ = size_ == 0 ? 16 : -size_;
    }
    const double scale = texture_->scale();
    for (pugi::xml_node c : root.child("chars").children("char")) {
        zelBitmapChar g;
        g.charID = c.attribute("id").as_int();
        g.xOffset = c.attribute("xoffset").as_double() / r;
        g.yOffset = c.attribute("yoffset").as_double() / r;
        g.xAdvance = c.attribute("xadvance").as_double() / r;
        // Our textures have no frame, so the region is the rectangle itself, in the texture's units.
        platform::Rect region{c.attribute("x").as_double() / r, c.attribute("y").as_double() / r,
                              c.attribute("width").as_double() / r, c.attribute("height").as_double() / r};
        g.width = region.width;
        g.height = region.height;
        // A glyph without area keeps a null texture; it still takes a place and moves the pen, but
        // gets no quad.
        if (region.width > 0 && region.height > 0) {
            g.texture = platform::Texture::fromTexture(
                texture_, {region.x * scale, region.y * scale, region.width * scale, region.height * scale});
        }
        addChar(g.charID, std::move(g));
    }
    for (pugi::xml_node k : root.child("kernings").children("kerning")) {
        // Pairs are stored on the second glyph, so the chars must be read first; a pair whose
        // second glyph is absent is dropped.
        if (zelBitmapChar* second = getChar(k.attribute("second").as_int())) {
            second->kernings[k.attribute("first").as_int()] = k.attribute("amount").as_double() / r;
        }
    }
}

zelBitmapChar* zelBitmapFont::getChar(int code) {
    auto it = chars_.find(code);
    return it == chars_.end() ? nullptr : &it->second;
}

void zelBitmapFont::addChar(int code, zelBitmapChar glyph) {
    chars_[code] = std::move(glyph);
}

void zelBitmapFont::dispose() {
    if (texture_) {
        texture_->dispose();
    }
}

void zelBitmapFont::logMissing(int code) {
    // insert reports true only for a new code, so repeated passes over a text log it once.
    if (missingLogged_.insert(code).second) {
        platform::debugLog("zelBitmapFont: " + name_ + " has no character " + std::to_string(code));
    }
}

bool zelBitmapFont::pass(const std::u16string& text, double F, double W, double H, bool useKerning) {
    places_.clear();
    openLines_ = 0;
    poolFull_ = false;
    penX_ = 0;
    penY_ = 0;
    auto newLine = [this] {
        // Line vectors are kept between layouts for their memory; only the first openLines_ belong
        // to the current one, the rest may hold old indices.
        if (openLines_ == lines_.size()) {
            lines_.emplace_back();
        }
        lines_[openLines_++].clear();
    };
    if (lineHeight > H) {
        return false; // not even one line fits
    }
    const double K = kerning;
    const long n = static_cast<long>(text.size());
    long b = -1;
    int p = -1;
    newLine();
    for (long i = 0; i < n; ++i) {
        std::vector<std::size_t>& line = lines_[openLines_ - 1];
        const int c = text[static_cast<size_t>(i)];
        bool lineEnds = false;
        // Each of the two codes ends a line, so CR LF leaves an empty line between.
        if (c == 10 || c == 13) {
            lineEnds = true;
        } else {
            const zelBitmapChar* g = getChar(c);
            if (!g) {
                logMissing(c);
                if (c == 32) {
                    penX_ += K + F / 1.25;
                    b = i;
                }
                if (i == n - 1) {
                    return true;
                }
                continue;
            }
            if (c == 32 || c == 9) {
                b = i;
            }
            if (useKerning) {
                penX_ += g->getKerning(p);
            }
            if (places_.size() == MAX_PLACES) {
                // The first part is drawn; a label never throws out of a frame.
                poolFull_ = true;
                return true;
            }
            Place place{g, penX_ + g->xOffset, penY_ + g->yOffset};
            // Keeps a glyph inside the left edge and shifts the pen equally: at pen 0 an xOffset
            // of -2 gives place 0 and pen 2, before the advance.
            if (place.x < 0) {
                place.x = 0;
                penX_ -= g->xOffset;
            }
            if (place.y < 0) {
                place.y = 0;
            }
            places_.push_back(place);
            line.push_back(places_.size() - 1);
            penX_ += g->xAdvance + K;
            p = c;
            // On overflow the layout goes back to the last blank, b. With "ab cd" overflowing at
            // d, i is 4, b is 2 and r is 2: d is popped here, i returns to 2, and the b == i step
            // below pops c. The next line then starts at c. Popped places stay in places_ and
            // count towards MAX_PLACES.
            if (place.x + g->width > W) {
                const long r = b >= 0 ? i - b : 0;
                for (long k = 0; k < r - 1 && !line.empty(); ++k) {
                    line.pop_back();
                }
                if (line.empty()) {
                    return false;
                }
                i -= r;
                lineEnds = true;
            }
        }
        // Tested after i may have gone back, so a last word that overflows still moves to a new
        // line; a final line feed opens none.
        if (i == n - 1) {
            return true;
        }
        if (lineEnds) {
            penY_ += lineHeight;
            if (b == i && !line.empty()) {
                line.pop_back();
            }
            // With a line height of 20 and H of 50, lines at 0 and 20 fit; a third would need 60.
            if (penY_ + lineHeight > H) {
                return false; // the next line does not fit
            }
            penX_ = 0;
            b = -1;
            p = -1;
            newLine();
        }
    }
    return true;
}

double zelBitmapFont::fillQuadBatch(platform::QuadBatch& batch, double width, double height, std::string_view text,
                                    double fontSize, std::uint32_t color, std::string_view hAlign,
                                    std::string_view vAlign, bool autoScale, bool useKerning) {
    lastPasses = 0;
    lastFontSize = 0;
    if (text.empty()) {
        return 0;
    }
    // A box without room draws nothing: no size could ever fit it.
    if (!(width > 0) || !(height > 0)) {
        return 0;
    }
    const std::u16string units = toUtf16(text);
    // A negative size is a multiple of the font's own: with size_ 24, -1 gives 24 and -0.5 gives
    // 12.
    double F = fontSize < 0 ? -fontSize * size_ : fontSize;
    F = std::max(F, 1.0);
    double s = 0, W = 0, H = 0;
    for (;;) {
        ++lastPasses;
        // The box is scaled instead of the glyphs: at F 12 and size_ 24, s is 0.5 and a width of
        // 200 becomes 400 font units.
        s = F / size_;
        W = width / s;
        H = height / s;
        if (pass(units, F, W, H, useKerning)) {
            break;
        }
        // Shrinking stops at size 1: what fits there is drawn.
        if (!autoScale || F - 1 < 1) {
            break;
        }
        F -= 1;
    }
    lastFontSize = F;
    if (poolFull_) {
        platform::debugLog("Bitmap Font text is limited to 8192 characters.");
    }
    // penY_ is the top of the last line, so T is the block's height. An alignment other than
    // "bottom" or "center" leaves the text at the top.
    const double T = penY_ + lineHeight;
    double vOffset = 0;
    if (vAlign == "bottom") {
        vOffset = std::trunc(H - T);
    } else if (vAlign == "center") {
        vOffset = std::trunc((H - T) / 2);
    }
    const bool smooth = smoothing != "none";
    color &= 0xFFFFFF;
    for (std::size_t l = 0; l < openLines_; ++l) {
        const std::vector<std::size_t>& line = lines_[l];
        if (line.empty()) {
            continue;
        }
        // The line's width ends at its last glyph's edge, so the letter spacing after it does not
        // shift the alignment.
        const Place& last = places_[line.back()];
        const double right = last.x + last.glyph->width;
        double hOffset = 0;
        if (hAlign == "right") {
            hOffset = std::trunc(W - right);
        } else if (hAlign == "center") {
            hOffset = std::trunc((W - right) / 2);
        }
        for (std::size_t idx : line) {
            const Place& pl = places_[idx];
            if (!pl.glyph->texture || pl.glyph->width <= 0 || pl.glyph->height <= 0) {
                continue;
            }
            const double x = s * (pl.x + hOffset), y = s * (pl.y + vOffset);
            const double w = pl.glyph->width * s, h = pl.glyph->height * s;
            platform::QuadBatch::Item item;
            item.texture = pl.glyph->texture;
            item.corners[0] = {x, y};
            item.corners[1] = {x + w, y};
            item.corners[2] = {x, y + h};
            item.corners[3] = {x + w, y + h};
            item.color = color;
            item.smooth = smooth;
            batch.addItem(item);
        }
    }
    // The pen restarts with each line, so for wrapped text this is the advance of the last line,
    // in stage units.
    return penX_ * s;
}
