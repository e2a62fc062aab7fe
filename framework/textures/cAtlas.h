#pragma once
// The game's five atlas pages in the set that suits the screen ("_2", "_3" or "_4"), built one page per
// frame during start-up, and which page holds a picture of a given name. The pages' pixels are decoded on
// worker threads (from the start, or from the first step with a GPU context), the pages themselves are
// built on the game thread; a built page goes to the GPU at once and its pixels are not kept.
#include "framework/textures/zelTextureAtlas.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class cAtlas {
public:
    static constexpr int ATLAS1 = 0;
    static constexpr int ATLAS2 = 1;
    static constexpr int ATLAS3 = 2;
    static constexpr int ATLAS4 = 3;
    static constexpr int ATLAS5 = 4;
    static constexpr int STEPS = 5;
    // A page that cannot be built is tried again on this many frames before the game gives up.
    static constexpr int MAX_PAGE_TRIES = 30;

    // Starts decoding the five pages of the set that a screen of that width takes, on worker threads, so that
    // their pixels are ready when the frames build the pages (main calls it before the window is made).
    static void prefetch(int screenFullWidth);
    // Empties the five slots and chooses the set by the screen's full width.
    static void initLoader();
    static void initLoader(int screenFullWidth);
    // One step of loading, once per native frame: false until the five pages are built, then true.
    static bool initNext();
    // The first built page, from page 0 to page 4, with a region of exactly that name; null when none.
    static std::shared_ptr<zelTextureAtlas> getAtlasForTexture(std::string_view name);

    // The texture scale of the chosen set: 0.46875, 0.78125 or 1.
    static double setScale();

    static std::array<std::shared_ptr<zelTextureAtlas>, STEPS> atlas;
    static int currentStep;
    static std::string postfix;

    // What ends the game when a page cannot be built after MAX_PAGE_TRIES frames: by default the message
    // goes to the debug log and the program exits with status 1. Tests put their own here.
    static std::function<void(const std::string& message)> onFatal;
    // Whether the GPU context exists; by default asks the running engine. Tests put their own here.
    static std::function<bool()> hasContext;

private:
    static bool buildPage(int page, std::string& error);
    static int failedTries;
};
