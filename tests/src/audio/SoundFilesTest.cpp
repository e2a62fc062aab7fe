// The synthesised sounds as the game embeds them (Ogg Vorbis) and its mixer decodes them: every name is
// there, effects start and stop at silence, music loops join without a jump.
#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> soundNames() {
    std::ifstream in(std::string(ZENDRAL_SOURCE_DIR) + "/assets/sfx/sounds.txt");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            out.push_back(line);
        }
    }
    return out;
}

// The samples of a sound as SDL_mixer decodes it, on a mixer opened at the sounds' own rate, mono.
class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static std::vector<int> samplesOf(const std::string& name) {
        auto bytes = platform::embedded::find("sfx/" + name + ".ogg");
        std::vector<int> out;
        if (!bytes || bytes->size() < 4) {
            return out;
        }
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), 4), "OggS");
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (chunk == nullptr) {
            ADD_FAILURE() << Mix_GetError();
            return out;
        }
        const auto* d = chunk->abuf;
        for (Uint32 i = 0; i + 1 < chunk->alen; i += 2) {
            out.push_back(static_cast<std::int16_t>(d[i] | d[i + 1] << 8));
        }
        Mix_FreeChunk(chunk);
        return out;
    }
};

bool isMusic(const std::string& name) {
    return name.find("music") != std::string::npos || name == "arabian_nights" || name == "middle_eastern_soul";
}

TEST_F(SoundFiles, EveryEffectStartsAndEndsInSilenceAndIsShort) {
    int effects = 0;
    for (const std::string& name : soundNames()) {
        if (isMusic(name)) {
            continue;
        }
        SCOPED_TRACE(name);
        std::vector<int> s = samplesOf(name);
        ASSERT_FALSE(s.empty());
        ++effects;
        EXPECT_LE(s.size(), 2u * 44100) << "an effect lasts two seconds at most";
        EXPECT_LE(std::abs(s.front()), 64);
        EXPECT_LE(std::abs(s.back()), 64);
        int peak = 0;
        for (int v : s) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 8000) << "loud enough to hear";
        EXPECT_LT(peak, 32767) << "never clipped";
    }
    EXPECT_EQ(effects, 25);
}

TEST_F(SoundFiles, MusicLoopsJoinWithoutAJump) {
    int tracks = 0;
    for (const std::string& name : soundNames()) {
        if (!isMusic(name)) {
            continue;
        }
        SCOPED_TRACE(name);
        std::vector<int> s = samplesOf(name);
        ASSERT_GT(s.size(), 10u * 44100) << "a loop of ten seconds or more";
        ++tracks;
        // The step from the last sample back to the first is no bigger than the music's usual steps.
        std::vector<int> steps;
        for (std::size_t i = 1; i < s.size(); i += 7) {
            steps.push_back(std::abs(s[i] - s[i - 1]));
        }
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
        int usual = steps[steps.size() * 9 / 10];
        EXPECT_LE(std::abs(s.back() - s.front()), usual);
    }
    EXPECT_EQ(tracks, 4);
}

} // namespace
