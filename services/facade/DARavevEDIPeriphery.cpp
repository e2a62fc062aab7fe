// The periphery's state, the mini logo and the rate prompt.
#include "services/facade/DARavevEDIPeriphery.h"

#include "services/facade/DARavevEDIState.h"

DARavevEDIPeripheryState& DARavevEDIPeriphery::state() {
    static DARavevEDIPeripheryState s;
    return s;
}

DARavevEDI::State& DARavevEDIPeriphery::facade() {
    return DARavevEDI::state();
}

void DARavevEDIPeriphery::setupMiniLogo(bool clickable) {
    DARavevEDIPeripheryState& p = state();
    p.miniLogoClickable = clickable;
    p.miniLogoLook = 0;
}

void DARavevEDIPeriphery::initRateBox() {
    // No rating-prompt package exists on this platform: nothing is made.
}

void DARavevEDIPeriphery::countRateBox() {}
