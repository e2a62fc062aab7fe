#include "platform/runtime/Clipboard.h"

#include <SDL.h>

namespace platform::clipboard {

namespace {

// SDL's clipboard needs the video subsystem; the local copy serves when it is not running.
std::string& localCopy() {
    static std::string copy;
    return copy;
}

bool systemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

bool setText(std::string_view text) {
    localCopy().assign(text);
    if (!systemClipboard()) {
        return false;
    }
    return SDL_SetClipboardText(localCopy().c_str()) == 0;
}

std::string text() {
    if (!systemClipboard()) {
        return localCopy();
    }
    char* raw = SDL_GetClipboardText();
    if (raw == nullptr) {
        return {};
    }
    std::string out(raw);
    SDL_free(raw);
    if (out.empty() && !SDL_HasClipboardText()) {
        return localCopy(); // the dummy video driver has no clipboard of its own
    }
    return out;
}

bool hasText() {
    return !text().empty();
}

} // namespace platform::clipboard
