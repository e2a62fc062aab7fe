// zendral_atlas --list PICTURES.txt --out DIR [--dir FOLDER ...]
// Renders every listed picture at the texture scales 1, 0.78125 and 0.46875 and packs the pictures of
// each page into "Zendral<page>_<set>.png" with its atlas XML "Zendral<page>_<set>.xml" (named
// rectangles in page pixels). Every picture keeps a transparent pixel on each side inside the page, so
// that linear filtering smooths rotated edges and neighbours never bleed into each other; a picture marked
// EDGES=repeat has its edge pixels repeated into that margin instead, for joins without a seam.
// A page whose pictures do not fit is an error that names them, and one that holds a group of pictures
// marked to share a page says so: the group must stay together. The output bytes depend only on the
// inputs (and the installed fonts that SVG text uses).
#include "tools/atlas/Packer.h"
#include "tools/atlas/PictureList.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

namespace {

constexpr int kPages = 5;
constexpr int kPageSize = 1024; // largest page side, every set
constexpr int kMargin = 1;

struct Set {
    const char* postfix;
    double scale;
};
constexpr Set kSets[] = {{"_4", 1.0}, {"_3", 0.78125}, {"_2", 0.46875}};

int scaled(double logical, double scale) {
    // The game measures a picture as its pixels over the scale with the fraction cut, and a picture must
    // measure alike in every set. The fewest whole pixels that cover the picture give exactly its
    // full-size measure whenever any pixel count can; where none can (the interval is narrower than a
    // pixel), the nearest pixel keeps the drawn size closest.
    const int fullSize = std::max(1, static_cast<int>(std::lround(logical)));
    if (scale == 1.0) {
        return fullSize;
    }
    const int covering = static_cast<int>(std::ceil(fullSize * scale - 1e-9));
    if (static_cast<int>(covering / scale + 1e-9) == fullSize) {
        return covering;
    }
    return std::max(1, static_cast<int>(std::lround(logical * scale)));
}

cairo_surface_t* renderSvg(const Picture& p, double scale, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(p.svg.data()), p.svg.size(), &err);
    if (!h) {
        error = err ? err->message : "unreadable SVG";
        if (err) {
            g_error_free(err);
        }
        return nullptr;
    }
    gdouble w = 0, hgt = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w <= 0 || hgt <= 0) {
        error = "the SVG needs a width and a height";
        g_object_unref(h);
        return nullptr;
    }
    int pw = scaled(w, scale), ph = scaled(hgt, scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(s);
    // The picture is stretched to fill its whole pixels: no edge column is left part covered, so tiles
    // laid side by side at their measure overlap by the fraction instead of showing a faint seam.
    cairo_scale(cr, pw / (w * scale), ph / (hgt * scale));
    RsvgRectangle vp{0, 0, w * scale, hgt * scale};
    bool ok = rsvg_handle_render_document(h, cr, &vp, &err);
    cairo_destroy(cr);
    g_object_unref(h);
    if (!ok) {
        error = err ? err->message : "cannot render";
        if (err) {
            g_error_free(err);
        }
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

cairo_surface_t* renderPng(const Picture& p, double scale, std::string& error) {
    cairo_surface_t* src = cairo_image_surface_create_from_png(p.source.c_str());
    if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) {
        error = "unreadable PNG";
        cairo_surface_destroy(src);
        return nullptr;
    }
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scaled(w, scale), scaled(h, scale));
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(src);
    return s;
}

struct Rendered {
    const Picture* picture = nullptr;
    cairo_surface_t* surface = nullptr;
    PackItem item;
};

bool buildSet(const std::vector<Picture>& pictures, const std::vector<ShareGroup>& groups,
              const std::vector<int>& pageOfGroup, const Set& set, const std::string& outDir) {
    std::vector<Rendered> all(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        std::string error;
        all[i].picture = &p;
        all[i].surface = p.png ? renderPng(p, set.scale, error) : renderSvg(p, set.scale, error);
        if (!all[i].surface) {
            std::fprintf(stderr, "atlas: %s (%s, line %d): %s\n", p.name.c_str(), p.source.c_str(), p.line,
                         error.c_str());
            return false;
        }
        all[i].item.name = p.name;
        all[i].item.width = cairo_image_surface_get_width(all[i].surface) + 2 * kMargin;
        all[i].item.height = cairo_image_surface_get_height(all[i].surface) + 2 * kMargin;
    }
    bool ok = true;
    for (int page = 0; page < kPages && ok; ++page) {
        std::vector<PackItem*> items;
        for (Rendered& r : all) {
            if (r.picture->page == page) {
                items.push_back(&r.item);
            }
        }
        int used = packSkyline(items, kPageSize, kPageSize);
        std::string overflow;
        long area = 0;
        for (PackItem* it : items) {
            if (it->x < 0) {
                overflow += " " + it->name;
            }
            area += static_cast<long>(it->width) * it->height;
        }
        const std::string base = "Zendral" + std::to_string(page) + set.postfix;
        if (!overflow.empty()) {
            std::fprintf(stderr, "atlas: page %s is full (%dx%d); these pictures do not fit:%s\n", base.c_str(),
                         kPageSize, kPageSize, overflow.c_str());
            for (std::size_t g = 0; g < groups.size(); ++g) {
                if (pageOfGroup[g] == page) {
                    std::fprintf(stderr,
                                 "atlas: the group %s, which must share page %d, does not fit on it: make room by "
                                 "moving other pictures off that page\n",
                                 groups[g].name.c_str(), page);
                }
            }
            ok = false;
            break;
        }
        int height = std::max(8, (used + 7) / 8 * 8);
        cairo_surface_t* pageSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageSize, height);
        cairo_t* cr = cairo_create(pageSurface);
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("TextureAtlas");
        root.append_attribute("imagePath") = (base + ".png").c_str();
        // Regions in the order of the list, so that the XML reads like the list.
        for (Rendered& r : all) {
            if (r.picture->page != page) {
                continue;
            }
            int x = r.item.x + kMargin, y = r.item.y + kMargin;
            cairo_set_source_surface(cr, r.surface, x, y);
            if (r.picture->repeatEdges) {
                // The margin takes the nearest edge pixel, so the picture ends in itself under filtering.
                cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                cairo_rectangle(cr, x - kMargin, y - kMargin, r.item.width, r.item.height);
                cairo_fill(cr);
            } else {
                cairo_paint(cr);
            }
            pugi::xml_node st = root.append_child("SubTexture");
            st.append_attribute("name") = r.picture->name.c_str();
            st.append_attribute("x") = x;
            st.append_attribute("y") = y;
            st.append_attribute("width") = r.item.width - 2 * kMargin;
            st.append_attribute("height") = r.item.height - 2 * kMargin;
        }
        cairo_destroy(cr);
        const std::string png = outDir + "/" + base + ".png", xml = outDir + "/" + base + ".xml";
        if (cairo_surface_write_to_png(pageSurface, png.c_str()) != CAIRO_STATUS_SUCCESS ||
            !doc.save_file(xml.c_str(), "  ")) {
            std::fprintf(stderr, "atlas: cannot write %s\n", base.c_str());
            ok = false;
        }
        cairo_surface_destroy(pageSurface);
        if (std::getenv("ZENDRAL_ATLAS_VERBOSE")) {
            std::fprintf(stderr, "atlas: %s %dx%d, %zu pictures, %.0f%% filled\n", base.c_str(), kPageSize, height,
                         items.size(), 100.0 * static_cast<double>(area) / (kPageSize * static_cast<double>(height)));
        }
    }
    for (Rendered& r : all) {
        cairo_surface_destroy(r.surface);
    }
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: zendral_atlas --list PICTURES.txt --out DIR [--dir FOLDER ...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string list, out;
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0 && i + 1 < argc) {
            list = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            dirs.emplace_back(argv[++i]);
        } else {
            return usage();
        }
    }
    if (list.empty() || out.empty()) {
        return usage();
    }
    std::vector<Picture> pictures;
    std::vector<ShareGroup> groups;
    std::vector<int> pageOfGroup;
    std::string error;
    if (!readPictureList(list, dirs, pictures, groups, error) || !sharedPages(pictures, groups, pageOfGroup, error)) {
        std::fprintf(stderr, "atlas: %s\n", error.c_str());
        return 1;
    }
    for (const Set& set : kSets) {
        if (!buildSet(pictures, groups, pageOfGroup, set, out)) {
            return 1;
        }
    }
    return 0;
}
