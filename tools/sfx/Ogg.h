#pragma once
// Writes a sound as the game embeds it: Ogg Vorbis (mono, 44100 Hz) through libsndfile, a format that
// SDL_mixer reads.
#include "tools/sfx/Synth.h"

#include <filesystem>
#include <string>

namespace sfx {

// False with the reason in error on failure.
bool writeOgg(const std::filesystem::path& file, const Buffer& samples, std::string& error);

} // namespace sfx
