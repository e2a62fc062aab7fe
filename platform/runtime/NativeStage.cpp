/*
 * Keeps the window's size, activity and frame count, and turns calls into events for the
 * listeners. The state changes before its event goes out, so a listener that reads the stage sees
 * the new values. Calls that would change nothing, such as a second deactivate(), send no event.
 */
#include "platform/runtime/NativeStage.h"

#include "platform/display/Engine.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"

namespace platform {

NativeStage& NativeStage::instance() {
    static NativeStage s;
    return s;
}

void NativeStage::setFrameRate(double fps) {
    // Zero, negative and NaN rates are ignored, because frame() divides by this value.
    if (fps > 0) {
        frameRate_ = fps;
    }
}

void NativeStage::setInitialSize(int w, int h) {
    width_ = fullWidth_ = w;
    height_ = fullHeight_ = h;
}

void NativeStage::resize(int w, int h) {
    if (w == width_ && h == height_) {
        return;
    }
    width_ = w;
    height_ = h;
    ResizeEvent ev(w, h);
    dispatchEvent(ev);
}

void NativeStage::mouseMove(double x, double y) {
    MouseEvent ev(MouseEvent::MOUSE_MOVE, x, y);
    dispatchEvent(ev);
}

void NativeStage::mouseLeave() {
    MouseEvent ev(MouseEvent::MOUSE_LEAVE, -1, -1);
    dispatchEvent(ev);
}

bool NativeStage::keyDown(int keyCode) {
    KeyboardEvent ev(KeyboardEvent::KEY_DOWN, keyCode);
    dispatchEvent(ev);
    return ev.isDefaultPrevented();
}

void NativeStage::activate() {
    if (active_) {
        return;
    }
    active_ = true;
    dispatchEventWith(ACTIVATE);
}

void NativeStage::deactivate() {
    if (!active_) {
        return;
    }
    active_ = false;
    dispatchEventWith(DEACTIVATE);
    // The player may never come back (a closed laptop, a killed process): what the game saved so far,
    // also in its own deactivation handlers, goes to disk now.
    LocalStore::flushAll();
}

void NativeStage::frame() {
    ++frames_;
    runFrame();
    Engine* engine = Engine::current();
    if (engine) {
        engine->advanceFrame();
    }
    // Carries the nominal frame time in seconds, 1/60 at the default rate, not a measured one.
    EnterFrameEvent ev(1.0 / frameRate_);
    dispatchEvent(ev);
    // Asked for again, since a listener may have changed the current engine.
    if ((engine = Engine::current())) {
        engine->renderFrame();
    }
}

void NativeStage::reset(int w, int h) {
    removeEventListeners();
    setInitialSize(w, h);
    frameRate_ = 60;
    active_ = true;
    quit_ = false;
    frames_ = 0;
}

} // namespace platform
