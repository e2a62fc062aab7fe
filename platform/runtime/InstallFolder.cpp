/*
 * Copies SDL's path into a string, then frees SDL's buffer, null included.
 */
#include "platform/runtime/InstallFolder.h"

#include <SDL.h>

namespace platform {

std::string installFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base != nullptr ? base : "";
    SDL_free(base);
    return folder;
}

} // namespace platform
