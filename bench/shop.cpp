// The coin shop and the get-coins dialog on the main menu, headless (SDL_VIDEODRIVER=offscreen for the
// accelerated renderer), with a stand-in store that sells every pack, so that the shop holds all its rows:
//  - opening the shop (on its coins tab, and on its cards tab) and the get-coins dialog: under 4 ms of CPU;
//  - a steady frame while either is open (the shop on each tab): 0 heap allocations.
#include "bench/AllocCounter.h"
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/native/Device.h"
#include "platform/native/NativeExtension.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "services/connectors/Lumetra.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/cStandardScene.h"
#include "src/core/cMain.h"
#include "src/zelMainStub.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The store of an Android device that sells every pack at one price and needs no consent.
class SellingStore : public platform::NativeExtension {
public:
    explicit SellingStore(StatusSender send) : send_(std::move(send)) {}
    platform::NativeValue call(const std::string& name, const platform::NativeArgs&) override {
        if (name == "requiresDataConsentOptIn") {
            send_("onServiceOptInNotRequired", "");
        } else if (name == "consumePurchase") {
            send_("onConsumeFailed", "");
        } else if (name == "isPurchasingSupported") {
            return true;
        } else if (name == "getPurchaseDisplayPrice") {
            return std::string("$1.99");
        }
        return {};
    }

private:
    StatusSender send_;
};

struct Shop {
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<zelMainStub> app;
    bool rows = false; // the store sells: the pack tabs hold their rows

    void frame() {
        platform::Clock::advance(1000.0 / 60);
        platform::NativeStage::instance().frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    cStandardScene& scene() { return *cMain::thisPtr->scene; }
};

// The game on its main menu, made once per process and never taken down (the process ends with it).
Shop& shop() {
    static Shop& s = *new Shop([] {
        Shop shop;
        const auto dataDir =
            std::filesystem::temp_directory_path() / ("zendral-bench-shop-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir);
        platform::LocalStore::setDataDir(dataDir);
        std::ofstream(dataDir / "toggles.json") << R"({"toggles":["videorewards","buycards"]})";
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1024, 600, SDL_WINDOW_HIDDEN);
        shop.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!shop.renderer) {
            return shop;
        }
        platform::DeviceInfo device = platform::Device::info();
        device.versionText = "Android 13";
        platform::Device::setInfo(device);
        platform::registerNativeExtension(Lumetra::EXTENSION_ID, [](platform::NativeExtension::StatusSender send) {
            return std::make_unique<SellingStore>(std::move(send));
        });
        zelMainStub::licenseKey = "bench";
        platform::Clock::useVirtual(true);
        platform::NativeStage::instance().reset(1024, 600);
        platform::Engine::setDefaultRenderer(shop.renderer);
        zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
        zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
        shop.app = std::make_unique<zelMainStub>([] { return std::make_shared<cMain>(); });
        for (int i = 0; i < 60 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
            shop.frame();
        }
        shop.frames(120); // the start's consumes answered, the menu settled
        shop.rows = DARavevEDI::isInAppStoreAvailable();
        return shop;
    }());
    return s;
}

bool ready(benchmark::State& state) {
    if (!shop().renderer || !cMain::thisPtr || !cMain::thisPtr->scene) {
        state.SkipWithError("no renderer (set SDL_VIDEODRIVER=offscreen)");
        return false;
    }
    return true;
}

// What is opened: the shop on its coins tab (0) or its cards tab (1), or the get-coins dialog (2).
void open(cStandardScene& scene, std::int64_t what) {
    if (what == 2) {
        scene.showCoinsBox();
    } else {
        scene.showCoinStore(what == 0 ? cStandardScene::TAB_COINS : cStandardScene::TAB_CARDS);
    }
}

void close(cStandardScene& scene, std::int64_t what) {
    if (what == 2) {
        scene.coinsBox->getButtonPointer("btnClose")->cbFunc("btnClose");
    } else {
        scene.coinStore->getButtonPointer("close")->cbFunc("close");
    }
}

const char* name(std::int64_t what) {
    return what == 0 ? "shop, coins tab" : what == 1 ? "shop, cards tab" : "get-coins dialog";
}

void BM_OpenCpu(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    Shop& s = shop();
    double total = 0, worst = 0;
    for (auto _ : state) {
        const double t = cpuMs();
        open(s.scene(), state.range(0));
        const double ms = cpuMs() - t;
        total += ms;
        worst = std::max(worst, ms);
        s.frames(40);
        close(s.scene(), state.range(0));
        s.frames(40);
    }
    state.counters["open_cpu_ms"] = total / static_cast<double>(state.iterations());
    state.counters["worst_cpu_ms"] = worst;
    state.counters["pack_rows"] = s.rows ? 1 : 0;
    state.SetLabel(std::string(name(state.range(0))) + ", goal: < 4 ms");
}
BENCHMARK(BM_OpenCpu)->ArgName("what")->Arg(0)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    Shop& s = shop();
    open(s.scene(), state.range(0));
    s.frames(120);
    const long before = bench::allocations();
    for (auto _ : state) {
        s.frame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.SetLabel(std::string(name(state.range(0))) + " open, goal: 0");
    close(s.scene(), state.range(0));
    s.frames(40);
}
BENCHMARK(BM_SteadyFrameAllocations)
    ->ArgName("what")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
