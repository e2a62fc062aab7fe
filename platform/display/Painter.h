#pragma once
// Draws display lists with one SDL renderer: quads are gathered into one vertex list and handed to
// SDL_RenderGeometry once per run that shares a texture, a blend mode and a smoothing. The buffers are
// kept between frames, so a steady frame allocates nothing.
#include "platform/display/BlendMode.h"
#include "platform/display/Point.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

class DisplayObject;
class Texture;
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

    // Calls to SDL_RenderGeometry since the last resetStats().
    int drawCalls() const { return drawCalls_; }
    int quadsDrawn() const { return quads_; }
    void resetStats() {
        drawCalls_ = 0;
        quads_ = 0;
    }

    // The GPU copy of a texture for this renderer (made or refreshed as needed); null when disposed.
    SDL_Texture* gpuTexture(const Texture& texture);

private:
    // The size of a texture's GPU copy along one side.
    int copySize(int pixels) const;
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* runTexture_ = nullptr;
    BlendMode runBlend_ = BlendMode::Normal;
    bool runSmooth_ = true;
    int drawCalls_ = 0;
    int quads_ = 0;
    bool software_ = false;
    int spareTexel_ = 0; // 1 on a software renderer that would drop a picture's last column and row
};

} // namespace platform
