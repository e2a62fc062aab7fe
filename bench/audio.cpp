// Playing an effect: everything is decoded at start, so a play must neither allocate nor read a file.
// Counted here over many plays (allocations through operator new, read calls through /proc/self/io).
#include "platform/audio/Audio.h"
#include "platform/runtime/Services.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"

#include "bench/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using platform::Audio;

// Walks the file's "key: value" pairs until the syscr count, which the kernel keeps for the whole
// process, so reads made by other threads count too. Answers -1 when the file can't be read or has
// no such key.
long readCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscr:") {
            return value;
        }
    }
    return -1;
}

void BM_PlayEffect(benchmark::State& state) {
    if (!Audio::open()) {
        state.SkipWithError("no audio device (set SDL_AUDIODRIVER=dummy)");
        return;
    }
    const char* names[] = {"sfx/mouse_click.ogg", "sfx/card_placed.ogg", "sfx/match.ogg", "sfx/swoosh1.ogg"};
    platform::Sound sounds[4];
    for (int i = 0; i < 4; ++i) {
        // Loading happens before either count is taken, so its reads and allocations stay out of
        // the result.
        sounds[i] = Audio::loadEmbedded(names[i]);
    }
    long calibration = readCalls();
    calibration = readCalls() - calibration; // what asking costs by itself
    long readsBefore = readCalls();
    // Taken after readCalls(), whose stream and string may allocate; at the end the allocations
    // are read first for the same reason.
    long allocsBefore = bench::allocations();
    long plays = 0;
    for (auto _ : state) {
        platform::Channel c = Audio::play(sounds[plays % 4], 0.6);
        Audio::setVolume(c, 0.5);
        benchmark::DoNotOptimize(c);
        ++plays;
    }
    long allocs = bench::allocations() - allocsBefore;
    // One readCalls() falls inside the measured span, so its own cost comes off: if asking takes 3
    // reads, a loop that reads nothing gives 3 - 3 = 0.
    long reads = readCalls() - readsBefore - calibration;
    state.counters["allocations"] = static_cast<double>(allocs);
    state.counters["read_calls"] = static_cast<double>(reads);
    state.counters["plays"] = static_cast<double>(plays);
    // The library may call this function several times while choosing an iteration count, so each
    // run closes the device it opened.
    Audio::close();
}
BENCHMARK(BM_PlayEffect);

// The way the game plays: by name through the registry, once every effect has loaded.
void BM_PlaySfxByName(benchmark::State& state) {
    platform::Juggler juggler;
    cSoundManager manager(juggler);
    if (!Audio::available()) {
        state.SkipWithError("no audio device (set SDL_AUDIODRIVER=dummy)");
        return;
    }
    manager.loadSfx(cSoundManager::EFFECTS);
    // The cap of 1000 rounds ends the wait even if the effect never reports itself loaded.
    for (int i = 0; i < 1000 && !manager.sfx("slice")->isLoaded(); ++i) {
        platform::runFrame();
        manager.update(0.2);
    }
    const char* names[] = {"mouse_click", "card_placed", "match", "swoosh1", "stone_move"};
    long calibration = readCalls();
    calibration = readCalls() - calibration;
    long readsBefore = readCalls();
    long allocsBefore = bench::allocations();
    long plays = 0;
    for (auto _ : state) {
        // Names repeat every 5 plays and the second argument every 3, so 15 pairs occur: play 7
        // takes "match" with 0.6.
        manager.playSfx(names[plays % 5], 0.5 + 0.1 * static_cast<double>(plays % 3));
        ++plays;
    }
    state.counters["allocations"] = static_cast<double>(bench::allocations() - allocsBefore);
    state.counters["read_calls"] = static_cast<double>(readCalls() - readsBefore - calibration);
    Audio::close();
}
BENCHMARK(BM_PlaySfxByName);

} // namespace

BENCHMARK_MAIN();
