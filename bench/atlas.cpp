// Start-up cost of the art: the five full-size atlas pages decoded from their embedded PNGs and uploaded
// to the GPU (goal: under 60 ms for all five), and how full each page is; and the decoding alone: one page
// into pixels, and the whole chosen set of five on one thread and as the game decodes it at start, one
// worker thread per page.
#include "platform/display/Bitmap.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"
#include "platform/embed/Embedded.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <array>
#include <cstdio>
#include <future>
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

// The set's suffix of a benchmark argument: 2, 3 or 4.
std::string setOf(std::int64_t arg) {
    return "_" + std::to_string(arg);
}

// One page of the full-size set into pixels, on this thread.
void BM_DecodeOnePage(benchmark::State& state) {
    auto png = platform::embedded::find(pageName(static_cast<int>(state.range(0)), "_4") + ".png");
    if (!png) {
        state.SkipWithError("no page");
        return;
    }
    double megapixels = 0;
    for (auto _ : state) {
        const platform::Bitmap pixels = platform::Bitmap::decode(*png);
        benchmark::DoNotOptimize(pixels.pixels.data());
        megapixels = pixels.width * static_cast<double>(pixels.height) / 1e6;
    }
    state.counters["megapixels"] = megapixels;
    state.counters["png_kb"] = static_cast<double>(png->size()) / 1024;
}
BENCHMARK(BM_DecodeOnePage)->ArgName("page")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The five pages of a set, one after another on this thread.
void BM_DecodeSetOnOneThread(benchmark::State& state) {
    const std::string set = setOf(state.range(0));
    for (auto _ : state) {
        for (int page = 0; page < 5; ++page) {
            const platform::Bitmap pixels =
                platform::Bitmap::decode(*platform::embedded::find(pageName(page, set.c_str()) + ".png"));
            benchmark::DoNotOptimize(pixels.pixels.data());
        }
    }
    state.SetLabel("set " + set);
}
BENCHMARK(BM_DecodeSetOnOneThread)->ArgName("set")->DenseRange(2, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The five pages of a set as the game's start decodes them: all at once, a worker thread each, until the
// last is in (wall time; the machine's other load shows here).
void BM_DecodeSetOnWorkers(benchmark::State& state) {
    const std::string set = setOf(state.range(0));
    for (auto _ : state) {
        std::array<std::future<platform::Bitmap>, 5> pages;
        for (int page = 0; page < 5; ++page) {
            pages[static_cast<std::size_t>(page)] =
                platform::Bitmap::decodeOnWorker(*platform::embedded::find(pageName(page, set.c_str()) + ".png"));
        }
        for (auto& page : pages) {
            benchmark::DoNotOptimize(page.get().pixels.data());
        }
    }
    state.SetLabel("set " + set);
}
BENCHMARK(BM_DecodeSetOnWorkers)->ArgName("set")->DenseRange(2, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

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
