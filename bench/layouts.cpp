// The Layouts chooser's miniatures, which are most of the work of building one of its pages:
//  - the twelve miniatures of a page built from their layout strings (part of the page's 30 ms of CPU from
//    a cold cache), for the page that holds the most cards;
//  - a steady frame of a page of twelve built miniatures allocates nothing on the heap.
#include "bench/AllocCounter.h"
#include "framework/display/zelSprite.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "src/deck/cLayoutString.h"
#include "src/deck/cPresetRender.h"
#include "tests/support/ArtFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPerPage = 12;

// The layouts of the chooser's page that holds the most cards, in id order.
std::vector<std::string> busiestPage(std::size_t& cards) {
    const Settings& s = Settings::getInstance();
    std::vector<std::string> all;
    for (int id = 1;; ++id) {
        const std::string& layout = s.getSolitaireLevelValueById("random", std::to_string(id));
        if (layout.empty()) {
            break;
        }
        all.push_back(layout);
    }
    std::vector<std::string> best;
    cards = 0;
    for (std::size_t first = 0; first < all.size(); first += kPerPage) {
        std::vector<std::string> page(all.begin() + static_cast<std::ptrdiff_t>(first),
                                      all.begin() +
                                          static_cast<std::ptrdiff_t>(std::min(first + kPerPage, all.size())));
        std::size_t count = 0;
        for (const auto& layout : page) {
            count += cLayoutString::parse(layout).size();
        }
        if (count > cards) {
            cards = count;
            best = page;
        }
    }
    return best;
}

std::vector<std::shared_ptr<zelSprite>> miniatures(const std::vector<std::string>& page) {
    std::vector<std::shared_ptr<zelSprite>> out;
    for (std::size_t n = 0; n < page.size(); ++n) {
        auto picture = std::make_shared<zelSprite>();
        cPresetRender::renderLevel(page[n], 0.2, *picture, 0, 40, static_cast<std::int32_t>(n + 1));
        out.push_back(picture);
    }
    return out;
}

void BM_BuildTwelveMiniatures(benchmark::State& state) {
    loadGameArt();
    std::size_t cards = 0;
    const auto page = busiestPage(cards);
    for (auto _ : state) {
        auto built = miniatures(page);
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_BuildTwelveMiniatures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SteadyFrameOfTwelveMiniatures(benchmark::State& state) {
    loadGameArt();
    std::size_t cards = 0;
    const auto page = busiestPage(cards);
    platform::NativeStage::instance().reset(1024, 600);
    platform::Engine engine(
        platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); }, 1024, 600);
    engine.setViewPort({0, 0, 1024, 600});
    if (!engine.createSoftwareContext()) {
        state.SkipWithError("no software renderer");
        return;
    }
    const auto built = miniatures(page);
    for (std::size_t n = 0; n < built.size(); ++n) {
        built[n]->setX(122 + static_cast<double>(n % 4) * 198);
        built[n]->setY(60 + 150 * static_cast<double>(n / 4));
        engine.stage().addChild(built[n]);
    }
    engine.render();
    const long before = bench::allocations();
    for (auto _ : state) {
        engine.render();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = engine.lastDrawCalls();
}
BENCHMARK(BM_SteadyFrameOfTwelveMiniatures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
