// The Layouts chooser in the running game (software renderer, virtual clock, a data folder of its own):
//  - a page of twelve level buttons built from a cold cache (each with its layout's miniature, labels and
//    lock), for the page of the shipped data that holds the most cards: under 30 ms of CPU;
//  - the same page shown again from the warm cache: under 2 ms;
//  - a steady frame of the game with that page on the screen (update and drawing): no heap allocation.
#include "bench/AllocCounter.h"
#include "framework/display/zelMain.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cLayoutString.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "src/zelMainStub.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kPerPage = 12;

// The game started up to its menu, then the chooser opened with the "random" list showing.
struct RunningGame {
    std::unique_ptr<zelMainStub> app;
    std::filesystem::path data;

    RunningGame() {
        data = std::filesystem::temp_directory_path() / ("zendral_bench_chooser_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        platform::resetServices();
        platform::Clock::useVirtual(true);
        platform::LocalStore::setDataDir(data);
        platform::NativeStage::instance().reset(1024, 600);
        zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
        zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
        app = std::make_unique<zelMainStub>([] { return std::make_shared<cMain>(); });
        zelMain::_engine->createSoftwareContext();
        for (int i = 0; i < 40 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
            frame();
        }
    }
    ~RunningGame() {
        app.reset();
        platform::LocalStore::flushAll();
        platform::LocalStore::closeAll();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    static void frame() {
        platform::Clock::advance(1000.0 / 60.0);
        platform::NativeStage::instance().frame();
    }
    cSolitaireSelect* chooser() {
        if (!cMain::thisPtr || !cMain::thisPtr->scene) {
            return nullptr;
        }
        if (auto* c = dynamic_cast<cSolitaireSelect*>(cMain::thisPtr->scene.get())) {
            return c;
        }
        cMain::thisPtr->scene->requestState(cState::SOLITAIRE_SELECT);
        auto* c = dynamic_cast<cSolitaireSelect*>(cMain::thisPtr->scene.get());
        if (c) {
            c->openList(cSolitaireSelect::RANDOM);
            for (int i = 0; i < 30; ++i) {
                frame(); // the fades end
            }
        }
        return c;
    }
};

RunningGame& game() {
    static RunningGame running;
    return running;
}

// The page of the "random" group whose layouts hold the most cards, and how many.
std::int32_t busiestPage(std::size_t& cards) {
    const Settings& s = Settings::getInstance();
    std::int32_t best = 0;
    cards = 0;
    for (std::int32_t page = 0;; ++page) {
        std::size_t count = 0;
        bool any = false;
        for (int n = 1; n <= kPerPage; ++n) {
            const std::string& layout = s.getSolitaireLevelValueById("random", std::to_string(page * kPerPage + n));
            any = any || !layout.empty();
            count += cLayoutString::parse(layout).size();
        }
        if (!any) {
            return best;
        }
        if (count > cards) {
            cards = count;
            best = page;
        }
    }
}

// The chooser of the running game with its list open, or none (the benchmark then says why), and the busiest
// page with its cards.
cSolitaireSelect* openChooser(benchmark::State& state, std::int32_t& page, std::size_t& cards) {
    cSolitaireSelect* chooser = game().chooser();
    if (!chooser) {
        state.SkipWithError("the chooser did not open");
    }
    page = busiestPage(cards);
    return chooser;
}

void BM_ChooserPageFromAColdCache(benchmark::State& state) {
    std::size_t cards = 0;
    std::int32_t page = 0;
    cSolitaireSelect* chooser = openChooser(state, page, cards);
    if (!chooser) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        chooser->showPage(page == 0 ? 1 : 0);
        cSolitaireSelect::clearCache();
        state.ResumeTiming();
        chooser->showPage(page);
        benchmark::DoNotOptimize(chooser->pageButtons().data());
    }
    state.counters["cards"] = static_cast<double>(cards);
    state.counters["buttons"] = static_cast<double>(chooser->pageButtons().size());
}
BENCHMARK(BM_ChooserPageFromAColdCache)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ChooserPageFromTheWarmCache(benchmark::State& state) {
    std::size_t cards = 0;
    std::int32_t page = 0;
    cSolitaireSelect* chooser = openChooser(state, page, cards);
    if (!chooser) {
        return;
    }
    chooser->showPage(page);
    chooser->showPage(page == 0 ? 1 : 0);
    for (auto _ : state) {
        chooser->showPage(page);
        benchmark::DoNotOptimize(chooser->pageButtons().data());
    }
}
BENCHMARK(BM_ChooserPageFromTheWarmCache)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SteadyChooserFrame(benchmark::State& state) {
    std::size_t cards = 0;
    std::int32_t page = 0;
    cSolitaireSelect* chooser = openChooser(state, page, cards);
    if (!chooser) {
        return;
    }
    chooser->showPage(page);
    // The game's start goes on for a while after the menu: the sound effects load one every 0.1 s. The
    // measure begins once a second of frames has passed without an allocation.
    for (int i = 0, quiet = 0; i < 3000 && quiet < 60; ++i) {
        const long a = bench::allocations();
        RunningGame::frame();
        quiet = bench::allocations() == a ? quiet + 1 : 0;
    }
    const long before = bench::allocations();
    for (auto _ : state) {
        RunningGame::frame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = zelMain::_engine->lastDrawCalls();
}
BENCHMARK(BM_SteadyChooserFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
