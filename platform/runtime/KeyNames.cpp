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
    {"enter", SDLK_RETURN, 13},
    {"space", SDLK_SPACE, 32},
    {"backspace", SDLK_BACKSPACE, 8},
    {"tab", SDLK_TAB, 9},
    {"left", SDLK_LEFT, 37},
    {"up", SDLK_UP, 38},
    {"right", SDLK_RIGHT, 39},
    {"down", SDLK_DOWN, 40},
    {"delete", SDLK_DELETE, 46},
    {"return", SDLK_KP_ENTER, 13},
}};
} // namespace

int keyCodeOf(SDL_Keycode key) {
    for (const auto& n : kNamed) {
        if (n.key == key) {
            return n.code;
        }
    }
    if (key >= SDLK_a && key <= SDLK_z) {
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
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
        return std::toupper(static_cast<unsigned char>(lower[0]));
    }
    return 0;
}

} // namespace platform
