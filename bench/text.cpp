// Text labels: laying a 40-character text out in a 300 x 40 box with the standard font (goal: under
// 20 us), and setting an unchanged text (goal: no layout at all, one comparison).
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/cAtlas.h"
#include "tests/support/ArtFixture.h"

#include <benchmark/benchmark.h>

namespace {

// Two texts of 40 characters, so that every set is a change.
const char* kTexts[2] = {"Clear the rows before the torches go out", "Gold coins wait in the tomb of the king!"};

void BM_LayoutFortyCharacters(benchmark::State& state) {
    loadGameArt();
    zelQuadBatch label(300, 40, cFontManager::getStandardFont());
    long i = 0;
    for (auto _ : state) {
        label.setText(kTexts[i++ & 1]);
        benchmark::DoNotOptimize(label.numQuads());
    }
    state.counters["layouts"] = label.layouts;
    state.counters["size"] = cFontManager::getStandardFont()->lastFontSize;
    state.counters["passes"] = cFontManager::getStandardFont()->lastPasses;
}
BENCHMARK(BM_LayoutFortyCharacters)->Unit(benchmark::kMicrosecond);

void BM_UnchangedText(benchmark::State& state) {
    loadGameArt();
    zelQuadBatch label(300, 40, cFontManager::getStandardFont());
    label.setText(kTexts[0]);
    const int before = label.layouts;
    for (auto _ : state) {
        label.setText(kTexts[0]);
        benchmark::DoNotOptimize(label.textWidth);
    }
    state.counters["extra_layouts"] = label.layouts - before;
}
BENCHMARK(BM_UnchangedText)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
