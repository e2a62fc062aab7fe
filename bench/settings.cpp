// A tuning lookup is made at every moment of use (prices, rewards, power-ups): it must stay far below a
// microsecond, so the document is parsed once and its rows indexed.
#include "src/Settings.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GetSettingRow(benchmark::State& state) {
    const Settings& s = Settings::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.getSetting("layoutsRevealCardsCost"));
    }
}
BENCHMARK(BM_GetSettingRow);

void BM_GetSettingMissing(benchmark::State& state) {
    const Settings& s = Settings::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.getSetting("noSuchTuningRow"));
    }
}
BENCHMARK(BM_GetSettingMissing);

void BM_GetRoomRow(benchmark::State& state) {
    const Settings& s = Settings::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.getPyramidLocationData("1", "1", "2", "adjustTime"));
    }
}
BENCHMARK(BM_GetRoomRow);

void BM_GetLevelValueByName(benchmark::State& state) {
    const Settings& s = Settings::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.getSolitaireLevelValue("random", "Pyramid", "decksize"));
    }
}
BENCHMARK(BM_GetLevelValueByName);

} // namespace

BENCHMARK_MAIN();
