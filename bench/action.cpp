// The action round's speed goal, headless on the accelerated renderer (SDL_VIDEODRIVER=offscreen), started as
// the binary starts it: a steady frame of the round with its creature crawling and a thrown scepter in flight
// allocates nothing on the heap (goal 0); its CPU time on the game thread and its wall time (the GPU's drawing
// waited for), medians per frame. The round is the first action room's layout with scepters on its upper
// layer and one creature that outlives every throw, so the frames go on throw after throw; the frame of a
// throw and the frame of its hit (sounds, the bar's new pixels) are left out, every frame from a few after the
// hit to the card's hiding is measured.
#include "bench/AllocCounter.h"
#include "bench/GameStart.h"
#include "bench/Timing.h"
#include "framework/display/zelMain.h"
#include "platform/display/Engine.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cAttackGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

// The next scepter of the upper layer played with a real tap and thrown: true once a shot flies.
bool throwNext(bench::GameStart& game, cAttackGame& g) {
    for (const auto& card : g.playDeck->getCards()) {
        if (card->faceSuit != cCard::WEAPON || card->bPlayed || !card->isPlayable()) {
            continue;
        }
        const platform::Point at = card->localToGlobal({0, 0});
        zelMain::_engine->pointerDown(at.x, at.y);
        zelMain::_engine->pointerUp(at.x, at.y);
        for (int i = 0; i < 21; ++i) {
            game.frame(); // the scepter lands on the pile
        }
        g.spiderPressed(0);
        return !g.play().shots().empty();
    }
    return false;
}

void BM_ActionFrameWithACreatureAndAThrowInFlight(benchmark::State& state) {
    bench::GameStart game;
    if (!game.open()) {
        state.SkipWithError("no window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    std::filesystem::create_directories(game.dataDir());
    std::ofstream(game.dataDir() / "toggles.json") << R"({"toggles":["videorewards","buycards","attack_help"]})";
    cMain::sceneFactory = [](std::int32_t s) {
        return s == cState::GAME_ACTION ? std::make_shared<BenchAttack>() : cMain::makeScene(s);
    };
    game.start([] { return std::make_shared<cMain>(); });
    for (int i = 0; i < 120 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
        game.frame();
    }
    if (!(cMain::thisPtr && cMain::thisPtr->scene)) {
        state.SkipWithError("the game never reached its menu");
        return;
    }
    // The room as the pre-play screen starts it.
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::currentRoom = 8;
    cBaseCardGame::coinsEarnedOnLevelComplete = 75;
    cMain::thisPtr->scene->requestState(cState::GAME_ACTION);
    auto* g = dynamic_cast<cAttackGame*>(cMain::thisPtr->scene.get());
    for (int i = 0; i < 900 && g && !g->bReadyToPlay; ++i) {
        game.frame();
    }
    if (!g || !g->bReadyToPlay) {
        state.SkipWithError("play never began");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        game.frame();
    }
    // The game's music would go on to its next piece now and then (a change, not a steady frame).
    if (cSoundManager::instance) {
        cSoundManager::instance->stopAllMusic();
    }
    bench::Samples cpu, wall;
    long allocations = 0;
    long steady = 0;
    int throws = 0;
    for (auto _ : state) {
        if (g->play().shots().empty() || g->play().hitPending()) {
            state.PauseTiming();
            if (g->play().shots().empty()) {
                if (!throwNext(game, *g)) {
                    state.SkipWithError("no scepter left to throw");
                    return;
                }
                ++throws;
            }
            // The throw's frame and the hit's frame, and a few after: the card then flies on past the hit.
            for (int i = 0; i < 60 && g->play().hitPending(); ++i) {
                game.frame();
            }
            for (int i = 0; i < 3; ++i) {
                game.frame();
            }
            game.finish();
            state.ResumeTiming();
            if (g->play().shots().empty()) {
                continue;
            }
        }
        const long before = bench::allocations();
        const double c0 = bench::threadCpuUs();
        const double w0 = bench::wallUs();
        game.frame();
        game.finish();
        cpu.add(bench::threadCpuUs() - c0);
        wall.add(bench::wallUs() - w0);
        allocations += bench::allocations() - before;
        ++steady;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(1L, steady));
    state.counters["frame_cpu_us"] = cpu.median();
    state.counters["frame_wall_us"] = wall.median();
    state.counters["steady_frames"] = static_cast<double>(steady);
    state.counters["throws"] = throws;
    state.SetLabel("room 1-1-8, a creature crawling and a scepter in flight, goal: 0 allocations");
}
BENCHMARK(BM_ActionFrameWithACreatureAndAThrowInFlight)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
