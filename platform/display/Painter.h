#pragma once
// Draws display lists with one SDL renderer: quads are gathered into one vertex list and handed to
// SDL_RenderGeometry once per run that shares a texture, a blend mode and a smoothing. The buffers are
// kept between frames, so a steady frame allocates nothing.
#include "platform/display/BlendMode.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "platform/display/RenderState.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureData.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // Draws a node (and its subtree) under a transform to device pixels; pending quads stay queued until
    // flush(). Inline: every node of every frame comes through here.
    void draw(DisplayObject& node, const RenderState& parent) {
        if (!node.visible() || node.alpha() <= 0) {
            return;
        }
        const RenderState s{node.transformationMatrix().concat(parent.matrix), parent.alpha * node.alpha(),
                            node.blendMode() == BlendMode::Auto ? parent.blend : node.blendMode()};
        node.render(*this, s);
    }
    // One quad; corners are top-left, top-right, bottom-left, bottom-right in device pixels. texture null
    // draws the colour (0xRRGGBB) alone. Inline, as draw(): it runs for every picture of every frame.
    void drawQuad(const Texture* texture, const Point corners[4], std::uint32_t color, double alpha, BlendMode blend,
                  bool smooth) {
        // Nothing is drawn that lies wholly outside what is shown.
        const double left = std::min(std::min(corners[0].x, corners[1].x), std::min(corners[2].x, corners[3].x));
        const double right = std::max(std::max(corners[0].x, corners[1].x), std::max(corners[2].x, corners[3].x));
        const double top = std::min(std::min(corners[0].y, corners[1].y), std::min(corners[2].y, corners[3].y));
        const double bottom = std::max(std::max(corners[0].y, corners[1].y), std::max(corners[2].y, corners[3].y));
        if (right <= cull_.x || left >= cull_.right() || bottom <= cull_.y || top >= cull_.bottom()) {
            ++culled_;
            return;
        }
        SDL_Texture* tex = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        if (texture) {
            // The pictures that follow each other mostly share a page: its GPU copy is looked up once for them.
            const TextureData* data = texture->data().get();
            tex = data == page_.data && data->version() == page_.version ? page_.texture : pageOf(*texture);
            if (!tex) {
                return;
            }
            const auto& uv = texture->texCoords(page_.width, page_.height, spareTexel_);
            u0 = uv[0];
            v0 = uv[1];
            u1 = uv[2];
            v1 = uv[3];
        }
        if (blend == BlendMode::Auto) {
            blend = BlendMode::Normal;
        }
        if (runQuads_ > 0 && (tex != runTexture_ || blend != runBlend_ || (tex && smooth != runSmooth_))) {
            flush();
        }
        runTexture_ = tex;
        runBlend_ = blend;
        runSmooth_ = smooth;
        const SDL_Color c{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8), static_cast<Uint8>(color),
                          channel(alpha)};
        if (tex && software_) {
            const int pieces = softwarePieces(corners, u0, v0, u1, v1);
            if (pieces > 1) {
                drawPieces(corners, c, u0, v0, u1, v1, pieces);
                return;
            }
        }
        addQuad(corners, c, u0, v0, u1, v1);
    }
    // Hands the queued quads to SDL.
    void flush();
    // Quads that lie wholly outside this rectangle (device pixels) are not drawn; none is by default.
    void setCullRect(const Rect& r);
    // Starts a frame: the counts start again, and GPU copies are looked up afresh.
    void beginFrame();

    // Calls to SDL_RenderGeometry since the last resetStats().
    int drawCalls() const { return drawCalls_; }
    int quadsDrawn() const { return quads_; }
    // Quads left out since the last resetStats() because nothing of them would show.
    int quadsCulled() const { return culled_; }
    void resetStats() {
        drawCalls_ = 0;
        quads_ = 0;
        culled_ = 0;
    }

    // The GPU copy of a texture for this renderer (made or refreshed as needed); null when disposed.
    SDL_Texture* gpuTexture(const Texture& texture);

private:
    void addQuad(const Point corners[4], SDL_Color c, float u0, float v0, float u1, float v1) {
        if (4 * static_cast<std::size_t>(runQuads_ + 1) > vertices_.size()) {
            growTo(2 * static_cast<std::size_t>(runQuads_ + 1));
        }
        SDL_Vertex* v = vertices_.data() + 4 * static_cast<std::size_t>(runQuads_);
        auto at = [&](int i) { return SDL_FPoint{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)}; };
        v[0] = {at(0), c, {u0, v0}};
        v[1] = {at(1), c, {u1, v0}};
        v[2] = {at(2), c, {u0, v1}};
        v[3] = {at(3), c, {u1, v1}};
        ++runQuads_;
        ++quads_;
    }
    // The software renderer works a triangle's texture coordinates out in 32-bit products of a texel
    // coordinate and the triangle's area: a large picture from far into its page comes out as garbage (a
    // background drawn full-screen from the lower half of its page showed black). The pieces along each side
    // that a quad is cut into so that every product fits; 1 for a quad that fits as it is.
    int softwarePieces(const Point corners[4], float u0, float v0, float u1, float v1) const;
    // Draws a quad as pieces x pieces quads, each with its share of the picture, cut at whole texels.
    void drawPieces(const Point corners[4], SDL_Color c, float u0, float v0, float u1, float v1, int pieces);
    // 0..1 to 0..255, rounding half up (as lround does for these), without a call for every quad.
    static Uint8 channel(double v) {
        if (!(v > 0)) {
            return 0; // also NaN
        }
        if (v >= 1) {
            return 255;
        }
        const double x = v * 255.0;
        const int whole = static_cast<int>(x);
        return static_cast<Uint8>(x - whole >= 0.5 ? whole + 1 : whole);
    }
    // The GPU copy of a quad's page when it is not the page of the quad before.
    SDL_Texture* pageOf(const Texture& texture);
    // The size of a texture's GPU copy along one side.
    int copySize(int pixels) const;
    SDL_Renderer* renderer_;
    void growTo(std::size_t quads);
    std::vector<SDL_Vertex> vertices_; // room for the run's quads (its size is the room, not the run)
    std::vector<int> indices_;         // the same two triangles of every quad in the room
    int runQuads_ = 0;                 // quads queued in the run
    SDL_Texture* runTexture_ = nullptr;
    BlendMode runBlend_ = BlendMode::Normal;
    bool runSmooth_ = true;
    int drawCalls_ = 0;
    int quads_ = 0;
    int culled_ = 0;
    Rect cull_{-1e30, -1e30, 2e30, 2e30};
    // The page of the last textured quad and its GPU copy.
    struct Page {
        const TextureData* data = nullptr;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        int width = 0; // of the copy
        int height = 0;
    } page_;
    bool software_ = false;
    int spareTexel_ = 0; // 1 on a software renderer that would drop a picture's last column and row
};

} // namespace platform
