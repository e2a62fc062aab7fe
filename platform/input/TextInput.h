#pragma once
// Typed text for the one input field that has the keyboard focus. The runtime hands SDL's text-input
// events here; whoever holds the focus gets the characters. SDL's text input (and with it the desktop's
// input method) runs only while a field holds the focus.
#include <SDL_events.h>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform::textinput {

using FocusId = std::uint64_t;

// Gives the keyboard focus to a field; the previous holder loses it (onLost runs). Answers the id by
// which the holder later drops it.
FocusId takeFocus(std::function<void(std::string_view)> onText, std::function<void()> onLost = {});
// Drops the focus if the id still holds it (onLost does not run: the holder asked).
void releaseFocus(FocusId id);
bool hasFocus(FocusId id);
bool anyFocus();

// Characters typed; nothing happens while no field has the focus.
void deliver(std::string_view utf8);
// Answers true when the event was text input (and delivers it).
bool handleEvent(const SDL_Event& event);

} // namespace platform::textinput
