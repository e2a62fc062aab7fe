// What a script costs the frame loop: headless runs of 100 frames (software renderer, virtual clock, no
// game on the stage) with scripts of 1 to 1,000,000 lines whose events all come after those frames, so that
// every run does the same work but look its frames up. The goal: a frame costs the same whatever the
// script's length (a scan of the whole script once cost about 2.7 ms a frame per million lines).
#include "platform/runtime/Runtime.h"
#include "platform/store/LocalStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr long kFrames = 100;

std::filesystem::path benchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zendral-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

void BM_FrameWithAScriptOfLines(benchmark::State& state) {
    const std::filesystem::path dir = benchFolder();
    platform::LocalStore::setDataDir(dir);
    platform::RunOptions options;
    options.headless = true;
    options.software = true;
    options.virtualClock = true;
    options.width = 64;
    options.height = 64;
    options.frames = kFrames;
    for (long i = 0; i < state.range(0); ++i) {
        platform::ScriptEvent e;
        e.frame = kFrames + 1 + i;
        e.kind = platform::ScriptEvent::Kind::Move;
        options.script.push_back(e);
    }
    {
        platform::Runtime runtime(std::move(options));
        std::string error;
        if (!runtime.open(&error)) {
            state.SkipWithError(error.c_str());
        } else {
            for (auto _ : state) {
                benchmark::DoNotOptimize(runtime.run());
            }
            state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations() * kFrames),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                             benchmark::Counter::OneK::kIs1000);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithAScriptOfLines)->Arg(1)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
