#pragma once
// Key codes as the game knows them: letters and digits by their upper-case character code, the usual
// control keys by their classic codes, and the device Back key as 16777238 (Escape on a keyboard).
#include <SDL_keycode.h>

#include <string_view>

namespace platform {

// 0 for keys the game has no code for.
int keyCodeOf(SDL_Keycode key);
// By script name: "back", "escape", "enter", "space", "backspace", "tab", "left", "right", "up", "down",
// "delete", a single letter or digit. 0 for an unknown name.
int keyCodeOfName(std::string_view name);

} // namespace platform
