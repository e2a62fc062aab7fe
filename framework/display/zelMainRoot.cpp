/*
 * Drives the game's frame loop: gameReady hooks updateMain to the frame event, and updateMain
 * passes control to the subclass's update. The hooks that throw make a forgotten override show at
 * its first call.
 */
#include "framework/display/zelMainRoot.h"

#include "framework/display/zelTimer.h"

#include <stdexcept>

zelMainRoot* zelMainRoot::thisPtr = nullptr;

zelMainRoot::zelMainRoot() {
    thisPtr = this;
}

zelMainRoot::~zelMainRoot() {
    // A newer root may have taken the pointer over, and it must keep it.
    if (thisPtr == this) {
        thisPtr = nullptr;
    }
}

void zelMainRoot::init() {
    throw std::logic_error("You must override the init() function.");
}

void zelMainRoot::update(double) {
    throw std::logic_error("You must override the update(dt:Number) function.");
}

void zelMainRoot::pause(platform::Event*, bool) {
    throw std::logic_error("You must override the pause() function.");
}

void zelMainRoot::resume() {
    throw std::logic_error("You must override the resume() function.");
}

void zelMainRoot::gameReady() {
    // This finds any frame listener on the root, so one added before this call would keep
    // updateMain from being hooked up.
    if (hasEventListener(platform::Event::ENTER_FRAME)) {
        return;
    }
    updateListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { updateMain(); });
}

void zelMainRoot::updateMain() {
    update(zelTimer::dt);
    zelTimer::update();
}
