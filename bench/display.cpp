// The display engine's speed and memory goals, headless on the accelerated renderer
// (SDL_VIDEODRIVER=offscreen):
//  - a frame of 300 rotated, alpha-blended 89 x 124 pictures from one page through the display list
//    costs at most 1.3 times the same quads handed to SDL in one SDL_RenderGeometry call (side by side);
//  - a steady frame of the whole frame loop allocates nothing on the heap;
//  - from process start to the first drawn frame: under 0.3 s.
#include "bench/AllocCounter.h"
#include "framework/display/zelMain.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/tween/Juggler.h"
#include "src/testcard/cTestCard.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPictures = 300;
constexpr int kW = 89;
constexpr int kH = 124;
const auto kProcessStart = std::chrono::steady_clock::now();

// How long this process has existed, from the kernel's record of its start (10 ms steps): this also
// counts the time before main, such as loading the shared libraries.
double processAgeMs() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) {
        return -1;
    }
    char buf[2048] = {0};
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::string stat(buf, n);
    auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    // Fields after the command name: state is field 3, starttime field 22.
    std::size_t pos = close + 2;
    for (int field = 3; field < 22 && pos != std::string::npos; ++field) {
        pos = stat.find(' ', pos);
        if (pos != std::string::npos) {
            ++pos;
        }
    }
    if (pos == std::string::npos) {
        return -1;
    }
    double startTicks = std::strtod(stat.c_str() + pos, nullptr);
    double uptime = 0;
    if (std::FILE* u = std::fopen("/proc/uptime", "r")) {
        if (std::fscanf(u, "%lf", &uptime) != 1) {
            uptime = 0;
        }
        std::fclose(u);
    }
    return (uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

struct Scene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string rendererName;
    std::shared_ptr<platform::Texture> page;
    std::vector<std::shared_ptr<platform::Texture>> pictures;
};

Scene& scene() {
    static Scene s = [] {
        Scene sc;
        SDL_Init(SDL_INIT_VIDEO);
        sc.window = SDL_CreateWindow("bench", 0, 0, 1024, 600, SDL_WINDOW_HIDDEN);
        sc.renderer = sc.window ? SDL_CreateRenderer(sc.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (sc.renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(sc.renderer, &info);
            sc.rendererName = info.name;
        }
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

// Forces the GPU to finish the frame (one pixel read back), the same way for both benchmarks.
void finish(SDL_Renderer* r) {
    std::uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
    benchmark::DoNotOptimize(px);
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
    finish(s.renderer);
    long before = bench::allocations();
    for (auto _ : state) {
        engine.render();
        finish(s.renderer);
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

void drawRaw(SDL_Renderer* r, const RawQuads& q) {
    // The same clearing as the engine: black, then the stage's colour in its viewport.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect vp{0, 0, 1024, 600};
    SDL_RenderFillRect(r, &vp);
    SDL_RenderGeometry(r, q.tex, q.v.data(), int(q.v.size()), q.idx.data(), int(q.idx.size()));
    finish(r);
}

void BM_RawGeometry300(benchmark::State& state) {
    Scene& s = scene();
    if (!s.renderer) {
        state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    platform::Painter painter(s.renderer);
    RawQuads q = rawQuads(s, painter);
    for (auto _ : state) {
        drawRaw(s.renderer, q);
    }
    state.SetLabel(s.rendererName);
}

// Both ways of drawing in turns within one run, so that the machine's load weighs on both alike.
void BM_SideBySide(benchmark::State& state) {
    Scene* sp = sceneOrSkip(state);
    if (!sp) {
        return;
    }
    Scene& s = *sp;
    auto owned = pictureEngine(s);
    platform::Engine& engine = *owned;
    platform::Painter painter(s.renderer);
    RawQuads q = rawQuads(s, painter);
    double listMs = 0, rawMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.render();
        finish(s.renderer);
        auto t1 = std::chrono::steady_clock::now();
        drawRaw(s.renderer, q);
        auto t2 = std::chrono::steady_clock::now();
        listMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        rawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["display_list_ms"] = listMs / n;
    state.counters["raw_geometry_ms"] = rawMs / n;
    state.counters["ratio"] = rawMs > 0 ? listMs / rawMs : 0;
    state.SetLabel(s.rendererName + ", goal: ratio <= 1.3");
}

// The whole frame loop in steady state: services, an enter-frame listener that turns every picture, a
// tween that never ends, the engine's frame and drawing.
void BM_SteadyFrameLoop(benchmark::State& state) {
    Scene& s = scene();
    if (!s.renderer) {
        state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    platform::resetServices();
    platform::Clock::useVirtual(true);
    platform::NativeStage::instance().reset(1024, 600);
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
    finish(s.renderer);
    long before = bench::allocations();
    for (auto _ : state) {
        platform::Clock::advance(1000.0 / 60);
        platform::NativeStage::instance().frame();
        finish(s.renderer);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    platform::Juggler::instance().purge();
    engine.reset();
    platform::resetServices();
}

// From the start of this process to the game's first frame drawn: window, renderer, the framework's start
// with the test card, the first frame and its pixels read back. Measured once, in the first run.
void BM_StartToFirstFrame(benchmark::State& state) {
    static double firstMs = -1, windowMs = 0, frameMs = 0, ageMs = -1;
    static std::string name;
    if (firstMs < 0) {
        Scene& s = scene(); // the window and renderer, as the runtime opens them
        windowMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
        if (!s.renderer) {
            state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
            return;
        }
        platform::resetServices();
        platform::NativeStage::instance().reset(1024, 600);
        platform::Engine::setDefaultRenderer(s.renderer);
        zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
        zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
        {
            zelMain app([] { return std::make_shared<cTestCard>(); });
            auto frameStart = std::chrono::steady_clock::now();
            platform::NativeStage::instance().frame();
            finish(s.renderer);
            frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
            firstMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
            ageMs = processAgeMs();
        }
        platform::Engine::setDefaultRenderer(nullptr);
        zelMain::atlasInitLoader = nullptr;
        zelMain::atlasInitNext = nullptr;
        name = s.rendererName;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(firstMs);
    }
    state.counters["start_to_first_frame_ms"] = firstMs;
    state.counters["process_age_at_first_frame_ms"] = ageMs;
    state.counters["of_which_window_ms"] = windowMs;
    state.counters["of_which_frame1_ms"] = frameMs;
    state.SetLabel(name);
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

} // namespace

BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayList300)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawGeometry300)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SteadyFrameLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GameProcessOneFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
