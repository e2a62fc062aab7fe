// Makes the game's sounds at build time: sfx_tool OUT_DIR NAME... writes OUT_DIR/NAME.ogg (Ogg Vorbis) for
// every name, an effect or a music track. A name without a recipe is an error, so a sound can never go
// missing.
#include "tools/sfx/Effects.h"
#include "tools/sfx/Music.h"
#include "tools/sfx/Ogg.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR NAME...\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        std::string_view name = argv[i];
        sfx::Buffer b = sfx::makeEffect(name);
        if (!b.empty()) {
            // Vorbis spreads the noise of an effect's attack back over the block it starts in: 256 samples
            // (6 ms) of silence ahead keep its first sample silent, so that it starts without a click.
            b.insert(b.begin(), 256, 0.0f);
        } else {
            b = sfx::makeMusic(name);
        }
        if (b.empty()) {
            std::fprintf(stderr, "sfx_tool: no recipe for the sound \"%s\"\n", argv[i]);
            return 1;
        }
        const std::filesystem::path file = out / (std::string(name) + ".ogg");
        std::string error;
        if (!sfx::writeOgg(file, b, error)) {
            std::fprintf(stderr, "sfx_tool: cannot write %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
