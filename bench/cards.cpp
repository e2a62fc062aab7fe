// A full card layout as the card games deal it: 104 cards (two decks) laid out turned and overlapping, a
// third of them face down, the others face up, some under cobwebs and a few golden, drawn through the
// display list from the game's own atlas pages on the accelerated renderer (SDL_VIDEODRIVER=offscreen).
// Goal: at most 8 draw calls a frame; reported with the game thread's CPU time per frame and the heap
// allocations of a steady frame.
#include "bench/AllocCounter.h"
#include "bench/Timing.h"
#include "bench/Window.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "src/deck/cCard.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCards = 104;

// Eight rows of thirteen, each row a little turned and pushed over the one before, as a layout of the
// card area (1024 x 451) would place them.
void deal(platform::DisplayObjectContainer& table) {
    for (int i = 0; i < kCards; ++i) {
        const int row = i / 13, column = i % 13;
        auto card = std::make_shared<cCard>(column + 1, (i / 13) % 4);
        card->setX(60 + column * 75 + (row % 2) * 20);
        card->setY(70 + row * 45);
        card->setRotation(((i * 37) % 31) - 15);
        if (i % 3 == 0) {
            card->setDealt(true); // face down, with its shadow
        } else {
            card->showFace();
            if (i % 5 == 1) {
                card->setCoverage(1 + i % 6);
            }
            if (i % 13 == 7) {
                card->makeGolden(true);
            }
        }
        table.addChild(card);
    }
}

void BM_Layout104(benchmark::State& state) {
    bench::Window& w = bench::sharedWindow();
    if (!w.renderer) {
        state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    platform::resetServices();
    platform::NativeStage::instance().reset(1024, 600);
    cAtlas::hasContext = [] { return true; };
    cAtlas::currentStep = 0;
    cAtlas::initLoader(1024);
    while (!cAtlas::initNext()) {
    }
    auto engine = std::make_unique<platform::Engine>(platform::NativeStage::instance(), nullptr);
    engine->setRenderer(w.renderer);
    auto table = std::make_shared<platform::Sprite>();
    engine->stage().addChild(table);
    deal(*table);
    for (int i = 0; i < 10; ++i) { // warm up: textures uploaded, every buffer at its size
        engine->render();
        bench::finish(w.renderer);
    }
    bench::Samples cpu;
    long before = bench::allocations();
    for (auto _ : state) {
        double c0 = bench::threadCpuUs();
        engine->render();
        cpu.add(bench::threadCpuUs() - c0);
        bench::finish(w.renderer);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = engine->lastDrawCalls();
    state.counters["quads"] = engine->painter()->quadsDrawn();
    state.counters["frame_cpu_us"] = cpu.median();
    state.SetLabel(w.rendererName + ", goal: draw_calls <= 8");
    table->removeFromParent();
    engine.reset();
    platform::resetServices();
}
BENCHMARK(BM_Layout104)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
