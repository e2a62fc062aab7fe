#pragma once
// How a display object's pixels mix with what lies below. "auto" takes the parent's mode (normal at the
// top); "none" copies the pixels, alpha included; "add" brightens (glows, particles); "multiply" darkens.
#include <string_view>

namespace platform {

enum class BlendMode { Auto, None, Normal, Add, Multiply };

namespace blend {
constexpr const char* AUTO = "auto";
constexpr const char* NONE = "none";
constexpr const char* NORMAL = "normal";
constexpr const char* ADD = "add";
constexpr const char* MULTIPLY = "multiply";

// Unknown names read as Auto.
BlendMode fromName(std::string_view name);
const char* name(BlendMode mode);
} // namespace blend

} // namespace platform
