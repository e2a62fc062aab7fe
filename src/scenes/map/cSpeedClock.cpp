/*
 * Counts a round's time down to zero and gives the share used up, both measured against the
 * maxTime that start sets.
 */
#include "src/scenes/map/cSpeedClock.h"

#include <algorithm>
#include <cmath>

void cSpeedClock::start(double seconds) {
    time = std::isfinite(seconds) ? seconds : 0;
    maxTime = time;
}

cSpeedClock::Frame cSpeedClock::frame(double dt, bool bRunning) {
    Frame f;
    if (bRunning && time > 0) {
        const double low = LOW_SHARE * maxTime;
        const double before = time;
        time = std::max(time - dt, 0.0);
        // With maxTime 100, the frame from 20.5 to 19.5 sets bLow and the next one down doesn't.
        f.bLow = before > low && time <= low;
    }
    f.bTimeUp = time <= 0;
    return f;
}

double cSpeedClock::closed() const {
    if (!(maxTime > 0)) {
        return 1;
    }
    return std::clamp(1 - time / maxTime, 0.0, 1.0);
}
