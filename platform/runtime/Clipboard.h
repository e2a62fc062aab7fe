#pragma once
// The system clipboard (SDL's), for copying a text out of the game and pasting one into an input box.
// Without a video system (headless tests before the display starts) it keeps the text in the process.
#include <string>
#include <string_view>

namespace platform::clipboard {

// Puts the text on the clipboard; false when the system refused it (the text is still kept locally).
bool setText(std::string_view text);

// The clipboard's text; empty when it holds none.
std::string text();

bool hasText();

} // namespace platform::clipboard
