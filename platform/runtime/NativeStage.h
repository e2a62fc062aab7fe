#pragma once
// The window as the game's outside world sees it: its size in device pixels, the frame rate, and the
// native events (frame, resize, mouse move and leave, key down, activate, deactivate). The runtime feeds
// it from SDL; tests feed it directly. One instance for the process.
#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"

#include <string>

namespace platform {

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    // The device Back key (Escape on a keyboard).
    static constexpr int BACK = 16777238;
    KeyboardEvent(const char* type, int code) : Event(type), keyCode(code) {}
    int keyCode;
    // A listener that handled the key keeps the system from acting on it.
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    bool defaultPrevented_ = false;
};

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    MouseEvent(const char* type, double x, double y) : Event(type), stageX(x), stageY(y) {}
    double stageX; // window pixels
    double stageY;
};

class NativeStage : public EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    static NativeStage& instance();

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // The width and height of the whole screen the game runs on: on the desktop, the window at start.
    int fullScreenWidth() const { return fullWidth_; }
    int fullScreenHeight() const { return fullHeight_; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    bool active() const { return active_; }

    // Called by the runtime (and tests). resize() dispatches "resize" (ResizeEvent) when the size changed.
    void setInitialSize(int w, int h);
    void resize(int w, int h);
    void mouseMove(double x, double y);
    void mouseLeave();
    // Answers true when a listener prevented the default.
    bool keyDown(int keyCode);
    void activate();
    void deactivate();
    // One native frame: services (posted work, pollers, timers), the engine's frame, the "enterFrame"
    // listeners, then the engine's drawing.
    void frame();

    // Quit through the normal end: the loop stops after the current frame.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Number of native frames so far (counted from 1 inside the first frame).
    long frameCount() const { return frames_; }

    // Back to a fresh stage of the given size (tests).
    void reset(int w = 1024, int h = 600);

private:
    NativeStage() = default;
    int width_ = 1024;
    int height_ = 600;
    int fullWidth_ = 1024;
    int fullHeight_ = 600;
    double frameRate_ = 60;
    bool active_ = true;
    bool quit_ = false;
    long frames_ = 0;
};

} // namespace platform
