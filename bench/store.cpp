// A flushed write of the wallet, as the game makes it after every coin change: JSON text, temp file,
// fsync, backup link, rename, fsync of the folder. The goal is under 2 ms on this machine's disk.
#include "platform/store/LocalStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using platform::LocalStore;

std::filesystem::path benchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zendral-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

void BM_FlushedWalletWrite(benchmark::State& state) {
    std::filesystem::path dir = benchFolder();
    LocalStore::setDataDir(dir);
    auto wallet = LocalStore::open("orvandelle_mon");
    wallet->set("diamonds", 3);
    wallet->set("cardBackIndex", 2);
    wallet->set("unlockedCards", LocalStore::Value::array({0, 1, 2}));
    wallet->set("lastBonusDate", "2026-12-27");
    wallet->set("version", 1.2);
    wallet->set("noVideos", false);
    int coins = 100;
    for (auto _ : state) {
        wallet->set("coins", ++coins);
        if (!wallet->flush()) {
            state.SkipWithError("the disk refused the write");
            break;
        }
    }
    LocalStore::closeAll();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushedWalletWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The part of that write that is not the disk: one value changed and the store turned into text.
void BM_WalletToText(benchmark::State& state) {
    LocalStore::Value v = {{"coins", 100},
                           {"diamonds", 3},
                           {"cardBackIndex", 2},
                           {"unlockedCards", {0, 1, 2}},
                           {"lastBonusDate", "2026-12-27"},
                           {"version", 1.2}};
    for (auto _ : state) {
        v["coins"] = v["coins"].get<int>() + 1;
        benchmark::DoNotOptimize(v.dump());
    }
}
BENCHMARK(BM_WalletToText);

} // namespace

BENCHMARK_MAIN();
