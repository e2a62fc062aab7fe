/*
 * Turns SDL keys and script key names into the game's key codes through one shared table, so a
 * scripted key and a pressed one give the same number. Both lookups try the table first, then
 * letters and digits. What matches neither gives 0.
 */
#include "platform/runtime/KeyNames.h"

#include "platform/runtime/NativeStage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace platform {
namespace {
struct Named {
    std::string_view name;
    SDL_Keycode key;
    int code;
};
constexpr std::array<Named, 12> kNamed{{
    {"back", SDLK_AC_BACK, KeyboardEvent::BACK},
    {"escape", SDLK_ESCAPE, KeyboardEvent::BACK},
    {"enter", SDLK_RETURN, key::ENTER},
    {"space", SDLK_SPACE, key::SPACE},
    {"backspace", SDLK_BACKSPACE, key::BACKSPACE},
    {"tab", SDLK_TAB, key::TAB},
    {"left", SDLK_LEFT, key::LEFT},
    {"up", SDLK_UP, key::UP},
    {"right", SDLK_RIGHT, key::RIGHT},
    {"down", SDLK_DOWN, key::DOWN},
    {"delete", SDLK_DELETE, key::DELETE},
    {"return", SDLK_KP_ENTER, key::ENTER},
}};
} // namespace

int keyCodeOf(SDL_Keycode key) {
    for (const auto& n : kNamed) {
        if (n.key == key) {
            return n.code;
        }
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        // SDL's letter keys are numbered in alphabetical order: SDLK_c is two past SDLK_a, which
        // gives 65 + 2 = 67, the code of 'C'.
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    return 0;
}

int keyCodeOfName(std::string_view name) {
    std::string lower;
    for (char ch : name) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    for (const auto& n : kNamed) {
        if (n.name == lower) {
            return n.code;
        }
    }
    // No table name is this short, so "q" ends here as 81 and "7" as 55.
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
        return std::toupper(static_cast<unsigned char>(lower[0]));
    }
    return 0;
}

} // namespace platform
