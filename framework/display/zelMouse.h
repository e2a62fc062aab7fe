#pragma once
// The pointer's last position in logical stage units, whether it is over the window, and the click
// latch that every touch that begins sets (its readers clear it).
#include "platform/display/EventDispatcher.h"

class zelMouse {
public:
    static double x;
    static double y;
    static bool onStage;
    static bool bMouseClick;
    static bool mouseDown() { return bDown; }

    // Listens to the pointer leaving the window, the engine's touches and the window's mouse moves.
    static void init();
    static void disable();

private:
    static bool bDown;
    static platform::ListenerId leaveId;
    static platform::ListenerId touchId;
    static platform::ListenerId moveId;
};
