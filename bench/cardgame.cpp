// The card game's speed and memory goals, headless on the accelerated renderer
// (SDL_VIDEODRIVER=offscreen):
//  - a steady frame of a Classic game with its full deal and a match in flight allocates nothing on the
//    heap; its CPU time is reported beside the raw draw of the very quads the frame drew (the frame's
//    SDL_RenderGeometry calls recorded and replayed), as a ratio, in one run;
//  - the free-card test over a full layout of 104 turned cards: under 20 us for the whole layout;
//  - a tap on a matching card starts its flight within the same frame.
#include "bench/AllocCounter.h"
#include "framework/display/zelMain.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cClassicGame.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/zelMainStub.h"
#include "tests/support/ArtFixture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

// ---- The frame's quads, recorded on their way to SDL ------------------------------------------------------

namespace {

struct Batch {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
bool gRecording = false;
std::vector<Batch> gBatches;
// Allocations made inside the GPU driver (llvmpipe compiles a shader the first time it meets a drawing
// state): they are the driver's, not the game's, and are left out of the count.
long gDriverAllocations = 0;

} // namespace

// The engine's painter calls this one (the program's own definition comes first); it hands every call on.
extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int numVertices, const int* indices, int numIndices) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
    static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    if (gRecording) {
        gBatches.push_back({texture,
                            {vertices, vertices + numVertices},
                            indices ? std::vector<int>(indices, indices + numIndices) : std::vector<int>{}});
    }
    const long before = bench::allocations();
    const int answer = real(renderer, texture, vertices, numVertices, indices, numIndices);
    gDriverAllocations += bench::allocations() - before;
    return answer;
}

namespace {

// Forces the GPU to finish the frame (one pixel read back), the same way for both ways of drawing.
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

void frame() {
    platform::Clock::advance(1000.0 / 60);
    platform::NativeStage::instance().frame();
}

// The whole game, started as the binary starts it, with a Classic level dealt and ready to play.
struct Game {
    std::filesystem::path data;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<zelMainStub> app;
    cClassicGame* classic = nullptr;
    std::string error;
};

Game& game() {
    static Game g = [] {
        Game s;
        s.data = std::filesystem::temp_directory_path() / ("bench_cardgame_" + std::to_string(getpid()));
        std::filesystem::create_directories(s.data);
        std::ofstream(s.data / "toggles.json") << R"({"toggles":["videorewards","buycards"]})";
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
        cPrePlay::levelName = "Classic";
        cMain::bTimed = false;
        cMain::thisPtr->scene->requestState(cState::GAME);
        s.classic = dynamic_cast<cClassicGame*>(cMain::thisPtr->scene.get());
        for (int i = 0; i < 600 && !s.classic->bReadyToPlay; ++i) {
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

Game* gameOrSkip(benchmark::State& state) {
    Game& g = game();
    if (!g.classic) {
        state.SkipWithError(("no game: " + g.error + " (set SDL_VIDEODRIVER=offscreen)").c_str());
        return nullptr;
    }
    return &g;
}

// A free card of the bottom row, with the open card made its neighbour so that the card matches.
cBaseCardGame::CardPtr matchingCard(cClassicGame& classic) {
    for (const auto& card : (*classic.visibleRows)[0]) {
        if (card && card->isPlayable()) {
            const std::int32_t below = card->faceValue == 1 ? 13 : card->faceValue - 1;
            classic.playCard->initCard(below, cCard::CLUBS);
            classic.playCard->showFace();
            classic.playCard->setDealt(true);
            return card;
        }
    }
    return nullptr;
}

// Starts a match with a real tap on the card's place; the game takes it within the frame.
void tapToMatch(const cBaseCardGame::CardPtr& card) {
    const platform::Point at = card->localToGlobal({0, 0});
    zelMain::_engine->pointerDown(at.x, at.y);
    zelMain::_engine->pointerUp(at.x, at.y);
}

// The match undone and every tween of it over: the table as before.
void undoAndSettle(cClassicGame& classic) {
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    classic.sceneButtonPressed("btnUndo");
    // Long enough for the sparks and sparkles of the match to have died out (their pool's work is over).
    for (int i = 0; i < 400; ++i) {
        frame();
    }
}

// Frames 3 to 9 of a match: the card flies, the old open card waits, the points fly to the score.
constexpr int kFlightFrames = 7;

void BM_ClassicFrameWithAMatchInFlight(benchmark::State& state) {
    Game* g = gameOrSkip(state);
    if (!g) {
        return;
    }
    cClassicGame& classic = *g->classic;
    SDL_Renderer* renderer = g->runtime->renderer();
    long allocations = 0;
    long measured = 0;
    double frameMs = 0;
    double rawMs = 0;
    double cpuMs = 0;
    double rawCpuMs = 0;
    int inFlight = kFlightFrames;
    for (auto _ : state) {
        if (inFlight == kFlightFrames) {
            state.PauseTiming();
            undoAndSettle(classic);
            const auto card = matchingCard(classic);
            frame(); // the open card made anew is drawn once
            tapToMatch(card);
            frame(); // the tap's frame: the match begins (its tweens and labels are made here)
            frame(); // the flight's first frame, where the GPU driver meets the flight's drawing states
            finish(renderer);
            inFlight = 0;
            state.ResumeTiming();
        }
        const long before = bench::allocations() - gDriverAllocations;
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        frame();
        finish(renderer);
        cpuMs += threadCpuMs() - c0;
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::allocations() - gDriverAllocations - before;
        ++measured;
        frameMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        // The same quads again, straight to SDL: recorded from one more frame of the flight, replayed.
        state.PauseTiming();
        gBatches.clear();
        gRecording = true;
        zelMain::_engine->render();
        gRecording = false;
        state.ResumeTiming();
        const auto t2 = std::chrono::steady_clock::now();
        const double c2 = threadCpuMs();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Batch& b : gBatches) {
            SDL_RenderGeometry(renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.empty() ? nullptr : b.indices.data(), static_cast<int>(b.indices.size()));
        }
        finish(renderer);
        rawCpuMs += threadCpuMs() - c2;
        rawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t2).count();
        ++inFlight;
    }
    const double n = static_cast<double>(measured);
    std::size_t quads = 0;
    for (const Batch& b : gBatches) {
        quads += b.indices.size() / 6;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["driver_allocs"] = static_cast<double>(gDriverAllocations);
    state.counters["frame_ms"] = frameMs / n;
    state.counters["raw_draw_ms"] = rawMs / n;
    state.counters["ratio"] = rawMs > 0 ? frameMs / rawMs : 0;
    state.counters["frame_cpu_ms"] = cpuMs / n;
    state.counters["raw_draw_cpu_ms"] = rawCpuMs / n;
    state.counters["cpu_ratio"] = rawCpuMs > 0 ? cpuMs / rawCpuMs : 0;
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["draw_calls"] = static_cast<double>(gBatches.size());
    state.SetLabel("goal: 0 allocations");
}

void BM_TapStartsTheFlightInItsFrame(benchmark::State& state) {
    Game* g = gameOrSkip(state);
    if (!g) {
        return;
    }
    cClassicGame& classic = *g->classic;
    long late = 0;
    double tapUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        undoAndSettle(classic);
        const auto card = matchingCard(classic);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        tapToMatch(card);
        tapUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        const double x = card->x();
        frame();
        // Within the tap's own frame the card has begun to move.
        if (!platform::Juggler::instance().containsTweens(static_cast<const platform::DisplayObject*>(card.get())) ||
            card->x() == x) {
            ++late;
        }
        state.ResumeTiming();
    }
    state.counters["taps_not_flying_in_their_frame"] = static_cast<double>(late);
    state.counters["tap_us"] = tapUs / static_cast<double>(state.iterations());
    state.SetLabel("goal: 0 taps late");
}

// ---- The free-card test --------------------------------------------------------------------------------

void BM_FreeCardTest104(benchmark::State& state) {
    if (!game().classic) {
        loadGameArt(); // the game's own start loaded the art otherwise
    }
    auto deck = std::make_shared<cDeck>(512, -125, cDeck::CardCallback{}, false);
    for (int i = 0; i < 104; ++i) {
        deck->newCardFromSequence();
    }
    std::mt19937 random(104);
    std::uniform_real_distribution<double> x(60, 964), y(60, 390), r(-90, 90);
    for (int i = 0; i < 104; ++i) {
        const auto card = deck->dealNext(x(random), y(random), 0, true, true, false, false);
        card->setRotation(r(random));
    }
    for (auto _ : state) {
        deck->calculateCardPlayability(true, true);
    }
    std::int32_t free = 0;
    for (const auto& card : deck->getCards()) {
        free += card->playableFlag() ? 1 : 0;
    }
    state.counters["free_cards"] = free;
    state.SetLabel("goal: under 20 us");
}

} // namespace

BENCHMARK(BM_ClassicFrameWithAMatchInFlight)->Iterations(210);
BENCHMARK(BM_TapStartsTheFlightInItsFrame)->Iterations(20);
BENCHMARK(BM_FreeCardTest104);

BENCHMARK_MAIN();
