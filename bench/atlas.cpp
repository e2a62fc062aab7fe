// Start-up cost of the art: the five full-size atlas pages decoded from their embedded PNGs and uploaded
// to the GPU (goal: under 60 ms for all five), and how full each page is.
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"
#include "platform/embed/Embedded.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>

namespace {

std::string pageName(int page, const char* set) {
    return "Zendral" + std::to_string(page) + set;
}

void BM_DecodeAndUploadFullSizePages(benchmark::State& state) {
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    long bytes = 0;
    for (auto _ : state) {
        platform::Painter painter(renderer);
        for (int page = 0; page < 5; ++page) {
            auto png = platform::embedded::find(pageName(page, "_4") + ".png");
            auto texture = platform::Texture::fromPng(*png, 1);
            benchmark::DoNotOptimize(painter.gpuTexture(*texture));
            bytes += static_cast<long>(png->size());
        }
    }
    state.SetBytesProcessed(bytes);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_DecodeAndUploadFullSizePages)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fill of every page: the area of its pictures (with their transparent margins) over the page's area.
void reportFill() {
    for (const char* set : {"_4", "_3", "_2"}) {
        for (int page = 0; page < 5; ++page) {
            const std::string name = pageName(page, set);
            auto png = platform::embedded::find(name + ".png");
            pugi::xml_document doc;
            std::string_view xml = platform::embedded::text(name + ".xml");
            if (!png || !doc.load_buffer(xml.data(), xml.size())) {
                std::printf("%s: missing\n", name.c_str());
                continue;
            }
            auto texture = platform::Texture::fromPng(*png, 1);
            double used = 0;
            int pictures = 0;
            for (auto st : doc.child("TextureAtlas").children("SubTexture")) {
                used += (st.attribute("width").as_double() + 2) * (st.attribute("height").as_double() + 2);
                ++pictures;
            }
            double area = texture->pixelWidth() * texture->pixelHeight();
            std::printf("%s: %4.0f x %4.0f, %3d pictures, %5.1f%% filled\n", name.c_str(), texture->pixelWidth(),
                        texture->pixelHeight(), pictures, area > 0 ? 100 * used / area : 0.0);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    SDL_Init(SDL_INIT_VIDEO);
    reportFill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
