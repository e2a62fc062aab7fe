#pragma once
// The game's music: short loops in the scales of the desert, rendered as a circle so that the end of a
// loop runs into its start without a seam.
#include "tools/sfx/Synth.h"

#include <string_view>

namespace sfx {

// The track of that name, or an empty buffer when there is no score for it.
Buffer makeMusic(std::string_view name);

} // namespace sfx
