#pragma once
// The application object. Its construction runs the framework's whole start before the first frame:
// the logical stage, the engine with the game's root class, two fits, the pointer, the frame timer and
// the atlas loader, which then builds one page per native frame and finally calls init of the root.
// The entry class derives from it and starts the services afterwards.
#include "framework/display/zelS3DInit.h"
#include "platform/display/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class NativeStage;
class Stage;
} // namespace platform

class zelMain {
public:
    explicit zelMain(platform::Engine::RootFactory rootClass);
    zelMain(platform::Engine::RootFactory rootClass, platform::NativeStage& stage);
    virtual ~zelMain();
    zelMain(const zelMain&) = delete;
    zelMain& operator=(const zelMain&) = delete;

    static zelMain* zelMainPtr;
    static constexpr std::int32_t COMPILE_WIDTH = 1024;
    static constexpr std::int32_t COMPILE_HEIGHT = 600;
    static double displayWidth;
    static double displayHeight;
    static double scaleFactorX;
    static double scaleFactorY;
    static double scaleMouseX;
    static double scaleMouseY;
    static platform::Engine* _engine;

    // Native display objects above the engine's drawing, in window pixels.
    platform::Stage& overlayContainer();
    zelS3DInit& s3dInit() { return *s3d_; }

    // The atlas loader the start arms and steps: initLoader once, then initNext every native frame until it
    // answers true. The game's main sets them to cAtlas; without them loading is done at once.
    static std::function<void()> atlasInitLoader;
    static std::function<bool()> atlasInitNext;

private:
    void loadAtlas();
    platform::NativeStage& stage_;
    std::unique_ptr<zelS3DInit> s3d_;
    platform::ListenerId loadAtlasListener_ = 0;
};
