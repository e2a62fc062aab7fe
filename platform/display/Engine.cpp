/*
 * Runs the display engine's frames, pointer input and rendering context. A frame runs the hooks,
 * advances the stage and the overlay, then draws the stage scaled into the viewport and the
 * overlay above it in window pixels. The root needs both a started engine and a renderer; start()
 * and setRenderer() each call makeRootIfDue(), so they may come in either order. Pointer positions
 * are tried on the overlay first, then mapped to the stage by the inverse of the drawing
 * transform. The current engine, the default renderer and the frame hooks are shared by all
 * engines in the process.
 */
#include "platform/display/Engine.h"

#include "platform/display/Painter.h"
#include "platform/display/RenderState.h"
#include "platform/display/TextureData.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {
// A static inside a function is set up on first use, so these three can be used even while other
// static objects are still being constructed.
Engine*& currentEngine() {
    static Engine* e = nullptr;
    return e;
}
SDL_Renderer*& defaultRenderer() {
    static SDL_Renderer* r = nullptr;
    return r;
}
std::vector<Engine::FrameHook>& frameHooks() {
    static std::vector<Engine::FrameHook> hooks;
    return hooks;
}
} // namespace

// Members are initialised in the order the class declares them: both stages must stay declared
// before the touch processors that are built on them. The viewport covers the whole window until
// setViewPort() is called.
Engine::Engine(NativeStage& native, RootFactory rootFactory, double stageWidth, double stageHeight)
    : native_(native), rootFactory_(std::move(rootFactory)), stage_(std::make_shared<Stage>(stageWidth, stageHeight)),
      overlay_(std::make_shared<Stage>(native.stageWidth(), native.stageHeight())),
      stageTouches_(std::make_unique<TouchProcessor>(*stage_)),
      overlayTouches_(std::make_unique<TouchProcessor>(*overlay_)),
      viewPort_{0, 0, static_cast<double>(native.stageWidth()), static_cast<double>(native.stageHeight())},
      token_(makeOwnerToken()) {
    currentEngine() = this;
    // The window's size changes reach the stage as its resize event.
    resizeListener_ = native_.addEventListener(Event::RESIZE, [this](Event& e) {
        // The cast relies on the native stage sending its resize events as ResizeEvent objects.
        auto& r = static_cast<ResizeEvent&>(e);
        // Only the overlay takes the new size, as it is measured in window pixels. The stage keeps
        // its logical size and is merely told; the viewport is not changed here.
        overlay_->setStageSize(r.width, r.height);
        ResizeEvent ev(r.width, r.height);
        stage_->dispatchEvent(ev);
    });
    // A default renderer gives the engine its context at once, but the root still waits for
    // start().
    if (defaultRenderer()) {
        setRenderer(defaultRenderer());
    }
}

void Engine::setDefaultRenderer(SDL_Renderer* renderer) {
    defaultRenderer() = renderer;
}

Engine::~Engine() {
    // The listener captures this, so it must be gone before the members are torn down.
    native_.removeEventListener(Event::RESIZE, resizeListener_);
    // A newer engine may have taken over as the current one and must stay registered.
    if (currentEngine() == this) {
        currentEngine() = nullptr;
    }
    // The root leaves the tree while the stage and the touch processors still exist, so its
    // removal listeners find them intact.
    if (root_) {
        root_->removeFromParent();
    }
    root_.reset();
    stageTouches_.reset();
    overlayTouches_.reset();
    painter_.reset();
    // Teardown runs from user to used: the painter is already gone, then the textures tied to the
    // renderer are forgotten, then the renderer goes, and last the surface it draws into.
    if (ownedRenderer_) {
        TextureData::forgetRenderer(ownedRenderer_);
        SDL_DestroyRenderer(ownedRenderer_);
    }
    if (ownedSurface_) {
        SDL_FreeSurface(ownedSurface_);
    }
}

Engine* Engine::current() {
    return currentEngine();
}

double Engine::contentScaleFactor() const {
    return stage_->stageWidth() > 0 ? viewPort_.width / stage_->stageWidth() : 1;
}

void Engine::start() {
    started_ = true;
    makeRootIfDue();
}

void Engine::stop() {
    started_ = false;
    // The time the engine stood still is no frame's time: the first frame after a start advances nothing,
    // so tweens and animations carry on from where they stopped instead of jumping by the whole pause.
    lastFrameMs_ = -1;
}

void Engine::setRenderer(SDL_Renderer* renderer) {
    bool had = renderer_ != nullptr;
    renderer_ = renderer;
    painter_ = renderer ? std::make_unique<Painter>(renderer) : nullptr;
    // The context event marks the step from no renderer to one. Swapping one renderer for another
    // only replaces the painter, and null drops it.
    if (renderer && !had) {
        dispatchEventWith(Event::CONTEXT3D_CREATE);
        makeRootIfDue();
    }
}

bool Engine::createSoftwareContext() {
    // At least one pixel each way, so that a window reporting size 0 still gets a surface.
    int w = std::max(1, native_.stageWidth());
    int h = std::max(1, native_.stageHeight());
    ownedSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!ownedSurface_) {
        return false;
    }
    ownedRenderer_ = SDL_CreateSoftwareRenderer(ownedSurface_);
    // The surface made above stays in ownedSurface_ on failure, and the destructor frees it.
    if (!ownedRenderer_) {
        return false;
    }
    setRenderer(ownedRenderer_);
    return true;
}

void Engine::makeRootIfDue() {
    if (rootMade_ || !started_ || !renderer_ || !rootFactory_) {
        return;
    }
    // Set before the work is queued, so a second call cannot queue another root before the first
    // is built. It stays set even if the factory answers null, so the factory is not asked again.
    rootMade_ = true;
    // The root is built on the frame loop, after whatever constructs the engine has finished.
    post(
        [this] {
            root_ = rootFactory_();
            if (root_) {
                // Index 0 puts the root beneath anything already on the stage. The event follows,
                // so its listeners find the root in place.
                stage_->addChildAt(root_, 0);
                dispatchEventWith(Event::ROOT_CREATED);
            }
        },
        token_);
}

void Engine::addFrameHook(FrameHook hook) {
    frameHooks().push_back(std::move(hook));
}

void Engine::nextFrame() {
    advanceFrame();
    renderFrame();
}

void Engine::renderFrame() {
    // Checked again apart from advanceFrame(), because a hook or listener may have stopped the
    // engine in between.
    if (started_) {
        render();
    }
}

void Engine::advanceFrame() {
    if (!started_) {
        return;
    }
    std::int64_t now = Clock::now();
    // Milliseconds become seconds: 16 ms gives 0.016. The value -1 means there is no previous
    // frame, and the step is then 0.
    double seconds = lastFrameMs_ < 0 ? 0 : static_cast<double>(now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    for (auto& hook : frameHooks()) {
        hook(seconds);
    }
    stage_->advanceTime(seconds);
    overlay_->advanceTime(seconds);
}

void Engine::render() {
    if (!renderer_ || !painter_) {
        return;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    std::uint32_t c = stage_->color();
    // The colour is packed as 0xRRGGBB and each cast keeps the low byte: 0x336699 gives 0x33, 0x66
    // and 0x99.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                           255);
    SDL_Rect vp{static_cast<int>(viewPort_.x), static_cast<int>(viewPort_.y), static_cast<int>(viewPort_.width),
                static_cast<int>(viewPort_.height)};
    SDL_RenderFillRect(renderer_, &vp);
    painter_->beginFrame();
    // The stage is clipped to the viewport so that nothing spills into the bars, and what lies wholly
    // outside it is not drawn at all.
    SDL_RenderSetClipRect(renderer_, &vp);
    painter_->setCullRect(viewPort_);
    RenderState s;
    // The axes scale separately. A 1024 x 600 stage in a 1280 x 720 viewport at (0, 15) gets 1.25
    // and 1.2, so stage point (512, 300) lands on window point (640, 375).
    double sx = stage_->stageWidth() > 0 ? viewPort_.width / stage_->stageWidth() : 1;
    double sy = stage_->stageHeight() > 0 ? viewPort_.height / stage_->stageHeight() : 1;
    s.matrix = {sx, 0, 0, sy, viewPort_.x, viewPort_.y};
    stage_->render(*painter_, s);
    // Whatever the painter still holds must be drawn before the clip is lifted, or it could spill
    // into the bars.
    painter_->flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The overlay may also cover the bars, so culling is widened from the viewport to the whole
    // output.
    painter_->setCullRect({0, 0, static_cast<double>(w), static_cast<double>(h)});
    RenderState o;
    overlay_->render(*painter_, o);
    painter_->flush();
    lastDrawCalls_ = painter_->drawCalls();
}

Bitmap Engine::readPixels() {
    Bitmap out;
    if (!renderer_) {
        return out;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        return out;
    }
    out = Bitmap(w, h);
    // Rows are packed without padding, w * 4 bytes each. Read before presenting, since SDL does
    // not promise the back buffer's contents afterwards.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), w * 4);
    return out;
}

Bitmap Engine::drawStageToBitmap() {
    int w = std::max(1, static_cast<int>(stage_->stageWidth()));
    int h = std::max(1, static_cast<int>(stage_->stageHeight()));
    Bitmap out;
    // A temporary surface and renderer are used, so this works without a context and leaves the
    // engine's own renderer alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        return out;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (r) {
        std::uint32_t c = stage_->color();
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255);
        SDL_RenderClear(r);
        {
            // The inner scope ends the painter's life before its renderer is destroyed.
            Painter p(r);
            stage_->render(p, RenderState{});
            p.flush();
        }
        SDL_RenderPresent(r);
        out = Bitmap(w, h);
        SDL_LockSurface(surface);
        // Copied row by row because the surface's pitch may be larger than the w * 4 bytes of
        // pixels in a row, while the bitmap has no padding.
        for (int row = 0; row < h; ++row) {
            const auto* src =
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch;
            std::copy(src, src + static_cast<std::ptrdiff_t>(w) * 4,
                      out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
        }
        SDL_UnlockSurface(surface);
        // Textures made for this short-lived renderer must be forgotten before it is destroyed.
        TextureData::forgetRenderer(r);
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(surface);
    return out;
}

Point Engine::windowToStage(double px, double py) const {
    double sx = viewPort_.width > 0 ? stage_->stageWidth() / viewPort_.width : 1;
    double sy = viewPort_.height > 0 ? stage_->stageHeight() / viewPort_.height : 1;
    // With the viewport 1280 x 720 at (0, 15), window point (640, 375) gives stage point (512,
    // 300). Nothing is clamped: window y 3, in the upper bar, gives stage y -10.
    return {(px - viewPort_.x) * sx, (py - viewPort_.y) * sy};
}

void Engine::pointerDown(double px, double py) {
    double t = static_cast<double>(Clock::now()) / 1000.0;
    auto onOverlay = overlayTouches_->hit(px, py);
    // A hit on the overlay stage itself means empty space and lets the press through to the stage.
    // The flag then ties drags and the release to the side where the press began.
    pointerOnOverlay_ = onOverlay && onOverlay.get() != overlay_.get();
    if (pointerOnOverlay_) {
        stageTouches_->pointerLeft();
        overlayTouches_->touch(0, TouchPhase::Began, px, py, t);
        return;
    }
    Point p = windowToStage(px, py);
    stageTouches_->touch(0, TouchPhase::Began, p.x, p.y, t);
}

void Engine::pointerMove(double px, double py, bool buttonDown) {
    double t = static_cast<double>(Clock::now()) / 1000.0;
    TouchPhase phase = buttonDown ? TouchPhase::Moved : TouchPhase::Hover;
    if (buttonDown && pointerOnOverlay_) {
        overlayTouches_->touch(0, phase, px, py, t);
        return;
    }
    // Hovering follows whatever lies under the pointer now. A drag begun on the stage skips this
    // test and stays with the stage even when it crosses an overlay node.
    if (!buttonDown) {
        auto onOverlay = overlayTouches_->hit(px, py);
        if (onOverlay && onOverlay.get() != overlay_.get()) {
            stageTouches_->pointerLeft();
            overlayTouches_->touch(0, phase, px, py, t);
            return;
        }
        overlayTouches_->pointerLeft();
    }
    Point p = windowToStage(px, py);
    stageTouches_->touch(0, phase, p.x, p.y, t);
}

void Engine::pointerUp(double px, double py) {
    double t = static_cast<double>(Clock::now()) / 1000.0;
    // The release goes where the press went, whatever is under the pointer by now, and the next
    // press chooses afresh.
    if (pointerOnOverlay_) {
        pointerOnOverlay_ = false;
        overlayTouches_->touch(0, TouchPhase::Ended, px, py, t);
        return;
    }
    Point p = windowToStage(px, py);
    stageTouches_->touch(0, TouchPhase::Ended, p.x, p.y, t);
}

void Engine::pointerLeft() {
    // Both sides are told, since either may have been hovered. The flag is kept, so a drag that
    // comes back into the window continues on the side where it began.
    stageTouches_->pointerLeft();
    overlayTouches_->pointerLeft();
}

} // namespace platform
