#include "platform/display/Painter.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderState.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureData.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {
namespace {

SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Add:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MUL;
    case BlendMode::Auto:
    case BlendMode::Normal:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL's software renderer (2.26) spreads a textured triangle's texels over one texel less than the texture
// coordinates span, so a picture drawn at its own size loses its last column and row. Measured once on a
// two-texel picture, so that an SDL that draws it right is left alone.
bool softwareDropsLastTexel() {
    static const bool drops = [] {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 2, 1) : nullptr;
        bool result = false;
        if (t) {
            const Uint32 texels[2] = {0xff0000ffu, 0xff00ff00u};
            SDL_UpdateTexture(t, nullptr, texels, 8);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            const SDL_Color c{255, 255, 255, 255};
            const SDL_Vertex v[4] = {
                {{0, 0}, c, {0, 0}}, {{2, 0}, c, {1, 0}}, {{0, 1}, c, {0, 1}}, {{2, 1}, c, {1, 1}}};
            const int idx[6] = {0, 1, 2, 1, 3, 2};
            Uint32 right = 0;
            const SDL_Rect px{1, 0, 1, 1};
            if (SDL_RenderGeometry(r, t, v, 4, idx, 6) == 0 &&
                SDL_RenderReadPixels(r, &px, SDL_PIXELFORMAT_ABGR8888, &right, 4) == 0) {
                result = right != texels[1];
            }
            SDL_DestroyTexture(t);
        }
        if (r) {
            SDL_DestroyRenderer(r);
        }
        if (target) {
            SDL_FreeSurface(target);
        }
        return result;
    }();
    return drops;
}

} // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    growTo(512);
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software_ && softwareDropsLastTexel()) {
        // Each GPU copy gets a spare transparent column and row, and a quad's far texture edge moves one texel
        // out: the software renderer then puts every texel where it belongs.
        spareTexel_ = 1;
    }
}

Painter::~Painter() = default;

void Painter::growTo(std::size_t quads) {
    // Room for that many quads, and their indices: every quad is the same two triangles of its four corners,
    // so the index list is written once for all and a quad adds its corners only.
    vertices_.resize(4 * quads);
    const std::size_t had = indices_.size() / 6;
    indices_.resize(6 * quads);
    for (std::size_t q = had; q < quads; ++q) {
        const int base = static_cast<int>(4 * q);
        const int idx[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
        std::copy(idx, idx + 6, indices_.begin() + static_cast<std::ptrdiff_t>(6 * q));
    }
}

int Painter::copySize(int pixels) const {
    const int size = pixels + spareTexel_;
    // The software renderer samples through single-precision texture coordinates: only over a power-of-two
    // size is every texel's coordinate exact, so that a picture samples alike wherever it lies in its page
    // (over 249 rows, 16 / 249 comes out a hair short of texel 16 and a turned or flipped picture showed other
    // texels than at row 17).
    return software_ ? static_cast<int>(std::bit_ceil(static_cast<unsigned>(size))) : size;
}

SDL_Texture* Painter::gpuTexture(const Texture& texture) {
    const auto& data = texture.data();
    if (!data || data->disposed() || data->width() <= 0 || data->height() <= 0 || !renderer_) {
        return nullptr;
    }
    TextureData::GpuCopy* copy = data->gpuCopy(renderer_);
    if (copy && copy->version == data->version() && copy->texture) {
        return copy->texture;
    }
    const Bitmap& pixels = data->bitmap(); // decoded again from its file if it was released
    if (pixels.width != data->width() || pixels.height != data->height()) {
        return nullptr;
    }
    SDL_Texture* tex = copy ? copy->texture : nullptr;
    const int copyWidth = copySize(data->width());
    const int copyHeight = copySize(data->height());
    if (tex) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        if (w != copyWidth || h != copyHeight) {
            tex = nullptr; // a new size needs a new texture (setGpuCopy frees the old one)
        }
    }
    if (!tex) {
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, copyWidth, copyHeight);
        if (!tex) {
            return nullptr;
        }
    }
    if (spareTexel_) {
        // The spare column and row that the far edges reach stay transparent, also when new pixels of another
        // size reuse the copy.
        const std::vector<Uint32> clear(static_cast<std::size_t>(std::max(copyWidth, copyHeight)), 0);
        const SDL_Rect column{data->width(), 0, 1, copyHeight};
        const SDL_Rect row{0, data->height(), copyWidth, 1};
        SDL_UpdateTexture(tex, &column, clear.data(), 4);
        SDL_UpdateTexture(tex, &row, clear.data(), copyWidth * 4);
    }
    const SDL_Rect picture{0, 0, data->width(), data->height()};
    SDL_UpdateTexture(tex, &picture, pixels.pixels.data(), data->width() * 4);
    data->setGpuCopy(renderer_, tex, data->version());
    data->releasePixels();
    return tex;
}

int Painter::softwarePieces(const Point corners[4], float u0, float v0, float u1, float v1) const {
    // Twice a triangle's area, in the renderer's half-pixel units (4 times the pixels), for either triangle of
    // the quad; and the largest texel coordinate it multiplies by.
    const double ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;
    const double bx = corners[2].x - corners[0].x, by = corners[2].y - corners[0].y;
    const double area =
        4 * std::abs(ax * by - ay * bx) + 4 * (std::abs(ax) + std::abs(ay) + std::abs(bx) + std::abs(by));
    const double texel = std::max({u0 * page_.width, u1 * page_.width, v0 * page_.height, v1 * page_.height}) + 2;
    // The 32-bit range; the area and the texel above are taken a little large for the rounding of the corners
    // to the renderer's grid.
    constexpr double kLimit = 2147483647.0;
    const double over = area * texel / kLimit;
    if (!(over > 1)) {
        return 1;
    }
    return std::min(64, static_cast<int>(std::ceil(std::sqrt(over))));
}

void Painter::drawPieces(const Point corners[4], SDL_Color c, float u0, float v0, float u1, float v1, int pieces) {
    // Cuts at whole texels of the page, so that every piece samples the texels the whole quad does there.
    const double spanU = (static_cast<double>(u1) - u0) * page_.width;
    const double spanV = (static_cast<double>(v1) - v0) * page_.height;
    auto cut = [pieces](double span, int k) {
        return span == 0 ? static_cast<double>(k) / pieces : std::round(span * k / pieces) / span;
    };
    auto at = [&](double s, double t) {
        return Point{corners[0].x + s * (corners[1].x - corners[0].x) + t * (corners[2].x - corners[0].x),
                     corners[0].y + s * (corners[1].y - corners[0].y) + t * (corners[2].y - corners[0].y)};
    };
    for (int j = 0; j < pieces; ++j) {
        const double t0 = cut(spanV, j), t1 = cut(spanV, j + 1);
        for (int i = 0; i < pieces; ++i) {
            const double s0 = cut(spanU, i), s1 = cut(spanU, i + 1);
            const Point piece[4] = {at(s0, t0), at(s1, t0), at(s0, t1), at(s1, t1)};
            addQuad(piece, c, static_cast<float>(u0 + s0 * (u1 - u0)), static_cast<float>(v0 + t0 * (v1 - v0)),
                    static_cast<float>(u0 + s1 * (u1 - u0)), static_cast<float>(v0 + t1 * (v1 - v0)));
        }
    }
}

void Painter::setCullRect(const Rect& r) {
    cull_ = r;
}

void Painter::beginFrame() {
    resetStats();
    page_ = {}; // a reset device or a new renderer may have taken its copies since the last frame
}

SDL_Texture* Painter::pageOf(const Texture& texture) {
    const TextureData* data = texture.data().get();
    page_ = {};
    SDL_Texture* tex = gpuTexture(texture);
    if (tex) {
        page_ = {data, data->version(), tex, copySize(data->width()), copySize(data->height())};
    }
    return tex;
}

void Painter::flush() {
    if (runQuads_ == 0) {
        return;
    }
    SDL_BlendMode mode = toSdl(runBlend_);
    if (runTexture_) {
        SDL_SetTextureBlendMode(runTexture_, mode);
        // Set only when it changes: on the GL renderer each setting is a call into the driver.
        const SDL_ScaleMode scale = runSmooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        SDL_ScaleMode now = SDL_ScaleModeNearest;
        if (SDL_GetTextureScaleMode(runTexture_, &now) != 0 || now != scale) {
            SDL_SetTextureScaleMode(runTexture_, scale);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, runTexture_, vertices_.data(), 4 * runQuads_, indices_.data(), 6 * runQuads_);
    ++drawCalls_;
    runQuads_ = 0;
}

} // namespace platform
