#pragma once
// Pixels in memory: RGBA8, straight (not premultiplied) alpha, rows top to bottom without padding.
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    Bitmap() = default;
    // Filled with one colour (0xAARRGGBB).
    Bitmap(int w, int h, std::uint32_t argb = 0);

    bool empty() const { return width <= 0 || height <= 0; }
    // 0xAARRGGBB of a pixel; 0 outside.
    std::uint32_t pixel(int px, int py) const;
    void setPixel(int px, int py, std::uint32_t argb);
    void fillRect(int px, int py, int w, int h, std::uint32_t argb);

    // A PNG (or any format SDL_image reads) from memory; empty on failure.
    static Bitmap decode(std::span<const unsigned char> bytes);
    // The same on a worker thread of its own; the bytes must stay where they are until it is done.
    static std::future<Bitmap> decodeOnWorker(std::span<const unsigned char> bytes);
    // Writes a PNG; false (with SDL's error in error) on failure.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
};

} // namespace platform
