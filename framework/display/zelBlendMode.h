#pragma once
// The engine's blend-mode names; particles and glows use ADD.
#include "platform/display/BlendMode.h"

class zelBlendMode {
public:
    static constexpr const char* NONE = platform::blend::NONE;
    static constexpr const char* ADD = platform::blend::ADD;
    static constexpr const char* AUTO = platform::blend::AUTO;
    static constexpr const char* MULTIPLY = platform::blend::MULTIPLY;
    static constexpr const char* NORMAL = platform::blend::NORMAL;
};
