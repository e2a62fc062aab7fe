/*
 * Keeps the shape in one function-local static; setting the shape it already has leaves the serial
 * alone, so a changed serial means the shape was really changed.
 */
#include "platform/display/Cursor.h"

namespace platform {
namespace {
struct State {
    std::string shape = "auto";
    unsigned serial = 0;
};
State& state() {
    static State s;
    return s;
}
} // namespace

const std::string& Cursor::get() {
    return state().shape;
}

void Cursor::set(std::string_view shape) {
    State& s = state();
    if (s.shape != shape) {
        s.shape = std::string(shape);
        ++s.serial;
    }
}

unsigned Cursor::serial() {
    return state().serial;
}

} // namespace platform
