#pragma once
// Sets up the window and the engine, and fits the 1024 x 600 logical stage into the window with a
// letterbox: the window width chooses the texture scale and the frame rate, every fit appends its
// numbers to the diagnostics text.
#include "platform/display/Engine.h"
#include "platform/display/Rect.h"

#include <memory>
#include <string>

namespace platform {
class NativeStage;
}

class zelS3DInit {
public:
    static std::string resolutionString;
    static double atlasScale;
    static double optimalFrameRate;

    zelS3DInit() = default;
    ~zelS3DInit();
    zelS3DInit(const zelS3DInit&) = delete;
    zelS3DInit& operator=(const zelS3DInit&) = delete;

    // Creates and starts the engine over the native stage with the root class, then fits once.
    void initFramework(platform::NativeStage& stage, platform::Engine::RootFactory rootClass);
    // The fit, for a window of width x height device pixels; also the engine's resize listener. A size of
    // 0 in either direction (a minimised window) keeps the last fit.
    void screenResized(int width, int height);

    // From now on fits keep the texture scale: the atlas pages were chosen by the window at start and
    // cannot change while the game runs (a desktop window is resized, a phone's screen is not).
    void keepTextureScale() { bKeepTextureScale = true; }

    platform::Engine* engine() const { return engine_.get(); }
    const platform::Rect& viewPort() const { return viewPort_; }

private:
    platform::NativeStage* stage_ = nullptr;
    platform::Engine::RootFactory rootClass_;
    std::unique_ptr<platform::Engine> engine_;
    platform::Rect viewPort_;
    platform::ListenerId resizeListener_ = 0;
    bool bKeepTextureScale = false;
};
