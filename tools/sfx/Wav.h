#pragma once
// Our own WAV writer: 16-bit mono PCM, the one format the game embeds.
#include "tools/sfx/Synth.h"

#include <filesystem>

namespace sfx {

bool writeWav(const std::filesystem::path& file, const Buffer& samples);

} // namespace sfx
