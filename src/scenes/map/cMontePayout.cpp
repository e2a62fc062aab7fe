/*
 * Keeps the tally of a win's diamonds: start() opens it, each counted arrive() returns one credit,
 * and leave() hands over the rest. The wallet is not touched here, so the caller must act on what
 * is returned.
 */
#include "src/scenes/map/cMontePayout.h"

#include <algorithm>

// Diamond 2 fades in at 0.6 s, leaves for the centre at 1.6, for the counter at 3.35 and lands at
// 3.65.
cMontePayout::Flight cMontePayout::flight(std::int32_t k) {
    const double after = APART * k;
    Flight f;
    f.fadeInAt = after;
    f.centreAt = FADE_IN_SECONDS + after;
    f.counterAt = 2.75 + after;
    f.arrivesAt = f.counterAt + SLIDE_SECONDS;
    return f;
}

cMontePayout::cMontePayout(std::int32_t diamonds) : diamonds_(std::max(diamonds, 0)) {}

cMontePayout::Step cMontePayout::start() {
    Step step;
    if (bStarted_ || bLeft_) {
        return step;
    }
    bStarted_ = true;
    step.bPass = diamonds_ == 0;
    return step;
}

cMontePayout::Step cMontePayout::arrive() {
    Step step;
    if (!bStarted_ || bLeft_ || landed_ >= diamonds_) {
        return step;
    }
    ++landed_;
    step.credit = 1;
    step.bPass = landed_ == diamonds_;
    step.bQuit = step.bPass && bQuitAsked_;
    return step;
}

std::int32_t cMontePayout::leave() {
    // Read before bLeft_ is set, since inFlight() gives 0 afterwards.
    const std::int32_t owed = inFlight();
    landed_ += owed;
    bLeft_ = true;
    return owed;
}

bool cMontePayout::quitNow() {
    if (!bStarted_ || finished() || bLeft_) {
        return true;
    }
    bQuitAsked_ = true;
    return false;
}

double cMontePayout::duration() const {
    return diamonds_ > 0 ? flight(diamonds_ - 1).arrivesAt : 0;
}
