/*
 * Counts a level's time down, clamped at zero so that the exact comparison in tick detects the
 * end.
 */
#include "src/deck/cLevelClock.h"

#include <algorithm>

void cLevelClock::startLevel(double bonusTime) {
    time = LEVEL_SECONDS + bonusTime;
    maxTime = time;
}

bool cLevelClock::tick(double dt) {
    time = std::max(time - dt, 0.0);
    return time == 0;
}

void cLevelClock::addRescueTime(double seconds) {
    time += seconds;
    maxTime = std::max(maxTime, time);
}
