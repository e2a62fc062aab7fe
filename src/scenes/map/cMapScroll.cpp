/*
 * Turns pointer positions into a clamped map position. startDrag opens a drag, update samples and
 * applies its moves, release converts the samples into a velocity, and later updates coast on it.
 * endFrame clamps the result and hands it out, so it belongs after update in a frame.
 */
#include "src/scenes/map/cMapScroll.h"

#include "src/scenes/map/cMapGrid.h"

#include <algorithm>

cMapScroll::Point cMapScroll::clamp(double x, double y) {
    return {std::clamp(x, MIN_X, MAX_X), std::clamp(y, MIN_Y, MAX_Y)};
}

cMapScroll::Point cMapScroll::centreOn(double spotX, double spotY) {
    return clamp(cMapGrid::SCREEN_CENTRE_X - spotX, cMapGrid::SCREEN_CENTRE_Y - spotY);
}

void cMapScroll::startDrag(double pointerX, double pointerY, double mapX, double mapY) {
    bDragging = true;
    lastDrag = {pointerX, pointerY};
    mapScrollX = mapX;
    mapScrollY = mapY;
    vStepCount = 0;
    velocitySteps.fill(cCustomPoint{});
}

void cMapScroll::release() {
    if (!bDragging) {
        return;
    }
    bDragging = false;
    mapVelocity = {0, 0};
    // Each sample is one frame's move: the sum times 60 frames a second over the slot count.
    for (const cCustomPoint& step : velocitySteps) {
        // A slot set by update goes with a vStepCount of at least 1, so its divisor is not zero.
        // Three samples of 4 units give 3 * 4 * 6 / 0.3 = 240 units per second.
        if (step.bSet) {
            mapVelocity.x += step.x * 6 / (vStepCount / 10.0);
            mapVelocity.y += step.y * 6 / (vStepCount / 10.0);
        }
    }
}

void cMapScroll::update(double pointerX, double pointerY, double dt) {
    if (bDragging) {
        const double moveX = pointerX - lastDrag.x;
        const double moveY = pointerY - lastDrag.y;
        // The tenth sample fills the last slot while vStepCount stays at 9; from the eleventh on,
        // the slots shift down first.
        if (vStepCount == SAMPLES - 1 && velocitySteps[SAMPLES - 1].bSet) {
            std::rotate(velocitySteps.begin(), velocitySteps.begin() + 1, velocitySteps.end()); // oldest out
        }
        velocitySteps[static_cast<std::size_t>(vStepCount)] = {moveX, moveY, true};
        vStepCount = std::min(vStepCount + 1, SAMPLES - 1);
        mapScrollX += moveX;
        mapScrollY += moveY;
        lastDrag = {pointerX, pointerY};
        return;
    }
    if (mapVelocity.x != 0 && mapVelocity.y != 0) {
        mapScrollX += mapVelocity.x * dt;
        mapScrollY += mapVelocity.y * dt;
        mapVelocity.x *= COAST;
        mapVelocity.y *= COAST;
    }
}

std::optional<cMapScroll::Point> cMapScroll::endFrame(bool bTweening) {
    if (bTweening) {
        return std::nullopt;
    }
    const Point at = clamp(mapScrollX, mapScrollY);
    // Written back so that overshoot is not stored: a drag to x 1200 is held at 1140, and a move
    // of -10 then gives 1130 at once.
    mapScrollX = at.x;
    mapScrollY = at.y;
    return at;
}

void cMapScroll::jumpTo(Point position) {
    mapScrollX = position.x;
    mapScrollY = position.y;
}
