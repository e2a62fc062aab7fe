// The game's start and its scenes, headless (SDL_VIDEODRIVER=offscreen for the accelerated renderer):
//  - from process start to the first frame that draws the interactive main menu: under 0.3 s, with where
//    the time goes (atlas pages, fonts, sounds, scene files, the menu's build);
//  - resident memory with the menu shown and every sound and track registered: under 120 MB (and the peak);
//  - a steady frame on the menu and on every other scene (its start's work over: the menu's staged sound
//    loading, a card game's deal): 0 heap allocations, and its CPU time (a layout game with its largest
//    shipped layout);
//  - the peak resident memory over a long play through every scene and the menu's dialogs: under 120 MB;
//  - a scene change (menu to options and back, menu to a stand-in scene and back): under 8 ms of CPU each.
#include "bench/AllocCounter.h"
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/text/cFontManager.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/display/TextureData.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cSceneData.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cLayoutString.h"
#include "src/pool/cParticlePool.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "src/zelMainStub.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const auto kProcessStart = Clock::now();

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double cpuMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1000 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// VmRSS or VmHWM of this process, in MB.
double memoryMb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::atof(line.c_str() + std::string(field).size() + 1) / 1024.0;
        }
    }
    return -1;
}

// The game as the runtime starts it: a hidden window and its renderer, the entry object with cMain as the
// engine's root, frames until the main menu has been drawn once. Made once per process.
struct Game {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<zelMainStub> app;
    double startMs = 0;     // process start to the first frame that drew the menu
    double windowMs = 0;    // of which: the window and renderer
    double atlasMs = 0;     // the five atlas pages built (and their description), one a frame
    double gameStartMs = 0; // the frame of the whole game start (fonts, scene files, sounds, menu)
    int frames = 0;
    std::string rendererName;
    void (*finishGl)() = nullptr;
    // The game's own part of the frames so far (the runtime's present and the GL driver left out).
    long gameAllocations = 0;
    double gameCpuMs = 0;

    // A frame as the runtime runs it: the game's frame, then the present, and the headless GL frame finished
    // (without a present SDL queues every frame's drawing: hundreds of MB over a long play).
    void frame() {
        platform::Clock::advance(1000.0 / 60);
        const long allocationsBefore = bench::allocations();
        const double cpuBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        platform::NativeStage::instance().frame();
        gameCpuMs += cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
        gameAllocations += bench::allocations() - allocationsBefore;
        if (renderer) {
            SDL_RenderPresent(renderer);
        }
        if (finishGl) {
            finishGl();
        }
        ++frames;
    }
};

Game& game() {
    static Game g = [] {
        Game game;
        const auto dataDir = std::filesystem::temp_directory_path() / ("zendral-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir);
        platform::LocalStore::setDataDir(dataDir);
        std::ofstream(dataDir / "toggles.json") << R"({"toggles":["videorewards","buycards"]})";
        // As main() starts: the atlas pages decode on worker threads while the window is made.
        cAtlas::prefetch(1024);
        SDL_Init(SDL_INIT_VIDEO);
        game.window = SDL_CreateWindow("bench", 0, 0, 1024, 600, SDL_WINDOW_HIDDEN);
        game.renderer = game.window ? SDL_CreateRenderer(game.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!game.renderer) {
            return game;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(game.renderer, &info);
        game.rendererName = info.name;
        if (SDL_GL_GetCurrentContext() != nullptr) {
            game.finishGl = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
        game.windowMs = msSince(kProcessStart);
        platform::Clock::useVirtual(true);
        platform::NativeStage::instance().reset(1024, 600);
        platform::Engine::setDefaultRenderer(game.renderer);
        zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
        zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
        game.app = std::make_unique<zelMainStub>([] { return std::make_shared<cMain>(); });
        // The frames before the one that runs the whole game start load the atlas pages.
        double before = 0;
        while (!(cMain::thisPtr && cMain::thisPtr->scene) && game.frames < 60) {
            const auto frameStart = Clock::now();
            game.frame();
            const double ms = msSince(frameStart);
            if (cMain::thisPtr && cMain::thisPtr->scene) {
                game.gameStartMs = ms;
            } else {
                before += ms;
            }
        }
        game.atlasMs = before;
        game.frame(); // the menu's first frame, drawn
        game.startMs = msSince(kProcessStart);
        return game;
    }();
    return g;
}

cStandardScene* scene() {
    return cMain::thisPtr->scene.get();
}

void BM_StartToInteractiveMenu(benchmark::State& state) {
    Game& g = game();
    if (!g.renderer || !cMain::thisPtr) {
        state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    // Where the start's own frame goes, measured again piece by piece.
    auto timed = [](auto fn) {
        const auto t = Clock::now();
        fn();
        return msSince(t);
    };
    const double fontsMs = timed([] { cFontManager::init(); });
    const double sceneFilesMs = timed([] { cSceneData::init(); });
    // A second registry becomes the instance while it lives: the game's own is put back after it.
    cSoundManager* const gameSounds = cSoundManager::instance;
    const double soundsMs = timed([] {
        cSoundManager sounds;
        sounds.loadSfx(cMain::soundsList, 1);
        sounds.loadMusic(cMain::musicList);
    });
    cSoundManager::instance = gameSounds;
    const double particlesMs = timed([] { cParticlePool::init(1000); });
    const double menuMs = timed([] { scene()->requestState(cState::MENU); });
    for (auto _ : state) {
        benchmark::ClobberMemory();
    }
    state.counters["start_to_menu_ms"] = g.startMs;
    state.counters["window_ms"] = g.windowMs;
    state.counters["atlas_pages_ms"] = g.atlasMs;
    state.counters["game_start_frame_ms"] = g.gameStartMs;
    state.counters["fonts_ms"] = fontsMs;
    state.counters["scene_files_ms"] = sceneFilesMs;
    state.counters["sounds_ms"] = soundsMs;
    state.counters["particles_ms"] = particlesMs;
    state.counters["menu_build_ms"] = menuMs;
    state.counters["frames"] = g.frames;
    state.SetLabel(g.rendererName + ", goal: start_to_menu_ms < 300");
}
BENCHMARK(BM_StartToInteractiveMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames until the scene is steady: on the menu until the start's staged loading of the sound effects (one
// every 0.1 s, about five seconds) is over; in a card game until its deal is over and play has begun; then
// two seconds more. Answers the frames run.
int settle(Game& g) {
    int n = 0;
    auto run = [&](auto done, int limit) {
        for (int i = 0; i < limit && !done(); ++i, ++n) {
            g.frame();
        }
    };
    const std::string& lastEffect = cMain::soundsList[cMain::soundsList.size() - 2];
    run(
        [&] {
            const cSfx* sfx = cSoundManager::instance ? cSoundManager::instance->sfx(lastEffect) : nullptr;
            return sfx == nullptr || sfx->isLoaded();
        },
        1200);
    // At most ten seconds: a round opened straight from the menu, without a room of the map, may never begin.
    if (auto* cardGame = dynamic_cast<cBaseCardGame*>(scene())) {
        run([cardGame] { return cardGame->bReadyToPlay; }, 600);
    }
    run([] { return false; }, 120);
    return n;
}

void BM_MenuMemory(benchmark::State& state) {
    Game& g = game();
    if (!g.renderer || !cMain::thisPtr) {
        state.SkipWithError("no renderer");
        return;
    }
    // As the menu first shows, and once the start's staged loading of the effects is over.
    state.counters["rss_first_menu_frames_mb"] = memoryMb("VmRSS:");
    settle(g);
    for (auto _ : state) {
        g.frame();
    }
    state.counters["rss_mb"] = memoryMb("VmRSS:");
    state.counters["peak_rss_mb"] = memoryMb("VmHWM:");
    state.SetLabel("goal: rss_mb < 120");
}
BENCHMARK(BM_MenuMemory)->Iterations(10)->Unit(benchmark::kMillisecond);

// The layout game's hand-off for the shipped layout with the most cards.
void chooseLargestLayout() {
    const Settings& s = Settings::getInstance();
    std::size_t most = 0;
    for (int id = 1;; ++id) {
        const std::string& layout = s.getSolitaireLevelValueById("random", std::to_string(id));
        if (layout.empty()) {
            break;
        }
        if (const std::size_t cards = cLayoutString::parse(layout).size(); cards > most) {
            most = cards;
            cSolitaireSelect::currentGroup = "random";
            cSolitaireSelect::currentLevelName = s.getSolitaireLevelNameById("random", std::to_string(id));
            cSolitaireSelect::currentLayout = layout;
        }
    }
}

// Heap allocations of a steady frame in the scene of a state (a layout game: its largest shipped layout).
void BM_SteadyFrameAllocations(benchmark::State& state) {
    Game& g = game();
    if (!g.renderer || !cMain::thisPtr) {
        state.SkipWithError("no renderer");
        return;
    }
    const auto target = static_cast<std::int32_t>(state.range(0));
    if (target == cState::GAME_PRESET) {
        chooseLargestLayout();
    }
    if (target != cState::MENU) {
        scene()->requestState(target);
    }
    state.counters["settle_frames"] = settle(g);
    const long before = g.gameAllocations;
    const double gameCpuBefore = g.gameCpuMs;
    const double cpuBefore = cpuMs();
    for (auto _ : state) {
        g.frame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(g.gameAllocations - before) / frames);
    // The game's frame on its thread, and the whole process's CPU with the present: the GL driver's
    // drawing and its own threads count there too (Mesa's software rasterizer where there is no GPU).
    state.counters["game_cpu_ms_per_frame"] = (g.gameCpuMs - gameCpuBefore) / frames;
    state.counters["cpu_ms_per_frame"] = (cpuMs() - cpuBefore) / frames;
    state.SetLabel(std::string(cState::name(target)) + ", goal: 0 allocations");
    if (target != cState::MENU) {
        scene()->requestState(cState::MENU);
        g.frame();
    }
}
BENCHMARK(BM_SteadyFrameAllocations)
    ->ArgName("state")
    ->Arg(cState::MENU)
    ->Arg(cState::PRE_PLAY)
    ->Arg(cState::SOLITAIRE_SELECT)
    ->Arg(cState::HELP)
    ->Arg(cState::GAME)
    ->Arg(cState::GAME_PRESET)
    ->Arg(cState::GAME_52)
    ->Arg(cState::GAME_EDIT)
    ->Arg(cState::GAME_OVER)
    ->Arg(cState::MAP)
    ->Arg(cState::PAYGATE)
    ->Arg(cState::GAME_OVER_MAP)
    ->Arg(cState::COMPLETE)
    ->Arg(cState::GAME_STANDARD)
    ->Arg(cState::GAME_SPEED)
    ->Arg(cState::GAME_ACTION)
    ->Arg(cState::GAME_MONTE)
    ->Arg(cState::GAME_MAP_PRESET)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

// Resident memory over a long play: every scene shown in turn, ten times over, with the options, the shop
// and the quit question opened on the menu each time; the peak must stay under 120 MB.
void BM_LongPlayMemory(benchmark::State& state) {
    Game& g = game();
    if (!g.renderer || !cMain::thisPtr) {
        state.SkipWithError("no renderer");
        return;
    }
    const std::int32_t scenes[] = {cState::PRE_PLAY,      cState::SOLITAIRE_SELECT, cState::HELP,
                                   cState::GAME,          cState::GAME_OVER,        cState::GAME_PRESET,
                                   cState::GAME_52,       cState::GAME_OVER_PRESET, cState::MAP,
                                   cState::GAME_STANDARD, cState::GAME_SPEED,       cState::GAME_ACTION,
                                   cState::GAME_MONTE,    cState::GAME_MAP_PRESET,  cState::GAME_OVER_MAP,
                                   cState::PAYGATE,       cState::COMPLETE};
    auto frames = [&g](int n) {
        for (int i = 0; i < n; ++i) {
            g.frame();
        }
    };
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            for (const std::int32_t target : scenes) {
                if (target == cState::GAME_PRESET) {
                    chooseLargestLayout();
                }
                scene()->requestState(target);
                frames(90);
                scene()->requestState(cState::MENU);
                frames(30);
            }
            scene()->showOptionsScreen();
            frames(40);
            scene()->showCoinStore();
            frames(40);
            scene()->backPressed();
            frames(40);
            if (round == 0) {
                state.counters["rss_after_1_round_mb"] = memoryMb("VmRSS:");
            }
        }
    }
    state.counters["rss_mb"] = memoryMb("VmRSS:");
    state.counters["peak_rss_mb"] = memoryMb("VmHWM:");
    state.SetLabel("10 rounds, goal: peak_rss_mb < 120");
}
BENCHMARK(BM_LongPlayMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU time of one scene change there and back: the options dialog opened and closed on the menu (0), or
// the menu to a stand-in scene and back (its state).
void BM_SceneChangeCpu(benchmark::State& state) {
    Game& g = game();
    if (!g.renderer || !cMain::thisPtr) {
        state.SkipWithError("no renderer");
        return;
    }
    const auto target = static_cast<std::int32_t>(state.range(0));
    double there = 0, back = 0;
    for (auto _ : state) {
        double t = cpuMs();
        if (target == 0) {
            scene()->showOptionsScreen();
        } else {
            scene()->requestState(target);
        }
        there += cpuMs() - t;
        for (int i = 0; i < 40; ++i) {
            g.frame();
        }
        t = cpuMs();
        if (target == 0) {
            scene()->options->getButtonPointer("close1")->cbFunc("close1");
        } else {
            scene()->requestState(cState::MENU);
        }
        back += cpuMs() - t;
        for (int i = 0; i < 40; ++i) {
            g.frame();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["there_cpu_ms"] = there / n;
    state.counters["back_cpu_ms"] = back / n;
    state.SetLabel(std::string(target == 0 ? "options" : cState::name(target)) + ", goal: < 8 ms each");
}
BENCHMARK(BM_SceneChangeCpu)
    ->ArgName("state")
    ->Arg(0)
    ->Arg(cState::HELP)
    ->Arg(cState::SOLITAIRE_SELECT)
    ->Arg(cState::GAME)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The game goes before the process's exit handlers, as the runtime ends it: pictures that class-wide
    // values still hold would otherwise free their textures after the graphics driver has shut down.
    if (Game& g = game(); g.renderer) {
        g.app.reset();
        platform::TextureData::forgetRenderer(g.renderer);
        platform::Engine::setDefaultRenderer(nullptr);
        SDL_DestroyRenderer(g.renderer);
        SDL_DestroyWindow(g.window);
        SDL_Quit();
    }
    return 0;
}
