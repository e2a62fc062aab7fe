/*
 * Moves one creature along a chain of random waypoints and works out how it looks each frame. Two
 * positions are kept: posX_ and posY_ carry the run, while shownX_ and shownY_ add the shake after
 * a hit and are what the next frame aims from. The target is (0, 0) until setWayPoint is first
 * called; after that update calls it on each arrival.
 */
#include "src/scenes/map/cCreature.h"

#include "src/rand/cSystemRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {} // namespace

std::array<cCreature::Band, 4> cCreature::bands(double displayWidth, double displayHeight, double gameAreaHeight) {
    return {Band{-100, 10, 0, gameAreaHeight}, Band{displayWidth + 100, 10, 0, gameAreaHeight},
            Band{0, displayWidth, -100, 10}, Band{0, displayWidth, displayHeight + 100, 10}};
}

cCreature::cCreature(double fps, double scale, const Random& random)
    : fps_(fps), scale_(scale), speed_(fps * SPEED_PER_FPS * scale) {
    // The cap at 3 covers a source that returns exactly 1: floor(1 * 4) is 4, one past the last
    // band.
    rCount_ = static_cast<std::int32_t>(std::min(std::floor(cSystemRandom::from(random) * 4), 3.0));
}

void cCreature::setHealth(std::int32_t value) {
    value = std::max(value, 0);
    // Only a creature still at -1 can gain a bar here. A first write of 0 leaves the health at 0,
    // so a later positive value is stored without one.
    if (health_ < 0 && maxHealth_ == 0 && value > 0) {
        maxHealth_ = value;
    }
    health_ = value;
}

double cCreature::barWidth() const {
    if (maxHealth_ <= 0) {
        return 0;
    }
    return std::clamp(BAR_WIDTH * health_ / maxHealth_, 0.0, BAR_WIDTH);
}

bool cCreature::hit(std::int32_t damage) {
    health_ = std::max(health_, 0) - damage;
    if (!hasBar()) {
        return false;
    }
    blinkPhase_ = 0;
    blinkLeft_ = BLINK_SECONDS;
    return true;
}

void cCreature::place(double x, double y) {
    posX_ = shownX_ = x;
    posY_ = shownY_ = y;
}

void cCreature::setWayPoint(const Random& random) {
    const Band band = bands()[static_cast<std::size_t>(rCount_)];
    destX_ = band.x + cSystemRandom::from(random) * band.width;
    destY_ = band.y + cSystemRandom::from(random) * band.height;
    rCount_ = (rCount_ + 1) % 4;
}

void cCreature::update(double dt, const Random& random) {
    // Tested before the move, so a new waypoint set at the end of this call first steers the next
    // frame.
    const bool bReached = std::abs(destX_ - shownX_) < REACHED && std::abs(destY_ - shownY_) < REACHED;
    const double heading = std::atan2(destY_ - shownY_, destX_ - shownX_);
    posX_ += std::cos(heading) * speed_ * dt;
    posY_ += std::sin(heading) * speed_ * dt;
    shownX_ = posX_;
    shownY_ = posY_;
    double turn = 0;
    if (blinkLeft_ > 0) {
        blinkPhase_ += 20 * dt;
        alpha_ = std::abs(std::cos(blinkPhase_));
        // The shake shrinks with the time left: up to 4 units with a full second to go, 2 units at
        // half a second.
        shownX_ += std::cos(3 * blinkPhase_) * 4 * blinkLeft_;
        shownY_ += std::sin(3 * blinkPhase_) * 4 * blinkLeft_;
        turn = (cSystemRandom::from(random) * 2 - 1) * 8 * blinkLeft_;
        // Last frame of the blink: later frames skip this block, so without the reset the creature
        // would stay partly transparent.
        if (blinkLeft_ - dt <= 0) {
            alpha_ = 1;
        }
        blinkLeft_ -= dt;
    }
    rotation_ = heading * 180 / std::numbers::pi + 90 + turn;
    if (bReached) {
        setWayPoint(random);
    }
    frameTime_ += dt;
}

std::int32_t cCreature::frame(std::int32_t frames) const {
    if (frames <= 0) {
        return 0;
    }
    // For example, 1.3 s at 24 frames a second is picture 31, which in an animation of 10 shows as
    // 1.
    const double at = std::floor(frameTime_ * fps_);
    return static_cast<std::int32_t>(std::fmod(std::max(at, 0.0), frames));
}
