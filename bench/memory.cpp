// Resident memory, headless on the accelerated renderer (SDL_VIDEODRIVER=offscreen), as the kernel counts
// it (VmRSS, and VmHWM for the peak, from /proc/PID/status), each figure from a process of its own:
//  - a bare SDL GL window (an SDL window and renderer that drew one frame): the floor;
//  - the real game binary at its main menu (started headless, read from outside five seconds in, when every
//    sound is registered and loaded and the menu music plays); set ZENDRAL_GAME_BEFORE to another binary to
//    weigh it in the same run;
//  - the test card with every sound of the game registered, the menu music playing (the main menu's
//    load), and again while a second track fades in over it (a cross-fade).
// Goal: under 120 MB at the main menu.
#include "bench/Child.h"
#include "bench/GameStart.h"
#include "bench/Timing.h"
#include "bench/Window.h"
#include "src/audio/cSoundManager.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string selfPath() {
    char self[4096] = {0};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
}

void printMemory(const char* prefix, const bench::Memory& m) {
    std::printf("%s_rss_mb=%.1f %s_hwm_mb=%.1f %s_anon_mb=%.1f %s_file_mb=%.1f\n", prefix, m.rssMb, prefix, m.hwmMb,
                prefix, m.anonMb, prefix, m.fileMb);
}

int bareWindowChild() {
    SDL_Renderer* renderer = bench::sharedWindow().renderer;
    if (!renderer) {
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    bench::finish(renderer);
    SDL_RenderPresent(renderer);
    printMemory("bare", bench::memoryOf("self"));
    return 0;
}

// The test card, then every effect and track registered the way the root object registers them.
int soundsChild() {
    bench::GameStart game;
    if (!game.open()) {
        return 1;
    }
    game.start();
    game.frameUntilArtShown();
    printMemory("card", bench::memoryOf("self"));
    cSoundManager* sounds = cSoundManager::instance;
    if (!sounds) {
        return 1;
    }
    sounds->loadSfx(cSoundManager::EFFECTS, 1);
    sounds->loadMusic(cSoundManager::MUSIC);
    sounds->playMusic("menu_music_1");
    sounds->fadeMusicIn("menu_music_1", 3);
    cSfx* last = sounds->sfx("slice");
    for (int i = 0; i < 2000 && !(last && last->isLoaded()); ++i) {
        game.frame();
    }
    for (int i = 0; i < 300 && !sounds->music("menu_music_1")->loaded(); ++i) {
        game.frame();
    }
    printMemory("sounds", bench::memoryOf("self"));
    // A scene change: the menu track fades out while the game track fades in.
    sounds->fadeAllMusicOut(3);
    sounds->playMusic("game_music_1");
    sounds->fadeMusicIn("game_music_1", 3);
    for (int i = 0; i < 300 && !sounds->music("game_music_1")->loaded(); ++i) {
        game.frame();
    }
    for (int i = 0; i < 30; ++i) {
        game.frame();
    }
    printMemory("crossfade", bench::memoryOf("self"));
    std::fflush(stdout);
    return 0;
}

// The real binary at its main menu, weighed from outside after five seconds of running.
bench::Memory gameAtMenu(const std::string& binary, bool software = false) {
    const auto data = std::filesystem::temp_directory_path() / ("zendral_mem_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {binary, "--headless", "--frames", "420", "--data-dir", data.string()};
    if (software) {
        args.emplace_back("--software");
    }
    bench::Child c = bench::spawnChild(args);
    bench::Memory m;
    const double t0 = bench::wallUs();
    while (bench::wallUs() - t0 < 5e6) {
        bench::Memory now = bench::memoryOf(std::to_string(c.pid));
        if (now.rssMb < 0) {
            break; // it has ended
        }
        m = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bench::finishChild(c);
    std::filesystem::remove_all(data);
    return m;
}

struct Figure {
    std::string name;
    bench::Samples rss{16}, hwm{16}, anon{16}, file{16};
    void add(const bench::Memory& m) {
        if (m.rssMb > 0) {
            rss.add(m.rssMb);
            hwm.add(m.hwmMb);
            anon.add(m.anonMb);
            file.add(m.fileMb);
        }
    }
};

// The figures a child printed under a prefix.
bench::Memory printed(const std::string& out, const std::string& prefix) {
    return {bench::valueIn(out, prefix + "_rss_mb"), bench::valueIn(out, prefix + "_hwm_mb"),
            bench::valueIn(out, prefix + "_anon_mb"), bench::valueIn(out, prefix + "_file_mb")};
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare-window") {
        return bareWindowChild();
    }
    if (argc > 1 && std::string(argv[1]) == "--sounds") {
        return soundsChild();
    }
    const std::string self = selfPath();
    const std::string dir = self.substr(0, self.rfind('/'));
    std::vector<std::pair<std::string, std::string>> games;
    if (const char* before = std::getenv("ZENDRAL_GAME_BEFORE")) {
        games.emplace_back("game at its main menu (" + std::string(before) + ")", before);
    }
    games.emplace_back("game at its main menu (" + dir + "/zendral)", dir + "/zendral");
    std::vector<Figure> figures(5 + games.size());
    figures[0].name = "bare SDL GL window";
    figures[1].name = "test card";
    figures[2].name = "test card + every sound, menu music playing";
    figures[3].name = "  ... and a second track cross-fading in";
    for (std::size_t g = 0; g < games.size(); ++g) {
        figures[4 + g].name = games[g].first;
    }
    figures.back().name = "  ... the same with the software renderer";
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 0; run < runs; ++run) {
        bench::Child bare = bench::spawnChild({self, "--bare-window"});
        std::string out = bench::finishChild(bare);
        figures[0].add(printed(out, "bare"));
        bench::Child sounds = bench::spawnChild({self, "--sounds"});
        out = bench::finishChild(sounds);
        figures[1].add(printed(out, "card"));
        figures[2].add(printed(out, "sounds"));
        figures[3].add(printed(out, "crossfade"));
        for (std::size_t g = 0; g < games.size(); ++g) {
            figures[4 + g].add(gameAtMenu(games[g].second));
        }
        figures.back().add(gameAtMenu(games.back().second, true));
    }
    std::printf("Resident memory, headless (medians of %d runs; goal: under 120 MB at the main menu)\n", runs);
    std::printf("%-70s %10s %10s %10s %10s\n", "", "VmRSS MB", "VmHWM MB", "RssAnon", "RssFile");
    for (const Figure& f : figures) {
        std::printf("%-70s %10.1f %10.1f %10.1f %10.1f\n", f.name.c_str(), f.rss.median(), f.hwm.median(),
                    f.anon.median(), f.file.median());
    }
    return 0;
}
