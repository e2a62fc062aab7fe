// The Monte round mid-shuffle, headless on the accelerated renderer (SDL_VIDEODRIVER=offscreen): the whole
// game started as the binary starts it, a Monte room dealt, its three cards sliding about the table with the
// diamond beneath one of them. A steady frame of the shuffle (one that starts no round) allocates nothing on
// the heap; its CPU time (this thread's) and its time to the GPU's finish are reported.
#include "bench/AllocCounter.h"
#include "framework/display/zelMain.h"
#include "framework/textures/cAtlas.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cMonte.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/zelMainStub.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {
// Allocations inside the GPU driver (llvmpipe compiles a shader the first time it meets a drawing state):
// the driver's, not the game's; left out of the count.
long gDriverAllocations = 0;
long gDrawCalls = 0;
} // namespace

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int numVertices, const int* indices, int numIndices) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
    static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    ++gDrawCalls;
    const long before = bench::allocations();
    const int answer = real(renderer, texture, vertices, numVertices, indices, numIndices);
    gDriverAllocations += bench::allocations() - before;
    return answer;
}

namespace {

void frame() {
    platform::Clock::advance(1000.0 / 60);
    platform::NativeStage::instance().frame();
}

// Forces the GPU to finish the frame (one pixel read back), so that the frame's time holds its drawing.
void finish(SDL_Renderer* r) {
    const long before = bench::allocations();
    std::uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
    benchmark::DoNotOptimize(px);
    gDriverAllocations += bench::allocations() - before;
}

// CPU time of this thread: the game's own work and its share of the drawing, not the driver's threads.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Room 6 of the first floor as shipped, with a long shuffle of slow rounds, so that the measured frames
// all fall inside it.
void longShuffleRoom() {
    std::string xml(platform::embedded::text("config.xml"));
    const std::size_t at = xml.find("<location id=\"6\">");
    const std::size_t end = xml.find("</location>", at);
    xml.replace(at, end - at,
                R"(<location id="6"><property id="type" value="monte"/><property id="repeat" value="1"/>)"
                R"(<property id="diamonds" value="5"/><property id="swapcount" value="60"/>)"
                R"(<property id="minswaptime" value="1.5"/><property id="randswaptime" value="0.5"/>)"
                R"(<property id="jokers" value="2"/>)");
    Settings::useDocumentForTests(xml);
}

struct Game {
    std::filesystem::path data;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<zelMainStub> app;
    cMonte* monte = nullptr;
    std::string error;
};

Game& game() {
    static Game g = [] {
        Game s;
        s.data = std::filesystem::temp_directory_path() / ("bench_monte_" + std::to_string(getpid()));
        std::filesystem::create_directories(s.data);
        std::ofstream(s.data / "toggles.json") << R"({"toggles":["videorewards","buycards","monte_help"]})";
        platform::LocalStore::setDataDir(s.data);
        platform::RunOptions options;
        options.headless = true;
        options.virtualClock = true;
        s.runtime = std::make_unique<platform::Runtime>(options);
        if (!s.runtime->open(&s.error)) {
            return s;
        }
        platform::Clock::useVirtual(true);
        zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
        zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
        s.app = std::make_unique<zelMainStub>([] { return std::make_shared<cMain>(); });
        for (int i = 0; i < 60 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
            frame();
        }
        longShuffleRoom();
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 1;
        cMapStatus::currentRoom = 6;
        cPrePlay::levelName = "Monte";
        cMain::thisPtr->scene->requestState(cState::GAME_MONTE);
        s.monte = dynamic_cast<cMonte*>(cMain::thisPtr->scene.get());
        for (int i = 0; i < 900 && s.monte && s.monte->phase() != cMonte::Phase::Shuffle; ++i) {
            frame();
        }
        // The game's music would go on to its next piece now and then (a change, not a steady frame).
        if (cSoundManager::instance) {
            cSoundManager::instance->stopAllMusic();
        }
        if (!s.monte || s.monte->phase() != cMonte::Phase::Shuffle) {
            s.error = "the shuffle never began";
            s.monte = nullptr;
        }
        return s;
    }();
    return g;
}

void BM_MonteFrameMidShuffle(benchmark::State& state) {
    Game& g = game();
    if (!g.monte) {
        state.SkipWithError(("no game: " + g.error + " (set SDL_VIDEODRIVER=offscreen)").c_str());
        return;
    }
    cMonte& monte = *g.monte;
    long allocations = 0;
    long steady = 0;
    double cpuMs = 0;
    double frameMs = 0;
    const long drawCalls = gDrawCalls;
    for (auto _ : state) {
        const std::size_t round = monte.shuffleRound();
        const long before = bench::allocations() - gDriverAllocations;
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        frame();
        finish(g.runtime->renderer());
        const double cpu = threadCpuMs() - c0;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const long made = bench::allocations() - gDriverAllocations - before;
        if (monte.phase() != cMonte::Phase::Shuffle) {
            state.SkipWithError("the shuffle ended");
            return;
        }
        // A frame in which a round begins makes that round's tweens and sound: not a steady frame.
        if (monte.shuffleRound() == round) {
            allocations += made;
            cpuMs += cpu;
            frameMs += ms;
            ++steady;
        }
    }
    const double n = static_cast<double>(steady > 0 ? steady : 1);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["frame_cpu_ms"] = cpuMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["steady_frames"] = static_cast<double>(steady);
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(gDrawCalls - drawCalls) / static_cast<double>(state.iterations());
    state.counters["driver_allocs"] = static_cast<double>(gDriverAllocations);
    state.SetLabel("goal: 0 allocations");
}
BENCHMARK(BM_MonteFrameMidShuffle)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
