#pragma once
// The game's sound effects, one recipe per name.
#include "tools/sfx/Synth.h"

#include <string_view>

namespace sfx {

// The effect of that name, or an empty buffer when there is no recipe for it.
Buffer makeEffect(std::string_view name);

} // namespace sfx
