/*
 * Holds decoded pixels beside the SDL textures made from them, at most one per renderer. Each
 * object enters itself in a process-wide set, through which the static methods reach the copies of
 * a renderer that goes away or is reset. A version number links pixels and copies: replace raises
 * it and leaves the copies alone, so their stored version falls behind.
 */
#include "platform/display/TextureData.h"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace platform {
namespace {
std::set<TextureData*>& live() {
    // Never destroyed: textures held by statics (atlas pages, the name cache, fonts) die after it.
    static auto* all = new std::set<TextureData*>;
    return *all;
}
} // namespace

TextureData::TextureData(Bitmap bitmap) : TextureData(std::move(bitmap), {}) {}

// The sizes come from bitmap_, as the parameter has been moved from by then; this relies on
// bitmap_ being declared before width_ and height_.
TextureData::TextureData(Bitmap bitmap, std::span<const unsigned char> encoded)
    : bitmap_(std::move(bitmap)), encoded_(encoded), width_(bitmap_.width), height_(bitmap_.height) {
    live().insert(this);
}

TextureData::~TextureData() {
    freeGpu();
    live().erase(this);
}

const Bitmap& TextureData::bitmap() {
    // A failed decode leaves bitmap_ empty, so the next call tries again.
    if (bitmap_.empty() && reloadable() && !disposed_) {
        bitmap_ = Bitmap::decode(encoded_);
    }
    return bitmap_;
}

void TextureData::releasePixels() {
    if (reloadable()) {
        // width_ and height_ stay as they were, so the size can still be read without pixels.
        bitmap_ = Bitmap();
    }
}

void TextureData::replace(Bitmap bitmap) {
    bitmap_ = std::move(bitmap);
    encoded_ = {}; // pixels made at run time: no file to decode them from
    width_ = bitmap_.width;
    height_ = bitmap_.height;
    ++version_;
    disposed_ = false;
}

void TextureData::dispose() {
    freeGpu();
    bitmap_ = Bitmap();
    encoded_ = {};
    width_ = height_ = 0;
    disposed_ = true;
}

void TextureData::freeGpu() {
    for (auto& g : gpu_) {
        if (g.texture) {
            SDL_DestroyTexture(g.texture);
        }
    }
    gpu_.clear();
}

TextureData::GpuCopy* TextureData::gpuCopy(SDL_Renderer* renderer) {
    for (auto& g : gpu_) {
        if (g.renderer == renderer) {
            return &g;
        }
    }
    return nullptr;
}

void TextureData::setGpuCopy(SDL_Renderer* renderer, SDL_Texture* texture, std::uint64_t version) {
    if (GpuCopy* g = gpuCopy(renderer)) {
        // The object owns the texture it is given, so a different one replaces and destroys the
        // old; the same pointer only gets a new version.
        if (g->texture && g->texture != texture) {
            SDL_DestroyTexture(g->texture);
        }
        g->texture = texture;
        g->version = version;
        return;
    }
    gpu_.push_back({renderer, texture, version});
}

void TextureData::forgetRenderer(SDL_Renderer* renderer) {
    // An entry left behind would make freeGpu destroy a texture that is already gone.
    for (TextureData* d : live()) {
        // The renderer's own destruction frees these textures; only forget them here.
        std::erase_if(d->gpu_, [&](const GpuCopy& g) { return g.renderer == renderer; });
    }
}

// The renderer lives on here, unlike in forgetRenderer, so its textures must be destroyed
// explicitly.
void TextureData::dropGpuCopies(SDL_Renderer* renderer) {
    for (TextureData* d : live()) {
        for (auto& g : d->gpu_) {
            if (g.renderer == renderer && g.texture) {
                SDL_DestroyTexture(g.texture);
            }
        }
        std::erase_if(d->gpu_, [&](const GpuCopy& g) { return g.renderer == renderer; });
    }
}

std::size_t TextureData::liveCount() {
    return live().size();
}

} // namespace platform
