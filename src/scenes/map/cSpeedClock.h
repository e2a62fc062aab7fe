#pragma once
// The speed round's clock and the two stone slabs that close in from the sides as it runs down: at the
// start they stand open (the left one at -512, the right one at 1024), at the time-out they meet in the
// middle of the 1024-wide screen. A time rescue adds seconds and raises the full length past them, so the
// slabs draw back.
#include "src/deck/cLevelClock.h"

class cSpeedClock : public cLevelClock {
public:
    // The share of maxTime below which the clock warns with "low".
    static constexpr double LOW_SHARE = 0.2;
    static constexpr double SLAB_WIDTH = 512;
    static constexpr double STAGE_WIDTH = 1024;

    // A round of that many seconds (0 or less ends it on its first frame).
    void start(double seconds);

    struct Frame {
        bool bLow = false;    // the time fell to or below 20 % of maxTime in this frame: "low" plays
        bool bTimeUp = false; // no time is left: "stone_door_close", then the round is lost on time
    };
    // One frame of the round. The time runs only while bRunning (the opening deal done, the round not
    // paused or over) and is held at 0; the time-out is told in every frame, also before the deal is done.
    Frame frame(double dt, bool bRunning);

    // How far the slabs have closed: 1 - time / maxTime, from 0 to 1.
    double closed() const;
    double slabLeftX() const { return -SLAB_WIDTH + SLAB_WIDTH * closed(); }
    double slabRightX() const { return STAGE_WIDTH - SLAB_WIDTH * closed(); }
};
