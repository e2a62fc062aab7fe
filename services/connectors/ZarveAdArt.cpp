/*
 * Draws two small textures from shape functions that give a colour for any point. The paint helper
 * samples such a function over a pixel grid and turns the averages into a bitmap and then a
 * texture. Nothing is cached, so each call paints a new texture.
 */
#include "services/connectors/ZarveAdArt.h"

#include "platform/display/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace zarve_art {
namespace {

constexpr std::uint32_t kGold = 0xffe3b24f;
constexpr std::uint32_t kLapis = 0xff1d3f86;
constexpr std::uint32_t kSand = 0xfff0d3a0;
// Alpha 0xe6 is 230 of 255, so the thumbnail's inside lets a little of the background through.
constexpr std::uint32_t kShade = 0xe6c9975a;

// Each pixel takes the mean of 4 x 4 samples of the shape (0 where the shape is empty), so edges are smooth.
platform::TexturePtr paint(int w, int h, const std::function<std::uint32_t(double, double)>& shape) {
    platform::Bitmap b(w, h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double a = 0, r = 0, g = 0, bl = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // The samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel in both
                    // directions.
                    std::uint32_t c = shape(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
                    double ca = (c >> 24) / 255.0;
                    a += ca;
                    // Colours are weighted by alpha, so empty samples do not darken an edge.
                    r += ca * ((c >> 16) & 0xff);
                    g += ca * ((c >> 8) & 0xff);
                    bl += ca * (c & 0xff);
                }
            }
            if (a > 0) {
                auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(v / a)); };
                // With 8 of 16 samples opaque, a is 8 and alpha is 127.5, rounded to 128, while
                // the colour keeps full strength.
                auto alpha = static_cast<std::uint32_t>(std::lround(a / 16 * 255));
                b.setPixel(x, y, (alpha << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(bl));
            }
        }
    }
    return platform::Texture::fromBitmap(std::move(b));
}

} // namespace

platform::TexturePtr closeCross() {
    return paint(48, 48, [](double x, double y) -> std::uint32_t {
        const double dx = x - 24, dy = y - 24;
        const double d = std::hypot(dx, dy);
        if (d > 22) {
            return 0;
        }
        // The cross: two bars along the diagonals, 6 wide and 24 long.
        const double u = (dx + dy) / std::sqrt(2.0), v = (dx - dy) / std::sqrt(2.0);
        if ((std::fabs(u) < 3 && std::fabs(v) < 12) || (std::fabs(v) < 3 && std::fabs(u) < 12)) {
            return kSand;
        }
        // The rim is the ring from radius 19 to 22; the cross reaches only about 12.4 from the
        // centre.
        return d > 19 ? kGold : kLapis;
    });
}

platform::TexturePtr thumbBack() {
    return paint(108, 108, [](double x, double y) -> std::uint32_t {
        // A square with rounded corners of radius 14, a gold border 6 wide around a sandstone inside.
        auto outside = [](double px, double py, double inset, double radius) {
            // Both calls give lo 14 and hi 94: the corners share their centres, so the border
            // stays 6 wide around the bends.
            const double lo = inset + radius, hi = 108 - inset - radius;
            const double cx = std::clamp(px, lo, hi), cy = std::clamp(py, lo, hi);
            return std::hypot(px - cx, py - cy) > radius;
        };
        if (outside(x, y, 0, 14)) {
            return 0;
        }
        return outside(x, y, 6, 8) ? kGold : kShade;
    });
}

} // namespace zarve_art
