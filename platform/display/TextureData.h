#pragma once
// The pixels behind a root texture and the GPU copies that renderers made of them. Renderers create the
// GPU copy lazily on first draw and refresh it when the version changes; a destroyed renderer forgets its
// copies (see Painter). Pixels decoded from a file that lives as long as the program (an embedded PNG) are
// held once: freed as soon as a renderer has its copy, and decoded again from the file when a renderer
// needs them (a new renderer, a reset device).
#include "platform/display/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TextureData {
public:
    explicit TextureData(Bitmap bitmap);
    // Pixels decoded from `encoded`, which must outlive this object.
    TextureData(Bitmap bitmap, std::span<const unsigned char> encoded);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels; decoded again from their file when they were released (empty if that fails).
    const Bitmap& bitmap();
    // Whether the pixels are in memory now.
    bool holdsPixels() const { return !bitmap_.empty(); }
    // Whether the pixels can be had again from their file.
    bool reloadable() const { return !encoded_.empty(); }
    // Frees the pixels of a reloadable texture (a renderer has just made its copy); keeps the others.
    void releasePixels();
    // New pixels of any size; GPU copies are refreshed on the next draw.
    void replace(Bitmap bitmap);
    std::uint64_t version() const { return version_; }
    // Frees pixels and GPU copies; drawing it afterwards draws nothing.
    void dispose();
    bool disposed() const { return disposed_; }

    // For renderers: the GPU copy made for a renderer, or null.
    struct GpuCopy {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        std::uint64_t version;
    };
    GpuCopy* gpuCopy(SDL_Renderer* renderer);
    void setGpuCopy(SDL_Renderer* renderer, SDL_Texture* texture, std::uint64_t version);
    // Called by a renderer that is going away: its textures die with it.
    static void forgetRenderer(SDL_Renderer* renderer);
    // After the GPU device was reset: the renderer's copies are destroyed and made again on the next draw.
    static void dropGpuCopies(SDL_Renderer* renderer);
    // Number of live texture data objects (tests, leak checks).
    static std::size_t liveCount();

private:
    void freeGpu();
    Bitmap bitmap_;
    std::span<const unsigned char> encoded_;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t version_ = 1;
    bool disposed_ = false;
    std::vector<GpuCopy> gpu_;
};

} // namespace platform
