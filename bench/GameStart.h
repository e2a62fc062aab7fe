#pragma once
// The game's own start as main() makes it, headless: the runtime's window and renderer, the framework with
// the test card as its root, and the frame loop, one frame at a time. For the benchmarks that time the
// start or weigh the running game from inside its own process.
#include "bench/Window.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelMainRoot.h"
#include "framework/textures/cAtlas.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/LocalStore.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/core/cMain.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/testcard/cTestCard.h"
#include "src/zelMainStub.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

class GameStart {
public:
    // Frames run back to back on the virtual clock: what is measured is the work, not the pacing.
    GameStart() : data_(std::filesystem::temp_directory_path() / ("zendral_bench_" + std::to_string(getpid()))) {
        platform::LocalStore::setDataDir(data_);
        platform::RunOptions options;
        options.headless = true;
        options.virtualClock = true;
        options.frames = 1; // every run() is one frame
        runtime_ = std::make_unique<platform::Runtime>(options);
    }
    ~GameStart() {
        app_.reset();
        runtime_.reset();
        zelMain::atlasInitLoader = nullptr;
        zelMain::atlasInitNext = nullptr;
        std::filesystem::remove_all(data_);
    }
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // The window and its renderer, while the atlas pages decode (as main() has them); false without a window.
    bool open() {
        cAtlas::prefetch(runtime_->options().width);
        std::string error;
        return runtime_->open(&error);
    }
    // The framework's start with the test card (or the root object given), as main() makes it.
    void start(platform::Engine::RootFactory root = [] { return std::make_shared<cTestCard>(); }) {
        zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
        zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
        app_ = std::make_unique<zelMainStub>(std::move(root));
    }
    // The game itself (cMain as the root) started with the notices named in `toggles` (a JSON list) switched
    // off, run until its first scene, the main menu, is up; false when it never comes.
    bool startToMenu(const std::string& toggles) {
        std::filesystem::create_directories(data_);
        std::ofstream(data_ / "toggles.json") << R"({"toggles":)" << toggles << "}";
        start([] { return std::make_shared<cMain>(); });
        for (int i = 0; i < 120 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
            frame();
        }
        return cMain::thisPtr && cMain::thisPtr->scene;
    }
    // The adventure room at (pyramid, floor, room) started in `state` as the pre-play screen starts it, run
    // until play begins and `settle` frames more, with the music stopped (its next piece would be a change,
    // not a steady frame); null when play never begins.
    template <class Round>
    Round* playRoom(std::int32_t state, std::int32_t pyramid, std::int32_t floor, std::int32_t room, double coins,
                    int settle) {
        cMapStatus::currentPyramid = pyramid;
        cMapStatus::currentFloor = floor;
        cMapStatus::currentRoom = room;
        cBaseCardGame::coinsEarnedOnLevelComplete = coins;
        cMain::thisPtr->scene->requestState(state);
        auto* round = dynamic_cast<Round*>(cMain::thisPtr->scene.get());
        for (int i = 0; i < 900 && round && !round->bReadyToPlay; ++i) {
            frame();
        }
        if (!round || !round->bReadyToPlay) {
            return nullptr;
        }
        for (int i = 0; i < settle; ++i) {
            frame();
        }
        if (cSoundManager::instance) {
            cSoundManager::instance->stopAllMusic();
        }
        return round;
    }
    // The folder of the saved stores, which the start reads.
    const std::filesystem::path& dataDir() const { return data_; }
    void frame() { runtime_->run(); }
    // Once every atlas page is in and the test card has started its frame updates.
    static bool artShown() {
        return zelMainRoot::thisPtr && zelMainRoot::thisPtr->hasEventListener(platform::Event::ENTER_FRAME);
    }
    // Runs frames until the art shows (at most `limit`); answers the frames run.
    int frameUntilArtShown(int limit = 100) {
        int n = 0;
        while (!artShown() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    // Waits until the GPU has drawn what it was given.
    void finish() { bench::finish(runtime_->renderer()); }

private:
    std::filesystem::path data_;
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<zelMainStub> app_;
};

} // namespace bench
