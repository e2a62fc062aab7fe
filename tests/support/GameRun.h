#pragma once
// The real game binary run the way a tester runs it, through the shell: options, standard error and the
// pictures it took (readFile and writeFile are FileAccess's).
#include "platform/display/Bitmap.h"
#include "tests/support/FileAccess.h"
#include "tests/support/TempDir.h"

#include <string>

namespace test_support {

struct GameRun {
    int status = -1;
    std::string err; // standard error
};

// Runs the game with the given options (already quoted where needed) and an environment prefix.
GameRun runGame(const std::string& args, const TempDir& dir, const std::string& env = "");

// How often a text occurs in another.
int countOf(const std::string& text, const std::string& what);
platform::Bitmap loadPng(const std::string& path);

// The notices of the main menu that the player switched off for good: a data folder with this toggles store
// starts on a quiet menu.
constexpr const char* kQuietToggles = R"({"toggles":["videorewards","buycards"]})";
// DIR/data made with that toggles store: a quiet menu, whose pictures and buttons are the menu's own.
std::string quietDataDir(const TempDir& dir);

} // namespace test_support
