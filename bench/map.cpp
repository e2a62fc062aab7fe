// The adventure map's own work:
//  - building the map of the largest floor: the map picture of tiles and decorations, the rooms, hallways and
//    buttons, the centring and the reveal, as the map scene sets a floor up (goal: under 10 ms of CPU); and the
//    layout of its rooms alone;
//  - a steady frame of the map scene while a fling coasts, with the revealed button's glow, the map drawn
//    (goal: no heap allocation); and the fling's arithmetic alone.
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapGrid.h"
#include "src/scenes/map/cMapPicture.h"
#include "src/scenes/map/cMapScroll.h"

#include "bench/AllocCounter.h"
#include "framework/display/zelSprite.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/tween/Juggler.h"
#include "src/cMapStatus.h"
#include "src/pool/cParticlePool.h"
#include "tests/support/ArtFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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

// The map scene standing on the largest floor, without the rest of the game around it.
struct MapOnLargestFloor {
    cMap scene;
    MapOnLargestFloor() {
        loadGameArt();
        const auto [p, f] = largestFloor();
        cMapStatus::currentPyramid = p;
        cMapStatus::currentFloor = f;
        cMapStatus::freshProgress();
        cMapStatus::setRoom(cMap::roomCount(p, f) / 2); // half the floor passed
    }
    // The floor's set-up as the scene makes it on every visit: a new map with its picture, then the floor.
    void build() {
        scene.sprMap = std::make_shared<zelSprite>();
        scene.sprMap->addChild(cMapPicture::build());
        scene.setupPyramid();
    }
};

void BM_BuildLargestFloorMap(benchmark::State& state) {
    MapOnLargestFloor map;
    for (auto _ : state) {
        map.build();
        benchmark::DoNotOptimize(map.scene.sprMap.get());
        state.PauseTiming();
        map.scene.clearPyramid();
        map.scene.sprMap.reset();
        platform::Juggler::instance().purge();
        state.ResumeTiming();
    }
    state.counters["rooms"] = cMap::roomCount(cMapStatus::currentPyramid, cMapStatus::currentFloor);
    state.SetLabel("goal: < 10 ms of CPU");
}
BENCHMARK(BM_BuildLargestFloorMap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SteadyCoastingMapFrame(benchmark::State& state) {
    MapOnLargestFloor map;
    cParticlePool::init(1000);
    platform::NativeStage::instance().reset(1024, 600);
    platform::Engine engine(
        platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); }, 1024, 600);
    engine.setViewPort({0, 0, 1024, 600});
    if (!engine.createSoftwareContext()) {
        state.SkipWithError("no software renderer");
        return;
    }
    map.build();
    engine.stage().addChild(map.scene.sprMap);
    cMapScroll& scroll = map.scene.scroll;
    auto frame = [&] {
        // A fling that never quite stops: the speed is put back now and then, and it turns at the bounds.
        if (std::abs(scroll.mapVelocity.x) < 1) {
            scroll.mapVelocity = {scroll.mapScrollX > 500 ? -900.0 : 900.0, scroll.mapScrollY > 300 ? -700.0 : 700.0};
        }
        platform::Juggler::instance().advanceTime(1.0 / 60);
        cParticlePool::update(1.0 / 60);
        map.scene.update(1.0 / 60);
        engine.render();
    };
    // The reveal's fade ends and the glow fills up; the lists of the live particles reach their size.
    for (int i = 0; i < 1200; ++i) {
        frame();
    }
    const long before = bench::allocations();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = engine.lastDrawCalls();
    state.SetLabel("software renderer, goal: allocs_per_frame 0");
}
BENCHMARK(BM_SteadyCoastingMapFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
