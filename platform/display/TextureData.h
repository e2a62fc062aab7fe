#pragma once
// The pixels behind a root texture and the GPU copies that renderers made of them. Renderers create the
// GPU copy lazily on first draw and refresh it when the version changes; a destroyed renderer forgets its
// copies (see Painter).
#include "platform/display/Bitmap.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TextureData {
public:
    explicit TextureData(Bitmap bitmap);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    const Bitmap& bitmap() const { return bitmap_; }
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
    std::uint64_t version_ = 1;
    bool disposed_ = false;
    std::vector<GpuCopy> gpu_;
};

} // namespace platform
