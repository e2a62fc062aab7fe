#pragma once
// Key codes as the game knows them: letters and digits by their upper-case character code, the usual
// control keys by their classic codes, and the device Back key as 16777238 (Escape on a keyboard).
#include <SDL_keycode.h>

#include <string_view>

namespace platform {

// The codes of the control keys, as keyDown events carry them (the device Back key is KeyboardEvent::BACK).
namespace key {
constexpr int BACKSPACE = 8;
constexpr int TAB = 9;
constexpr int ENTER = 13;
constexpr int SPACE = 32;
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int DELETE = 46;
} // namespace key

// 0 for keys the game has no code for.
int keyCodeOf(SDL_Keycode key);
// By script name: "back", "escape", "enter", "space", "backspace", "tab", "left", "right", "up", "down",
// "delete", a single letter or digit. 0 for an unknown name.
int keyCodeOfName(std::string_view name);

} // namespace platform
