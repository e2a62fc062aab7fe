#pragma once
// The frame timer: dt is the time between the last two timer updates, in seconds. The root object's frame
// update hands dt to the game before it updates the timer, so every update sees the interval of the frame
// before. After a reset the next update of the timer gives 0.
#include <cstdint>

class zelTimer {
public:
    static double dt;

    static void reset();
    static void update();
    // The millisecond time of the last update (0 after a reset).
    static std::int32_t getTickCount();

private:
    static std::int32_t lastTime;
    // A clock reading of 0 is a real time too: whether an update happened since the reset is kept apart.
    static bool bHasLast;
};
