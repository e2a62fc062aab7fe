#pragma once
// The base of the root object that the engine builds (the game's cMain). The framework calls init once
// every atlas page is loaded; gameReady then starts the per-frame update, which hands update the frame
// timer's dt and only afterwards moves the timer on.
#include "framework/display/zelSprite.h"

class zelMainRoot : public zelSprite {
public:
    zelMainRoot();
    ~zelMainRoot() override;

    static zelMainRoot* thisPtr;

    // Each of these four must be overridden; the base throws std::logic_error.
    virtual void init();
    virtual void update(double dt);
    virtual void pause(platform::Event* event = nullptr, bool bShowResume = true);
    virtual void resume();
    virtual void pauseSystem() {}
    virtual void resumeSystem() {}

    // Registers updateMain for the engine's frame event, unless the root already listens to it.
    void gameReady();
    void updateMain();

private:
    platform::ListenerId updateListener_ = 0;
};
