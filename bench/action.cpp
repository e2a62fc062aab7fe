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
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cAttackGame.h"

#include <benchmark/benchmark.h>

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
    cMain::sceneFactory = [](std::int32_t s) {
        return s == cState::GAME_ACTION ? std::make_shared<BenchAttack>() : cMain::makeScene(s);
    };
    if (!game.startToMenu(R"(["videorewards","buycards","attack_help"])")) {
        state.SkipWithError("the game never reached its menu");
        return;
    }
    auto* g = game.playRoom<cAttackGame>(cState::GAME_ACTION, 1, 1, 8, 75, 60);
    if (!g) {
        state.SkipWithError("play never began");
        return;
    }
    bench::FrameMeter meter;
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
        meter.measure([&game] {
            game.frame();
            game.finish();
        });
    }
    state.counters["allocs_per_frame"] = meter.allocationsPerFrame();
    state.counters["frame_cpu_us"] = meter.cpu.median();
    state.counters["frame_wall_us"] = meter.wall.median();
    state.counters["steady_frames"] = static_cast<double>(meter.frames);
    state.counters["throws"] = throws;
    state.SetLabel("room 1-1-8, a creature crawling and a scepter in flight, goal: 0 allocations");
}
BENCHMARK(BM_ActionFrameWithACreatureAndAThrowInFlight)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
