// The adventure's collect round, headless on the accelerated renderer (SDL_VIDEODRIVER=offscreen), started as
// the binary starts it: the shipped collect room with the largest layout, its deal over and play begun, the
// "Needed" counter and the webbed cards on the table.
//  - a steady frame allocates nothing on the heap (goal 0);
//  - its CPU time on the game thread and its wall time (the GPU's drawing waited for), medians per frame.
#include "bench/AllocCounter.h"
#include "bench/GameStart.h"
#include "bench/Timing.h"
#include "src/Settings.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapPresetGame.h"
#include "src/scenes/menus/cPrePlay.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Room {
    int pyramid = 0, floor = 0, room = 0;
    std::size_t cards = 0;
};

// The shipped collect room whose layout holds the most cards.
Room largestCollectRoom() {
    const Settings& s = Settings::getInstance();
    Room best;
    for (int p = 1; p <= cMap::PYRAMIDS; ++p) {
        for (int f = 1; f <= cMap::FLOORS; ++f) {
            for (int r = 1; r <= cMap::roomCount(p, f); ++r) {
                const auto value = [&](const char* id) {
                    return s.getPyramidLocationData(std::to_string(p), std::to_string(f), std::to_string(r), id);
                };
                if (value("type") != "collect") {
                    continue;
                }
                const std::size_t cards =
                    cLayoutString::parse(s.getSolitaireLevelValueByMapId("random", value("mapid"))).size();
                if (cards > best.cards) {
                    best = {p, f, r, cards};
                }
            }
        }
    }
    return best;
}

void BM_CollectRoundSteadyFrame(benchmark::State& state) {
    bench::GameStart game;
    if (!game.open()) {
        state.SkipWithError("no window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    if (!game.startToMenu(R"(["videorewards","buycards","goldencards"])")) {
        state.SkipWithError("the game never reached its menu");
        return;
    }
    // The room as the pre-play screen starts it.
    const Room room = largestCollectRoom();
    cPrePlay::levelName = "Collect";
    auto* round = game.playRoom<cMapPresetGame>(cState::GAME_MAP_PRESET, room.pyramid, room.floor, room.room, 125, 120);
    if (!round) {
        state.SkipWithError("play never began");
        return;
    }
    game.frame();
    game.finish();
    int webbed = 0;
    for (const auto& card : round->playDeck->getCards()) {
        webbed += card->getCoverageCount() > 0 ? 1 : 0;
    }
    bench::Samples cpu, wall;
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::allocations();
        const double c0 = bench::threadCpuUs();
        const double w0 = bench::wallUs();
        game.frame();
        game.finish();
        cpu.add(bench::threadCpuUs() - c0);
        wall.add(bench::wallUs() - w0);
        allocations += bench::allocations() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frame_cpu_us"] = cpu.median();
    state.counters["frame_wall_us"] = wall.median();
    state.counters["layout_cards"] = static_cast<double>(room.cards);
    state.counters["webbed_cards"] = webbed;
    state.counters["needed"] = round->needed().count();
    state.SetLabel("room " + std::to_string(room.pyramid) + "-" + std::to_string(room.floor) + "-" +
                   std::to_string(room.room) + ", goal: 0 allocations");
}
BENCHMARK(BM_CollectRoundSteadyFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
