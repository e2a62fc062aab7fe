#pragma once
// Draws display lists with one SDL renderer: quads are gathered into one vertex list and handed to
// SDL_RenderGeometry once per run that shares a texture, a blend mode and a smoothing. The buffers are
// kept between frames, so a steady frame allocates nothing.
#include "platform/display/BlendMode.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

class DisplayObject;
class Texture;
class TextureData;
struct RenderState;

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // Draws a node (and its subtree) under a transform to device pixels; pending quads stay queued until
    // flush().
    void draw(DisplayObject& node, const RenderState& state);
    // One quad; corners are top-left, top-right, bottom-left, bottom-right in device pixels. texture null
    // draws the colour (0xRRGGBB) alone.
    void drawQuad(const Texture* texture, const Point corners[4], std::uint32_t color, double alpha, BlendMode blend,
                  bool smooth);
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
