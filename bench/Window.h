#pragma once
// The window the benchmarks draw into: one hidden 1024 x 600 window on the accelerated renderer for the
// whole program (headless: SDL_VIDEODRIVER=offscreen), and the wait until the GPU has drawn a frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr; // null when there is no display
    std::string rendererName;
};

inline Window& sharedWindow() {
    static Window w = [] {
        Window out;
        SDL_Init(SDL_INIT_VIDEO);
        out.window = SDL_CreateWindow("bench", 0, 0, 1024, 600, SDL_WINDOW_HIDDEN);
        out.renderer = out.window ? SDL_CreateRenderer(out.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (out.renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(out.renderer, &info);
            out.rendererName = info.name;
        }
        return out;
    }();
    return w;
}

// Forces the GPU to finish what it was given (one pixel read back), the same way for every benchmark.
inline void finish(SDL_Renderer* r) {
    std::uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
    benchmark::DoNotOptimize(px);
}

} // namespace bench
