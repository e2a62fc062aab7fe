#pragma once
// The 2D GPU engine: a logical stage (1024 x 600 for the game) drawn into a viewport of the window, a
// native overlay drawn above it in window pixels, the root object made from a factory once a renderer
// (the GPU context) exists, touch input from the window's pointer, frame events and rendering while
// started. Stopped: no frame events, nothing drawn. Without a renderer everything but drawing works,
// so the display list can be tested without a window.
#include "platform/display/Bitmap.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

#include <SDL.h>

#include <functional>
#include <memory>

namespace platform {

class NativeStage;
class Painter;

class Engine : public EventDispatcher {
public:
    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;
    using FrameHook = std::function<void(double seconds)>;

    Engine(NativeStage& native, RootFactory rootFactory, double stageWidth = 1024, double stageHeight = 600);
    ~Engine() override;
    // The engine made last and still alive, or null.
    static Engine* current();

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    // Native display objects above the stage, in window pixels (ad bar, share icons, input box).
    Stage& overlay() { return *overlay_; }
    NativeStage& nativeStage() { return native_; }

    // The window rectangle (device pixels) that shows the stage.
    const Rect& viewPort() const { return viewPort_; }
    void setViewPort(const Rect& r) { viewPort_ = r; }
    // Viewport width per logical stage width.
    double contentScaleFactor() const;

    void start();
    void stop();
    bool isStarted() const { return started_; }

    // The renderer that new engines take as their GPU context (the runtime's window); null: none.
    static void setDefaultRenderer(SDL_Renderer* renderer);
    // The GPU context. A renderer handed over is used, not owned.
    void setRenderer(SDL_Renderer* renderer);
    // A software renderer over a surface of the window's size, for headless use without a window (owned).
    bool createSoftwareContext();
    bool hasContext() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    Painter* painter() const { return painter_.get(); }

    // The root object, once made.
    const std::shared_ptr<DisplayObject>& root() const { return root_; }

    // One native frame: while started, runs the frame hooks (tweens), sends "enterFrame" through the
    // stage, and draws. The native frame runs the two halves around its own frame listeners, so that a
    // listener the engine's root adds from a native frame listener first hears the next engine frame.
    void nextFrame();
    void advanceFrame();
    void renderFrame();
    // Draws the window: black everywhere (the letterbox bars), the stage's colour in the viewport, the
    // stage, then the overlay. Does not present.
    void render();
    // The window's pixels as drawn by the last render(); empty without a renderer.
    Bitmap readPixels();
    // The stage drawn alone at its logical size (one pixel per unit).
    Bitmap drawStageToBitmap();

    // Pointer input in window pixels; the overlay gets it first when a touchable overlay node is hit.
    void pointerDown(double px, double py);
    void pointerMove(double px, double py, bool buttonDown);
    void pointerUp(double px, double py);
    void pointerLeft();
    TouchProcessor& touchProcessor() { return *stageTouches_; }
    // Window pixels to logical stage units through the viewport.
    Point windowToStage(double px, double py) const;

    // Work run every started frame before "enterFrame", with the seconds since the previous frame.
    static void addFrameHook(FrameHook hook);

    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    void makeRootIfDue();
    NativeStage& native_;
    RootFactory rootFactory_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Stage> overlay_;
    std::unique_ptr<TouchProcessor> stageTouches_;
    std::unique_ptr<TouchProcessor> overlayTouches_;
    Rect viewPort_;
    bool started_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Renderer* ownedRenderer_ = nullptr;
    SDL_Surface* ownedSurface_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::shared_ptr<DisplayObject> root_;
    bool rootMade_ = false;
    bool pointerOnOverlay_ = false;
    std::int64_t lastFrameMs_ = -1;
    ListenerId resizeListener_ = 0;
    std::shared_ptr<void> token_;
    int lastDrawCalls_ = 0;
};

} // namespace platform
