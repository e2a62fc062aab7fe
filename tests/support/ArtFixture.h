#pragma once
// Loads the game's atlas pages (full-size set) and fonts once per process, without a window (tests and
// benchmarks).
#include "framework/text/cFontManager.h"
#include "framework/textures/cAtlas.h"

inline void loadGameArt() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    cAtlas::hasContext = [] { return true; };
    cAtlas::initLoader(1024);
    while (!cAtlas::initNext()) {
    }
    cFontManager::init();
    loaded = true;
}
