/*
 * Fills, reads, decodes and saves pixel buffers. Colours are passed as 0xAARRGGBB numbers but lie
 * in memory as the bytes R, G, B, A, so pixel and fillRect reorder them. decode takes SDL_image's
 * surface, converts it if its byte order differs, and copies it into a packed buffer; savePng
 * lends that buffer to SDL for the way back.
 */
#include "platform/display/Bitmap.h"

#include "platform/runtime/Worker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <mutex>

namespace platform {

// Negative sizes become 0, which leaves an empty bitmap.
Bitmap::Bitmap(int w, int h, std::uint32_t argb) : width(std::max(0, w)), height(std::max(0, h)) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    fillRect(0, 0, width, height, argb);
}

std::uint32_t Bitmap::pixel(int px, int py) const {
    if (px < 0 || py < 0 || px >= width || py >= height) {
        return 0;
    }
    const std::uint8_t* p =
        &pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4];
    // Alpha is the last byte in memory but the top byte of the number: FF 00 00 80 reads as
    // 0x80FF0000.
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

void Bitmap::setPixel(int px, int py, std::uint32_t argb) {
    fillRect(px, py, 1, 1, argb);
}

void Bitmap::fillRect(int px, int py, int w, int h, std::uint32_t argb) {
    // Clips to the bitmap: px = -2 with w = 5 fills columns 0 to 2. A rectangle wholly outside
    // leaves an empty range, and setPixel relies on this for its own bounds check.
    int x0 = std::max(0, px), y0 = std::max(0, py);
    int x1 = std::min(width, px + w), y1 = std::min(height, py + h);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(xx)) *
                                      4];
            p[0] = static_cast<std::uint8_t>(argb >> 16);
            p[1] = static_cast<std::uint8_t>(argb >> 8);
            p[2] = static_cast<std::uint8_t>(argb);
            p[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
}

namespace {
// SDL_image loads its PNG decoder on first use; done once, so that no two threads ever do it together.
void prepareDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}
} // namespace

std::future<Bitmap> Bitmap::decodeOnWorker(std::span<const unsigned char> bytes) {
    prepareDecoders();
    return onWorker([bytes] { return decode(bytes); });
}

Bitmap Bitmap::decode(std::span<const unsigned char> bytes) {
    Bitmap out;
    if (bytes.empty()) {
        return out;
    }
    prepareDecoders();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return out;
    }
    // The 1 hands rw over to SDL_image, which closes it on failure too, so it is not closed here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        return out;
    }
    // PNGs with alpha arrive in our byte order already: copied once instead of converted first.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // A conversion makes a second surface, so the first is freed here even if the conversion
    // failed. Without one both names mean the same surface, which is freed once, at the end.
    if (rgba != loaded) {
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        return out;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, while our rows have no
    // padding.
    for (int row = 0; row < out.height; ++row) {
        const auto* src =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        std::copy(src, src + static_cast<std::ptrdiff_t>(out.width) * 4,
                  out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool Bitmap::savePng(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) {
            *error = "empty bitmap";
        }
        return false;
    }
    // The surface only borrows our pixels, so freeing it leaves them in place. The const_cast is
    // there because SDL takes a plain pointer; saving just reads through it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0 && error) {
        *error = SDL_GetError();
    }
    return rc == 0;
}

} // namespace platform
