/*
 * Translates blend modes to their names and back, so that name followed by fromName gives the mode
 * one started with.
 */
#include "platform/display/BlendMode.h"

namespace platform::blend {

BlendMode fromName(std::string_view n) {
    if (n == NONE) {
        return BlendMode::None;
    }
    if (n == NORMAL) {
        return BlendMode::Normal;
    }
    if (n == ADD) {
        return BlendMode::Add;
    }
    if (n == MULTIPLY) {
        return BlendMode::Multiply;
    }
    return BlendMode::Auto;
}

const char* name(BlendMode mode) {
    switch (mode) {
    case BlendMode::None:
        return NONE;
    case BlendMode::Normal:
        return NORMAL;
    case BlendMode::Add:
        return ADD;
    case BlendMode::Multiply:
        return MULTIPLY;
    // Leaves the switch to share the last return with values outside the enumeration.
    case BlendMode::Auto:
        break;
    }
    return AUTO;
}

} // namespace platform::blend
