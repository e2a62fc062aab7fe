// The display engine's speed and memory goals, headless on the accelerated renderer
// (SDL_VIDEODRIVER=offscreen), side by side in one run:
//  - a frame of 300 rotated, alpha-blended 89 x 124 pictures from one page through the display list costs
//    the game thread at most 1.5 times the CPU time of the same quads handed to SDL in one
//    SDL_RenderGeometry call (cold, as frames come after the GPU's work, and warm), and at most 1.3 times
//    its wall time (with the GPU's work);
//  - a steady frame of the whole frame loop, and of the test card with the pointer moving over its
//    buttons, allocates nothing on the heap;
//  - from process start to the first drawn frame: under 150 ms with Mesa's shader cache warm (the cold
//    figure is reported beside it).
#include "bench/AllocCounter.h"
#include "bench/Child.h"
#include "bench/GameStart.h"
#include "bench/Timing.h"
#include "bench/Window.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelMainRoot.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/Juggler.h"
#include "src/testcard/cTestCard.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPictures = 300;
constexpr int kW = 89;
constexpr int kH = 124;
struct Scene {
    SDL_Renderer* renderer = nullptr;
    std::string rendererName;
    std::shared_ptr<platform::Texture> page;
    std::vector<std::shared_ptr<platform::Texture>> pictures;
};

Scene& scene() {
    static Scene s = [] {
        Scene sc;
        sc.renderer = bench::sharedWindow().renderer;
        sc.rendererName = bench::sharedWindow().rendererName;
        // One page of ten pictures, each with a transparent 1-pixel margin.
        platform::Bitmap b(1024, 256, 0x00000000);
        for (int i = 0; i < 10; ++i) {
            b.fillRect(i * (kW + 2) + 1, 1, kW, kH, 0xff000000u | static_cast<std::uint32_t>(0x203040 * (i + 1)));
            b.fillRect(i * (kW + 2) + 6, 6, kW - 10, kH - 10, 0xfff3e6c8);
        }
        sc.page = platform::Texture::fromBitmap(std::move(b));
        for (int i = 0; i < 10; ++i) {
            sc.pictures.push_back(platform::Texture::fromTexture(sc.page, {double(i * (kW + 2) + 1), 1, kW, kH}));
        }
        return sc;
    }();
    return s;
}

// Where picture i lies and how it is turned; the same for both ways of drawing.
struct Placement {
    double x, y, radians, alpha;
};
Placement placement(int i) {
    return {60.0 + (i * 37) % 900, 60.0 + (i * 53) % 480, i * 0.37, 0.5 + (i % 5) * 0.1};
}

// The 300 pictures as display-list images, turned about their centres.
void addPictures(platform::DisplayObjectContainer& parent, Scene& s) {
    for (int i = 0; i < kPictures; ++i) {
        auto img = std::make_shared<platform::Image>(s.pictures[static_cast<std::size_t>(i % 10)]);
        Placement p = placement(i);
        img->setPivotX(kW / 2.0);
        img->setPivotY(kH / 2.0);
        img->setX(p.x);
        img->setY(p.y);
        img->setRotation(p.radians);
        img->setAlpha(p.alpha);
        parent.addChild(img);
    }
}

Scene* sceneOrSkip(benchmark::State& state) {
    Scene& s = scene();
    if (!s.renderer) {
        state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
        return nullptr;
    }
    return &s;
}

// A fresh frame loop on the virtual clock (services, the native stage) for the benchmarks that run it.
Scene* frameLoopOrSkip(benchmark::State& state) {
    Scene* s = sceneOrSkip(state);
    if (s) {
        platform::resetServices();
        platform::Clock::useVirtual(true);
        platform::NativeStage::instance().reset(1024, 600);
    }
    return s;
}

// An engine over the scene's renderer with the 300 pictures on its stage.
std::unique_ptr<platform::Engine> pictureEngine(Scene& s) {
    platform::NativeStage::instance().reset(1024, 600);
    auto engine = std::make_unique<platform::Engine>(platform::NativeStage::instance(), nullptr);
    engine->setRenderer(s.renderer);
    addPictures(engine->stage(), s);
    return engine;
}

void BM_DisplayList300(benchmark::State& state) {
    Scene* sp = sceneOrSkip(state);
    if (!sp) {
        return;
    }
    Scene& s = *sp;
    auto owned = pictureEngine(s);
    platform::Engine& engine = *owned;
    engine.render();
    bench::finish(s.renderer);
    long before = bench::allocations();
    for (auto _ : state) {
        engine.render();
        bench::finish(s.renderer);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = engine.lastDrawCalls();
    state.SetLabel(s.rendererName);
}

// The same 300 quads as plain SDL vertices for one SDL_RenderGeometry call.
struct RawQuads {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    SDL_Texture* tex = nullptr;
};

RawQuads rawQuads(Scene& s, platform::Painter& painter) {
    RawQuads q;
    q.tex = painter.gpuTexture(*s.page);
    for (int i = 0; i < kPictures; ++i) {
        Placement p = placement(i);
        const auto& pic = s.pictures[static_cast<std::size_t>(i % 10)];
        const platform::Rect& r = pic->region();
        double cs = std::cos(p.radians), sn = std::sin(p.radians);
        const double lx[4] = {0, kW, 0, kW}, ly[4] = {0, 0, kH, kH};
        float u[4] = {float(r.x / 1024), float(r.right() / 1024), float(r.x / 1024), float(r.right() / 1024)};
        float w[4] = {float(r.y / 256), float(r.y / 256), float(r.bottom() / 256), float(r.bottom() / 256)};
        int base = static_cast<int>(q.v.size());
        for (int k = 0; k < 4; ++k) {
            double dx = lx[k] - kW / 2.0, dy = ly[k] - kH / 2.0;
            SDL_FPoint pos{float(p.x + dx * cs - dy * sn), float(p.y + dx * sn + dy * cs)};
            q.v.push_back({pos, {255, 255, 255, Uint8(std::lround(p.alpha * 255))}, {u[k], w[k]}});
        }
        for (int k : {0, 1, 2, 1, 3, 2}) {
            q.idx.push_back(base + k);
        }
    }
    SDL_SetTextureBlendMode(q.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(q.tex, SDL_ScaleModeLinear);
    return q;
}

// What the game thread hands SDL for the raw frame: the same clearing as the engine (black, then the
// stage's colour in its viewport) and the one call.
void submitRaw(SDL_Renderer* r, const RawQuads& q) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect vp{0, 0, 1024, 600};
    SDL_RenderFillRect(r, &vp);
    SDL_RenderGeometry(r, q.tex, q.v.data(), int(q.v.size()), q.idx.data(), int(q.idx.size()));
}

void BM_RawGeometry300(benchmark::State& state) {
    Scene* sp = sceneOrSkip(state);
    if (!sp) {
        return;
    }
    Scene& s = *sp;
    platform::Painter painter(s.renderer);
    RawQuads q = rawQuads(s, painter);
    for (auto _ : state) {
        submitRaw(s.renderer, q);
        bench::finish(s.renderer);
    }
    state.SetLabel(s.rendererName);
}

// Both ways of drawing in turns within one run (which goes first alternates), so that the machine's load
// weighs on both alike. For each: the game thread's CPU time to build and hand over the frame (the display
// list's own cost), and the wall time until the GPU has drawn it. Medians of the frames.
// Cold: each frame is built right after the GPU drew the last one, as frames come in the game: the GPU's
// threads have pushed the display list's nodes out of the caches. Warm: built a second time straight away,
// the code's own cost.
void sideBySide(benchmark::State& state, bool warm) {
    Scene* sp = sceneOrSkip(state);
    if (!sp) {
        return;
    }
    Scene& s = *sp;
    auto owned = pictureEngine(s);
    platform::Engine& engine = *owned;
    platform::Painter painter(s.renderer);
    RawQuads q = rawQuads(s, painter);
    bench::Samples listCpu, rawCpu, listWall, rawWall;
    auto measure = [&](const auto& submit, bench::Samples& cpu, bench::Samples& wall) {
        double w0 = bench::wallUs();
        if (warm) {
            submit();
        }
        double c0 = bench::threadCpuUs();
        submit();
        cpu.add(bench::threadCpuUs() - c0);
        bench::finish(s.renderer);
        wall.add(bench::wallUs() - w0);
    };
    auto listFrame = [&] { measure([&] { engine.render(); }, listCpu, listWall); };
    auto rawFrame = [&] { measure([&] { submitRaw(s.renderer, q); }, rawCpu, rawWall); };
    long n = 0;
    for (auto _ : state) {
        if (n++ % 2 == 0) {
            listFrame();
            rawFrame();
        } else {
            rawFrame();
            listFrame();
        }
    }
    const double lc = listCpu.median(), rc = rawCpu.median(), lw = listWall.median(), rw = rawWall.median();
    state.counters["list_cpu_us"] = lc;
    state.counters["raw_cpu_us"] = rc;
    state.counters["cpu_ratio"] = rc > 0 ? lc / rc : 0;
    if (!warm) {
        state.counters["list_wall_ms"] = lw / 1000;
        state.counters["raw_wall_ms"] = rw / 1000;
        state.counters["wall_ratio"] = rw > 0 ? lw / rw : 0;
    }
    state.SetLabel(s.rendererName +
                   (warm ? ", warm; goal: cpu_ratio <= 1.5" : ", goals: cpu_ratio <= 1.5, wall_ratio <= 1.3"));
}

void BM_SideBySide(benchmark::State& state) {
    sideBySide(state, false);
}

void BM_SideBySideWarm(benchmark::State& state) {
    sideBySide(state, true);
}

// The whole frame loop in steady state: services, an enter-frame listener that turns every picture, a
// tween that never ends, the engine's frame and drawing.
void BM_SteadyFrameLoop(benchmark::State& state) {
    Scene* sp = frameLoopOrSkip(state);
    if (!sp) {
        return;
    }
    Scene& s = *sp;
    auto engine = std::make_unique<platform::Engine>(platform::NativeStage::instance(), nullptr);
    engine->setRenderer(s.renderer);
    engine->start();
    auto layer = std::make_shared<platform::Sprite>();
    engine->stage().addChild(layer);
    for (int i = 0; i < kPictures; ++i) {
        auto img = std::make_shared<platform::Image>(s.pictures[static_cast<std::size_t>(i % 10)]);
        Placement p = placement(i);
        img->setX(p.x);
        img->setY(p.y);
        img->setAlpha(p.alpha);
        layer->addChild(img);
    }
    layer->addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) {
        for (const auto& c : layer->children()) {
            c->setRotation(c->rotation() + 0.01);
        }
    });
    auto tween = std::make_shared<platform::Tween>(layer, 2.0, "easeInOut");
    tween->animate("alpha", 0.5).setRepeatCount(0).setReverse(true);
    platform::Juggler::instance().add(tween);
    platform::Timers::setInterval(100, [] {});
    for (int i = 0; i < 10; ++i) { // warm up: every buffer reaches its size
        platform::Clock::advance(1000.0 / 60);
        platform::NativeStage::instance().frame();
    }
    bench::finish(s.renderer);
    long before = bench::allocations();
    for (auto _ : state) {
        platform::Clock::advance(1000.0 / 60);
        platform::NativeStage::instance().frame();
        bench::finish(s.renderer);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    platform::Juggler::instance().purge();
    engine.reset();
    platform::resetServices();
}

// Where the pointer is on frame i of its round: along the row of the test card's button, check box and
// slider and back a little lower, so that it comes over each of them and leaves it again every round.
constexpr int kPointerRound = 64;
std::pair<double, double> pointerAt(int i) {
    int k = i % kPointerRound;
    double t = k < kPointerRound / 2 ? k : kPointerRound - 1 - k;
    return {20 + t * 31.0, k < kPointerRound / 2 ? 96.0 : 112.0};
}

// The test card as the game shows it (its art, labels, button, check box and slider), frame after frame
// with the pointer moving over the widgets: the heap allocations of a steady frame, and what a frame costs.
void BM_TestCardPointerFrames(benchmark::State& state) {
    Scene* sp = frameLoopOrSkip(state);
    if (!sp) {
        return;
    }
    Scene& s = *sp;
    platform::Engine::setDefaultRenderer(s.renderer);
    const auto data = std::filesystem::temp_directory_path() / ("zendral_bench_" + std::to_string(getpid()));
    platform::LocalStore::setDataDir(data);
    cAtlas::currentStep = 0;
    zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
    zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
    long allocs = 0;
    double frames = 0;
    bench::Samples cpu;
    {
        zelMain app([] { return std::make_shared<cTestCard>(); });
        platform::Engine* engine = platform::Engine::current();
        auto frame = [&](int i) {
            auto [x, y] = pointerAt(i);
            platform::NativeStage::instance().mouseMove(x, y);
            engine->pointerMove(x, y, false);
            platform::Clock::advance(1000.0 / 60);
            platform::NativeStage::instance().frame();
        };
        int i = 0;
        while (!(zelMainRoot::thisPtr && zelMainRoot::thisPtr->hasEventListener(platform::Event::ENTER_FRAME)) &&
               i < 100) {
            frame(i++);
        }
        for (int k = 0; k < 3 * kPointerRound; ++k) { // warm up: every buffer reaches its size
            frame(i++);
        }
        bench::finish(s.renderer);
        long before = bench::allocations();
        for (auto _ : state) {
            double c0 = bench::threadCpuUs();
            frame(i++);
            cpu.add(bench::threadCpuUs() - c0);
            bench::finish(s.renderer);
        }
        allocs = bench::allocations() - before;
        frames = static_cast<double>(state.iterations());
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["frame_cpu_us"] = cpu.median();
    state.SetLabel(s.rendererName + ", goal: allocs_per_frame = 0");
    platform::Engine::setDefaultRenderer(nullptr);
    zelMain::atlasInitLoader = nullptr;
    zelMain::atlasInitNext = nullptr;
    platform::resetServices();
    std::filesystem::remove_all(data);
}

// The start-up, run in a child process of its own (see startUpChild): from the moment the child is
// started to its first drawn frame, and to the first frame that shows the test card's art. Cold: Mesa's
// shader cache is a new, empty folder; warm: the same folder again. Medians of a few starts each.
void BM_StartToFirstFrame(benchmark::State& state) {
    char self[4096] = {0};
    ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
        state.SkipWithError("cannot find this program");
        return;
    }
    const std::string program(self, static_cast<std::size_t>(len));
    struct Figures {
        bench::Samples first{64}, art{64}, window{64}, framework{64};
    } cold, warm;
    const auto cacheRoot = std::filesystem::temp_directory_path() / ("zendral_shaders_" + std::to_string(getpid()));
    auto start = [&](const std::filesystem::path& cache, Figures& into) {
        double t0 = bench::wallUs();
        bench::Child c = bench::spawnChild({program, "--start-up-child"},
                                           {"MESA_SHADER_CACHE_DIR=" + cache.string(), "SDL_VIDEODRIVER=offscreen"});
        std::string out = bench::finishChild(c);
        double first = bench::valueIn(out, "first_frame_us"), art = bench::valueIn(out, "art_frame_us");
        double window = bench::valueIn(out, "window_us"), framework = bench::valueIn(out, "framework_us");
        if (first > 0) {
            into.first.add((first - t0) / 1000);
            into.art.add((art - t0) / 1000);
            into.window.add((window - t0) / 1000);
            into.framework.add((framework - t0) / 1000);
        }
    };
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            const auto cache = cacheRoot / std::to_string(run);
            std::filesystem::create_directories(cache); // Mesa makes its cache only inside a folder that exists
            start(cache, cold);                         // nothing cached yet
            for (int again = 0; again < 3; ++again) {
                start(cache, warm);
            }
        }
    }
    std::filesystem::remove_all(cacheRoot);
    if (warm.first.size() == 0) {
        state.SkipWithError("the start-up child did not draw a frame (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    state.counters["warm_first_frame_ms"] = warm.first.median();
    state.counters["cold_first_frame_ms"] = cold.first.median();
    state.counters["warm_art_frame_ms"] = warm.art.median();
    state.counters["cold_art_frame_ms"] = cold.art.median();
    state.counters["warm_window_ms"] = warm.window.median();
    state.counters["warm_framework_ms"] = warm.framework.median();
    state.SetLabel("process start to first drawn frame; goal: warm_first_frame_ms < 150");
}

// The same for the real program: the release binary next to this one, started headless for one frame.
void BM_GameProcessOneFrame(benchmark::State& state) {
    char self[4096] = {0};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
    dir = dir.substr(0, dir.rfind('/'));
    std::string game = dir + "/zendral";
    if (access(game.c_str(), X_OK) != 0) {
        state.SkipWithError("the game binary is not built next to the benchmark");
        return;
    }
    std::string cmd = "'" + game + "' --headless --virtual-clock --frames 1 >/dev/null 2>&1";
    for (auto _ : state) {
        int rc = std::system(cmd.c_str());
        benchmark::DoNotOptimize(rc);
    }
    state.SetLabel("whole process, start to exit after frame 1");
}

// The child of BM_StartToFirstFrame: the game's own start (the runtime's headless window, the framework
// with the test card, the frame loop) and the moments it reached, on the clock both processes share.
int startUpChild() {
    double window = 0, framework = 0, first = 0, art = 0;
    int frames = 0;
    {
        bench::GameStart game;
        if (!game.open()) {
            return 1;
        }
        window = bench::wallUs();
        game.start();
        framework = bench::wallUs();
        game.frame();
        game.finish();
        first = bench::wallUs();
        frames = 1 + game.frameUntilArtShown();
        game.finish();
        art = bench::wallUs();
    }
    std::printf("window_us=%.1f framework_us=%.1f first_frame_us=%.1f art_frame_us=%.1f frames_to_art=%d\n", window,
                framework, first, art, frames);
    std::fflush(stdout);
    return 0;
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayList300)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RawGeometry300)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SideBySideWarm)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SteadyFrameLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_TestCardPointerFrames)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_GameProcessOneFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--start-up-child") {
        return startUpChild();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
