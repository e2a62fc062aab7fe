/*
 * Draws a font's characters into one PNG sheet and writes an XML file that says where each lies
 * and how to set it on a line. bakeFont leads: renderGlyph copies FreeType's bitmap into a Glyph
 * and adds outline and shadow, pack gives the glyphs their places, and baselineOf fixes the
 * baseline. The order matters, since packing needs the final sizes and the vertical offsets need
 * the baseline. A face has one glyph slot that each load overwrites, so whatever is needed later
 * is copied into Glyph.
 */
#include "tools/fonts/FontBaker.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <map>
#include <pugixml.hpp>
#include <vector>

namespace {

// A blank such as the space keeps zero sizes and empty vectors, so it takes no place in the sheet
// but still gets an XML entry with its advance.
struct Glyph {
    std::uint32_t code = 0;
    FT_UInt index = 0;
    int width = 0, height = 0;    // picture size (0 for blanks)
    int xoffset = 0, yoffset = 0; // from the pen, top of the line
    int top = 0;                  // top of the picture above the baseline
    int xadvance = 0;
    int x = 0, y = 0;         // place in the sheet
    std::vector<float> alpha; // glyph coverage, width * height
    std::vector<float> dark;  // outline and shadow coverage, width * height
};

constexpr int kGap = 4; // between glyphs of the sheet, so that scaled sheets never bleed

// Outline: the glyph's coverage spread over a disc with a soft edge.
std::vector<float> spread(const std::vector<float>& a, int w, int h, int radius) {
    std::vector<float> out(a.size(), 0.0f);
    // Coverage counts in full up to radius and fades to nothing at radius + 1. For radius 2, a
    // pixel 2 away gives all of it, one at offset (2, 1), 2.24 away, gives 0.76, and one 3 away
    // gives none.
    const float r = static_cast<float>(radius) + 0.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
                for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                        continue;
                    }
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    float fall = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
                    // The strongest neighbour wins instead of a sum, so the result stays within 0
                    // to 1. The glyph's own pixels, at distance 0, are part of it.
                    best = std::max(best, a[static_cast<size_t>(sy * w + sx)] * fall);
                }
            }
            out[static_cast<size_t>(y * w + x)] = best;
        }
    }
    return out;
}

bool renderGlyph(FT_Face face, const FontSpec& spec, Glyph& g) {
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    // FreeType gives the advance in 64ths of a pixel: 704 becomes 11.
    g.xadvance = static_cast<int>(std::lround(static_cast<double>(slot->advance.x) / 64.0));
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0) {
        return true; // a blank: advance only
    }
    // Padding goes on all four sides, the shadow's room only right and below. With outline 2 and
    // shadow 3, a bitmap 10 wide becomes 10 + 6 + 3 = 19.
    const int pad = spec.outline + 1;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    g.width = bw + 2 * pad + spec.shadow;
    g.height = bh + 2 * pad + spec.shadow;
    // Moving the picture's corner out by the padding leaves the letter itself where the font puts
    // it against the pen and the baseline.
    g.xoffset = slot->bitmap_left - pad;
    g.top = slot->bitmap_top + pad;
    g.alpha.assign(static_cast<size_t>(g.width * g.height), 0.0f);
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) {
            float v = bm.buffer[y * bm.pitch + x] / 255.0f;
            g.alpha[static_cast<size_t>((y + pad) * g.width + x + pad)] = v;
        }
    }
    std::vector<float> ring = spread(g.alpha, g.width, g.height, spec.outline);
    g.dark.assign(g.alpha.size(), 0.0f);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            float d = ring[static_cast<size_t>(y * g.width + x)] * 0.85f;
            int sx = x - spec.shadow, sy = y - spec.shadow;
            if (spec.shadow > 0 && sx >= 0 && sy >= 0) {
                // The shadow is the outline's shape moved right and down, and weaker. The larger
                // value is kept, so it shows only where the outline is fainter, and dark never
                // exceeds 0.85.
                d = std::max(d, ring[static_cast<size_t>(sy * g.width + sx)] * 0.55f);
            }
            g.dark[static_cast<size_t>(y * g.width + x)] = d;
        }
    }
    return true;
}

// Shelves, tallest glyphs first; answers the sheet height (a multiple of 64).
int pack(std::vector<Glyph*>& order, int sheetWidth) {
    // Only the pointers are sorted, so the XML keeps the order of spec.codes. The code settles
    // equal heights.
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
        return a->height != b->height ? a->height > b->height : a->code < b->code;
    });
    int x = kGap, y = kGap, shelf = 0;
    for (Glyph* g : order) {
        if (g->width == 0) {
            continue;
        }
        if (x + g->width + kGap > sheetWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + kGap;
        shelf = std::max(shelf, g->height);
    }
    int used = y + shelf + kGap;
    // Rounds up: 100 gives 163 / 64 * 64 = 128, and 128 stays 128.
    return (used + 63) / 64 * 64;
}

bool writeSheet(const std::vector<Glyph>& glyphs, int w, int h, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::fill(data, data + static_cast<size_t>(stride * h), static_cast<unsigned char>(0));
    // The outline is a warm near-black so that tinted captions keep a readable edge on sandstone.
    const float dr = 28.0f, dg = 16.0f, db = 6.0f;
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>((g.y + y) * stride));
            for (int x = 0; x < g.width; ++x) {
                size_t i = static_cast<size_t>(y * g.width + x);
                // A white glyph lies over the dark layer, which shows only through what the glyph
                // leaves uncovered. ARGB32 holds colours already multiplied by alpha: for a = 0.5
                // and dark = 0.85, d is 0.425, alpha is 236 and red is 127.5 + 28 * 0.425, rounded
                // to 139.
                float a = g.alpha[i], d = g.dark[i] * (1.0f - a);
                float A = a + d;
                auto c = [&](float dc) {
                    return static_cast<std::uint32_t>(std::lround(std::min(255.0f, 255.0f * a + dc * d)));
                };
                std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(std::min(1.0f, A) * 255.0f));
                row[g.x + x] = alpha << 24 | c(dr) << 16 | c(dg) << 8 | c(db);
            }
        }
    }
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// A line is as high as the font's size, the way bitmap fonts are measured: a size-32 caption then fits
// the 36-unit box of a button, and the layout's line height is the font's size at every scale. The
// baseline centres the capitals in that line, and is lowered where a glyph of the game's texts would
// otherwise reach above the line's top (the layout would push such a glyph down on a first line).
int baselineOf(FT_Face face, const FontSpec& spec, const std::vector<Glyph>& glyphs) {
    int capTop = spec.pixelSize * 3 / 4;
    if (FT_Load_Char(face, 'H', FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        capTop = face->glyph->bitmap_top;
    }
    // Size 32 with capitals 22 high gives 27, which leaves 5 above the capitals and 5 below the
    // baseline.
    int base = static_cast<int>(std::lround((spec.pixelSize + capTop) / 2.0));
    for (const Glyph& g : glyphs) {
        // Characters outside spec.inside do not move the baseline; one that reaches above the line
        // gets a negative yoffset.
        if (g.width > 0 && spec.inside.count(g.code) != 0) {
            base = std::max(base, g.top);
        }
    }
    return base;
}

} // namespace

bool bakeFont(const FontSpec& spec, const std::string& outDir) {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, spec.ttf.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "fonts: cannot open %s\n", spec.ttf.c_str());
        if (lib) {
            FT_Done_FreeType(lib);
        }
        return false;
    }
    // The size must be set before any glyph is loaded; a width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.pixelSize));
    std::vector<Glyph> glyphs;
    for (std::uint32_t code : spec.codes) {
        Glyph g;
        g.code = code;
        g.index = FT_Get_Char_Index(face, code);
        if (g.index == 0 || !renderGlyph(face, spec, g)) {
            continue; // the font lacks it; the layout logs such characters at run time
        }
        glyphs.push_back(std::move(g));
    }
    std::vector<Glyph*> order;
    // Pointers are taken once glyphs is complete, since a push_back may move its elements. The
    // vector must not grow or be reordered while they are in use.
    for (Glyph& g : glyphs) {
        order.push_back(&g);
    }
    const int sheetHeight = pack(order, spec.sheetWidth);
    const int lineHeight = spec.pixelSize;
    const int base = baselineOf(face, spec, glyphs);
    for (Glyph& g : glyphs) {
        g.yoffset = base - g.top;
    }

    pugi::xml_document doc;
    pugi::xml_node font = doc.append_child("font");
    pugi::xml_node info = font.append_child("info");
    info.append_attribute("face") = spec.name.c_str();
    info.append_attribute("size") = spec.pixelSize;
    info.append_attribute("bold") = 1;
    info.append_attribute("smooth") = 1;
    pugi::xml_node common = font.append_child("common");
    common.append_attribute("lineHeight") = lineHeight;
    common.append_attribute("base") = base;
    common.append_attribute("scaleW") = spec.sheetWidth;
    common.append_attribute("scaleH") = sheetHeight;
    common.append_attribute("pages") = 1;
    pugi::xml_node page = font.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    page.append_attribute("file") = (spec.name + ".png").c_str();
    pugi::xml_node chars = font.append_child("chars");
    chars.append_attribute("count") = static_cast<unsigned>(glyphs.size());
    for (const Glyph& g : glyphs) {
        pugi::xml_node c = chars.append_child("char");
        c.append_attribute("id") = g.code;
        c.append_attribute("x") = g.x;
        c.append_attribute("y") = g.y;
        c.append_attribute("width") = g.width;
        c.append_attribute("height") = g.height;
        c.append_attribute("xoffset") = g.xoffset;
        c.append_attribute("yoffset") = g.yoffset;
        c.append_attribute("xadvance") = g.xadvance;
        c.append_attribute("page") = 0;
        c.append_attribute("chnl") = 15;
    }
    pugi::xml_node kernings = font.append_child("kernings");
    unsigned pairs = 0;
    if (FT_HAS_KERNING(face)) {
        // Order matters in a pair, so each is looked up both ways, and the work grows with the
        // square of the glyph count.
        for (const Glyph& first : glyphs) {
            for (const Glyph& second : glyphs) {
                FT_Vector k{};
                if (FT_Get_Kerning(face, first.index, second.index, FT_KERNING_UNFITTED, &k) != 0) {
                    continue;
                }
                // Unfitted kerning comes in 64ths of a pixel, not rounded to the grid. -40 rounds
                // to -1 pixel; -20 rounds to 0 and is left out.
                long amount = std::lround(static_cast<double>(k.x) / 64.0);
                if (amount == 0) {
                    continue;
                }
                pugi::xml_node kn = kernings.append_child("kerning");
                kn.append_attribute("first") = first.code;
                kn.append_attribute("second") = second.code;
                kn.append_attribute("amount") = amount;
                ++pairs;
            }
        }
    }
    kernings.prepend_attribute("count") = pairs;
    // No later step uses the face: the sheet is drawn from the coverage copied into the glyphs.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    const std::string png = outDir + "/" + spec.name + ".png";
    const std::string xml = outDir + "/" + spec.name + ".xml";
    // The sheet goes first, so if it cannot be written no XML is saved; an XML failure leaves the
    // new sheet in place.
    if (!writeSheet(glyphs, spec.sheetWidth, sheetHeight, png)) {
        std::fprintf(stderr, "fonts: cannot write %s\n", png.c_str());
        return false;
    }
    if (!doc.save_file(xml.c_str(), "  ")) {
        std::fprintf(stderr, "fonts: cannot write %s\n", xml.c_str());
        return false;
    }
    return true;
}
