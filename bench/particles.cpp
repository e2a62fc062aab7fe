// A frame of the particle pool with 1000 live particles must allocate nothing and stay under 0.3 ms:
// effects run while the player plays, on every frame.
#include "src/pool/cParticleEffects.h"
#include "src/pool/cParticlePool.h"

#include "framework/textures/cAtlas.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Juggler.h"

#include "bench/AllocCounter.h"

#include <benchmark/benchmark.h>

namespace {

// The art set's pages, as the game has them before any effect runs.
void loadAtlasPages() {
    static const bool loaded = [] {
        cAtlas::hasContext = [] { return true; };
        cAtlas::initLoader(1024);
        while (!cAtlas::initNext()) {
        }
        return true;
    }();
    (void)loaded;
}

// 1000 dust motes that live for the whole run (their lives are stretched so none ends mid-measure).
std::shared_ptr<platform::Sprite> liveMotes(bool withSpinTweens) {
    loadAtlasPages();
    cParticlePool::clearForTests();
    cParticlePool::init(1000);
    auto scene = std::make_shared<platform::Sprite>();
    for (int i = 0; i < 1000; ++i) {
        auto p = cParticlePool::getFreeParticle("dust", cParticleEffects::updateChestParticle);
        scene->addChild(p);
        p->time = p->maxTime = 1e9;
        p->velocity = {0, -30};
        p->rotSpeed = 90;
        p->setAlpha(0.5);
        if (withSpinTweens) {
            platform::Juggler::instance().tween(p, 1e9, {{"rotation", 900}}, "linear");
        }
    }
    return scene;
}

void BM_ParticleFrame1000(benchmark::State& state) {
    auto scene = liveMotes(false);
    cParticlePool::update(1.0 / 60); // warm
    const long before = bench::allocations();
    for (auto _ : state) {
        cParticlePool::update(1.0 / 60);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["live"] = static_cast<double>(cParticlePool::updating());
}
BENCHMARK(BM_ParticleFrame1000)->Unit(benchmark::kMicrosecond);

// The same frame with every mote's rotation tween advanced too, as the engine's juggler does.
void BM_ParticleFrame1000WithTweens(benchmark::State& state) {
    auto scene = liveMotes(true);
    const long before = bench::allocations();
    for (auto _ : state) {
        cParticlePool::update(1.0 / 60);
        platform::Juggler::instance().advanceTime(1.0 / 60);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    platform::Juggler::instance().purge();
}
BENCHMARK(BM_ParticleFrame1000WithTweens)->Unit(benchmark::kMicrosecond);

// Handing a particle out again (the pool already warm): no allocation either.
void BM_HandOut(benchmark::State& state) {
    auto scene = liveMotes(false);
    cParticlePool::reset();
    const long before = bench::allocations();
    for (auto _ : state) {
        auto p = cParticlePool::getFreeParticle("dust", cParticleEffects::updateChestParticle);
        cParticlePool::killParticle(p.get());
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HandOut);

} // namespace

BENCHMARK_MAIN();
