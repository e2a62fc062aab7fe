// The adventure map's own work: laying out the rooms and hallways of the largest floor (the map scene's
// whole floor set-up must stay under 10 ms of CPU), and a frame of a coasting fling, which must allocate
// nothing.
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapGrid.h"
#include "src/scenes/map/cMapScroll.h"

#include "bench/AllocCounter.h"

#include <benchmark/benchmark.h>

namespace {

// The floor of the shipped map with the most rooms.
std::pair<int, int> largestFloor() {
    std::pair<int, int> best{1, 1};
    for (int p = 1; p <= cMap::PYRAMIDS; ++p) {
        for (int f = 1; f <= cMap::FLOORS; ++f) {
            if (cMap::roomCount(p, f) > cMap::roomCount(best.first, best.second)) {
                best = {p, f};
            }
        }
    }
    return best;
}

void BM_PlaceLargestFloor(benchmark::State& state) {
    const auto [p, f] = largestFloor();
    for (auto _ : state) {
        const cMapGrid::Floor floor = cMapGrid::place(cMapGrid::floorCells(p, f));
        benchmark::DoNotOptimize(floor.rooms.data());
    }
    state.counters["rooms"] = cMap::roomCount(p, f);
}
BENCHMARK(BM_PlaceLargestFloor)->Unit(benchmark::kMicrosecond);

void BM_CoastingFrame(benchmark::State& state) {
    cMapScroll scroll;
    scroll.startDrag(0, 0, 512, 300);
    for (int i = 1; i <= 10; ++i) {
        scroll.update(i * 5.0, i * 3.0, 1.0 / 60);
    }
    scroll.release();
    const long before = bench::allocations();
    for (auto _ : state) {
        // A fling that never quite stops: the speed is put back now and then.
        if (scroll.mapVelocity.x < 1e-3) {
            scroll.mapVelocity = {300, 180};
        }
        scroll.update(0, 0, 1.0 / 60);
        benchmark::DoNotOptimize(scroll.endFrame(false));
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CoastingFrame)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
