// The action round's speed goal, headless on the accelerated renderer (SDL_VIDEODRIVER=offscreen): a steady
// frame of the round with its creature crawling and a thrown scepter in flight allocates nothing on the heap;
// its CPU time (this thread's) and wall time per frame are reported. The round is the first action room's
// layout with scepters on its upper layer and one creature that outlives every throw, so the frames go on
// throw after throw; the frame of a throw and the frame of its hit (sounds, the bar's new pixels) are left
// out, every frame between them and the card's hiding is measured.
#include "bench/AllocCounter.h"
#include "framework/display/zelMain.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cAttackGame.h"
#include "src/zelMainStub.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Allocations made inside the GPU driver (llvmpipe compiles a shader the first time it meets a drawing
// state): they are the driver's, not the game's, and are left out of the count.
long gDriverAllocations = 0;

} // namespace

// The engine's painter calls this one (the program's own definition comes first); it hands every call on.
extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int numVertices, const int* indices, int numIndices) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
    static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    const long before = bench::allocations();
    const int answer = real(renderer, texture, vertices, numVertices, indices, numIndices);
    gDriverAllocations += bench::allocations() - before;
    return answer;
}

namespace {

// The upper layer of the first action room's layout: 19 cards, free from the start.
constexpr std::int32_t kFirstUpper = 19;
constexpr std::int32_t kUpperCards = 19;

class BenchAttack : public cAttackGame {
protected:
    cRoomData roomData() const override {
        cRoomData r = cRoomData::read(1, 1, 8);
        r.weapons = kUpperCards;
        r.weaponSpots.clear();
        for (std::int32_t i = 0; i < kUpperCards; ++i) {
            r.weaponSpots.push_back(kFirstUpper + i);
        }
        r.spiders = 1;
        r.health = 1000;
        return r;
    }
};

void finish(SDL_Renderer* r) {
    const long before = bench::allocations();
    std::uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
    benchmark::DoNotOptimize(px);
    gDriverAllocations += bench::allocations() - before;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void frame() {
    platform::Clock::advance(1000.0 / 60);
    platform::NativeStage::instance().frame();
}

struct Round {
    std::filesystem::path data;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<zelMainStub> app;
    cAttackGame* round = nullptr;
    std::string error;
};

Round& round() {
    static Round g = [] {
        Round s;
        s.data = std::filesystem::temp_directory_path() / ("bench_action_" + std::to_string(getpid()));
        std::filesystem::create_directories(s.data);
        std::ofstream(s.data / "toggles.json") << R"({"toggles":["videorewards","buycards","attack_help"]})";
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
        cMain::sceneFactory = [](std::int32_t state) {
            return state == cState::GAME_ACTION ? std::make_shared<BenchAttack>() : cMain::makeScene(state);
        };
        s.app = std::make_unique<zelMainStub>([] { return std::make_shared<cMain>(); });
        for (int i = 0; i < 60 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
            frame();
        }
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 1;
        cMapStatus::currentRoom = 8;
        cMain::thisPtr->scene->requestState(cState::GAME_ACTION);
        s.round = dynamic_cast<cAttackGame*>(cMain::thisPtr->scene.get());
        for (int i = 0; i < 900 && !s.round->bReadyToPlay; ++i) {
            frame();
        }
        for (int i = 0; i < 60; ++i) {
            frame();
        }
        // The game's music would go on to its next piece now and then (a change, not a steady frame).
        if (cSoundManager::instance) {
            cSoundManager::instance->stopAllMusic();
        }
        return s;
    }();
    return g;
}

// The next scepter of the upper layer played with a real tap and thrown: true once a shot flies.
bool throwNext(cAttackGame& g) {
    for (const auto& card : g.playDeck->getCards()) {
        if (card->faceSuit != cCard::WEAPON || card->bPlayed || !card->isPlayable()) {
            continue;
        }
        const platform::Point at = card->localToGlobal({0, 0});
        zelMain::_engine->pointerDown(at.x, at.y);
        zelMain::_engine->pointerUp(at.x, at.y);
        frame();
        for (int i = 0; i < 20; ++i) {
            frame(); // the scepter lands on the pile
        }
        g.spiderPressed(0);
        return !g.play().shots().empty();
    }
    return false;
}

void BM_ActionFrameWithACreatureAndAThrowInFlight(benchmark::State& state) {
    Round& r = round();
    if (!r.round) {
        state.SkipWithError(("no game: " + r.error + " (set SDL_VIDEODRIVER=offscreen)").c_str());
        return;
    }
    cAttackGame& g = *r.round;
    SDL_Renderer* renderer = r.runtime->renderer();
    long allocations = 0;
    long measured = 0;
    double frameMs = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        if (g.play().shots().empty() || g.play().hitPending()) {
            state.PauseTiming();
            if (g.play().shots().empty() && !throwNext(g)) {
                state.SkipWithError("no scepter left to throw");
                break;
            }
            // The throw's frame and the hit's frame, and a few after: the card then flies on past the hit.
            for (int i = 0; i < 60 && g.play().hitPending(); ++i) {
                frame();
            }
            for (int i = 0; i < 3; ++i) {
                frame();
            }
            finish(renderer);
            state.ResumeTiming();
            if (g.play().shots().empty()) {
                continue;
            }
        }
        const long before = bench::allocations() - gDriverAllocations;
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        frame();
        finish(renderer);
        cpuMs += threadCpuMs() - c0;
        frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::allocations() - gDriverAllocations - before;
        ++measured;
    }
    const double n = measured > 0 ? static_cast<double>(measured) : 1;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["frames"] = static_cast<double>(measured);
    state.counters["frame_cpu_ms"] = cpuMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["driver_allocs"] = static_cast<double>(gDriverAllocations);
    state.SetLabel("goal: 0 allocations");
}

} // namespace

BENCHMARK(BM_ActionFrameWithACreatureAndAThrowInFlight)->Iterations(600);

BENCHMARK_MAIN();
