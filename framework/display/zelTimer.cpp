#include "framework/display/zelTimer.h"

#include "platform/runtime/Services.h"

double zelTimer::dt = 0;
std::int32_t zelTimer::lastTime = 0;
bool zelTimer::bHasLast = false;

void zelTimer::reset() {
    dt = 0;
    lastTime = 0;
    bHasLast = false;
}

void zelTimer::update() {
    // 32-bit milliseconds as the game has always kept them (about 24 days before they wrap).
    auto now = static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::Clock::now()));
    if (!bHasLast) {
        dt = 0;
    } else {
        dt = static_cast<double>(static_cast<std::int64_t>(now) - lastTime) / 1000.0;
    }
    lastTime = now;
    bHasLast = true;
}

std::int32_t zelTimer::getTickCount() {
    return lastTime;
}
