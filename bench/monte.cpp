// The Monte round mid-shuffle, headless on the accelerated renderer (SDL_VIDEODRIVER=offscreen), started as the
// binary starts it: a Monte room dealt, its three cards sliding about the table with the diamond beneath one
// of them.
//  - a steady frame of the shuffle (one in which no round begins) allocates nothing on the heap (goal 0);
//  - its CPU time on the game thread and its wall time (the GPU's drawing waited for), medians per frame.
#include "bench/AllocCounter.h"
#include "bench/GameStart.h"
#include "bench/Timing.h"
#include "platform/embed/Embedded.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cMonte.h"
#include "src/scenes/menus/cPrePlay.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Room 6 of the first floor as shipped, with a long shuffle of slow rounds, so that every measured frame
// falls inside it.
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

void BM_MonteFrameMidShuffle(benchmark::State& state) {
    bench::GameStart game;
    if (!game.open()) {
        state.SkipWithError("no window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    if (!game.startToMenu(R"(["videorewards","buycards","monte_help"])")) {
        state.SkipWithError("the game never reached its menu");
        return;
    }
    // The room as the pre-play screen starts it.
    longShuffleRoom();
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::currentRoom = 6;
    cPrePlay::levelName = "Monte";
    cBaseCardGame::coinsEarnedOnLevelComplete = 75;
    cMain::thisPtr->scene->requestState(cState::GAME_MONTE);
    auto* monte = dynamic_cast<cMonte*>(cMain::thisPtr->scene.get());
    for (int i = 0; i < 900 && monte && monte->phase() != cMonte::Phase::Shuffle; ++i) {
        game.frame();
    }
    if (!monte || monte->phase() != cMonte::Phase::Shuffle) {
        state.SkipWithError("the shuffle never began");
        return;
    }
    // The game's music would go on to its next piece now and then (a change, not a steady frame).
    if (cSoundManager::instance) {
        cSoundManager::instance->stopAllMusic();
    }
    game.frame();
    game.finish();
    bench::Samples cpu, wall;
    long allocations = 0;
    long steady = 0;
    for (auto _ : state) {
        const std::size_t round = monte->shuffleRound();
        const long before = bench::allocations();
        const double c0 = bench::threadCpuUs();
        const double w0 = bench::wallUs();
        game.frame();
        game.finish();
        const double c1 = bench::threadCpuUs();
        const double w1 = bench::wallUs();
        const long made = bench::allocations() - before;
        if (monte->phase() != cMonte::Phase::Shuffle) {
            state.SkipWithError("the shuffle ended");
            return;
        }
        // A frame in which a round begins makes that round's tweens and sound: not a steady frame.
        if (monte->shuffleRound() == round) {
            cpu.add(c1 - c0);
            wall.add(w1 - w0);
            allocations += made;
            ++steady;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(1L, steady));
    state.counters["frame_cpu_us"] = cpu.median();
    state.counters["frame_wall_us"] = wall.median();
    state.counters["steady_frames"] = static_cast<double>(steady);
    state.counters["shuffle_rounds"] = static_cast<double>(monte->shuffleRound());
    state.SetLabel("room 1-1-6 mid-shuffle, goal: 0 allocations");
}
BENCHMARK(BM_MonteFrameMidShuffle)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
