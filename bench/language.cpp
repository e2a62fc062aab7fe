// What a text lookup and a dialog build cost: getText runs for every label a scene or dialog makes, and
// every scene start loads its three shared dialogs from their files.
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/textures/cAtlas.h"
#include "platform/embed/Embedded.h"

#include <benchmark/benchmark.h>

namespace {

void GetTextWithTwoArguments(benchmark::State& state) {
    cLanguage::init("french"); // falls back to English key by key, the longest path
    for (auto _ : state) {
        benchmark::DoNotOptimize(cLanguage::getText("cd_reward", "1,000", 1));
    }
}
BENCHMARK(GetTextWithTwoArguments);

void GetTextOfAMissingKey(benchmark::State& state) {
    cLanguage::init("english");
    for (auto _ : state) {
        benchmark::DoNotOptimize(cLanguage::getText("no_such_key"));
    }
}
BENCHMARK(GetTextOfAMissingKey);

void LoadTheOptionsDialog(benchmark::State& state) {
    cAtlas::hasContext = [] { return true; };
    cAtlas::initLoader(1024);
    while (!cAtlas::initNext()) {
    }
    cFontManager::init();
    cLanguage::init("english");
    zelDialog::standardButton = "btnStandard";
    const auto xml = platform::embedded::text("dialogs/options.xml");
    for (auto _ : state) {
        auto d = zelDialog::load(xml, nullptr, cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
        d->destroy();
    }
}
BENCHMARK(LoadTheOptionsDialog)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
