// The speed round against its clock, headless on the accelerated renderer (SDL_VIDEODRIVER=offscreen): the
// whole game started as the binary starts it, the first speed room of the map dealt, and play under way with
// the clock running down and the two stone slabs closing in a little every frame. A steady frame allocates
// nothing on the heap (goal 0), also the frames in which the clock's text turns to the next second; their
// CPU time (this thread's) and their time to the GPU's finish are reported, and the same for a frame while
// the rows slide down after the bottom row is cleared.
#include "bench/AllocCounter.h"
#include "bench/GameStart.h"
#include "bench/Timing.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/scenes/map/cRoomData.h"
#include "src/scenes/map/cSpeedGame.h"
#include "src/scenes/menus/cMenu.h"
#include "src/scenes/menus/cPrePlay.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Game {
    bench::GameStart start;
    cSpeedGame* speed = nullptr;
    std::string error;
};

// The game started once for both measures, with the first speed room of the map dealt and a second played.
Game& game() {
    static Game g;
    static const bool bStarted = [](Game& s) {
        if (!s.start.open()) {
            s.error = "no window";
            return false;
        }
        if (!s.start.startToMenu(R"(["videorewards","buycards"])")) {
            s.error = "the game never reached its menu";
            return false;
        }
        cMenu::bAdventureMode = true;
        cMain::bTimed = true;
        cPrePlay::levelName = "Speed";
        std::int32_t room = 1;
        while (room < 60 && cRoomData::read(1, 1, room).type != "speed") {
            ++room;
        }
        // The deal, the stock's fly-in and a second of play.
        s.speed = s.start.playRoom<cSpeedGame>(cState::GAME_SPEED, 1, 1, room, cRoomData::levelCoins("speed"), 60);
        if (!s.speed) {
            s.error = "the round never began";
        }
        return s.speed != nullptr;
    }(g);
    (void)bStarted;
    return g;
}

void BM_SpeedFrameSlabsClosing(benchmark::State& state) {
    Game& g = game();
    if (!g.speed) {
        state.SkipWithError(("no game: " + g.error + " (set SDL_VIDEODRIVER=offscreen)").c_str());
        return;
    }
    cSpeedGame& speed = *g.speed;
    // A long clock, so that every measured frame closes the slabs a little and none ends the round.
    speed.clock.maxTime = 3600;
    speed.clock.time = 3000;
    // The first pixels read back make the GPU driver set itself up: not the game's, not a steady frame.
    for (int i = 0; i < 30; ++i) {
        g.start.frame();
        g.start.finish();
    }
    long allocations = 0;
    long tickAllocations = 0;
    long ticks = 0;
    long allocatingFrames = 0;
    long mostInAFrame = 0;
    bench::Samples cpu;
    bench::Samples wall;
    for (auto _ : state) {
        const double slab = speed.slabLeft->x();
        const auto second = static_cast<long>(std::ceil(speed.clock.time));
        const long before = bench::allocations();
        const double w0 = bench::wallUs();
        const double c0 = bench::threadCpuUs();
        g.start.frame();
        g.start.finish();
        cpu.add(bench::threadCpuUs() - c0);
        wall.add(bench::wallUs() - w0);
        const long made = bench::allocations() - before;
        if (speed.bGameOver || !(speed.slabLeft->x() > slab)) {
            state.SkipWithError("the slabs stood still");
            return;
        }
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        mostInAFrame = std::max(mostInAFrame, made);
        if (static_cast<long>(std::ceil(speed.clock.time)) != second) {
            ++ticks; // the time text shows the next second
            tickAllocations += made;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs_in_second_ticks"] = static_cast<double>(tickAllocations);
    state.counters["second_ticks"] = static_cast<double>(ticks);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["most_in_a_frame"] = static_cast<double>(mostInAFrame);
    state.counters["frame_cpu_ms_median"] = cpu.median() / 1000;
    state.counters["frame_ms_median"] = wall.median() / 1000;
    state.SetLabel("goal: 0 allocations");
}
BENCHMARK(BM_SpeedFrameSlabsClosing)->Iterations(600)->Unit(benchmark::kMillisecond);

// The frames of a slide: the bottom row cleared as matches clear it, then the rows move down for half a second
// (the frame that starts the slide makes its tweens and is left out). The room's rows slide twice: once
// with the row that comes in at the top, once more before the rows empty in place.
void BM_SpeedFrameMidSlide(benchmark::State& state) {
    Game& g = game();
    if (!g.speed) {
        state.SkipWithError(("no game: " + g.error).c_str());
        return;
    }
    cSpeedGame& speed = *g.speed;
    long allocations = 0;
    long frames = 0;
    bench::Samples cpu;
    for (auto _ : state) {
        state.PauseTiming();
        bool bCleared = false;
        const auto bottom = (*speed.visibleRows)[0]; // a copy: the grid shifts once the row is empty
        for (const auto& card : bottom) {
            if (card) {
                card->bPlayed = true;
                card->setVisible(false);
                speed.checkRemoveCardFromRows(card);
                bCleared = true;
            }
        }
        if (!bCleared) {
            state.SkipWithError("no rows left to slide");
            return;
        }
        g.start.frame(); // the slide begins
        state.ResumeTiming();
        for (int i = 0; i < 24; ++i) {
            const long before = bench::allocations();
            const double c0 = bench::threadCpuUs();
            g.start.frame();
            g.start.finish();
            cpu.add(bench::threadCpuUs() - c0);
            allocations += bench::allocations() - before;
            ++frames;
        }
        state.PauseTiming();
        for (int i = 0; i < 30; ++i) {
            g.start.frame();
        }
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frame_cpu_ms_median"] = cpu.median() / 1000;
    state.SetLabel("goal: 0 allocations");
}
BENCHMARK(BM_SpeedFrameMidSlide)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
