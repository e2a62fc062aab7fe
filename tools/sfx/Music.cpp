#include "tools/sfx/Music.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace sfx {
namespace {

// Hijaz on the root: the augmented second between the second and third degrees gives the desert colour.
const int kHijaz[7] = {0, 1, 4, 5, 7, 8, 10};

double degreeHz(double rootHz, int degree) {
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int step = degree - octave * 7;
    return semitone(rootHz, kHijaz[step] + 12.0 * octave);
}

enum class Lead { Oud, Flute, Bell };

struct Score {
    const char* name;
    double bpm;
    double rootHz; // the lead's tonic
    Lead lead;
    const char* melody; // one token per eighth note: a degree, "_" holds the note, "." is a rest
    const char* bass;   // one degree per bar, an octave and more below the lead
    const char* drums;  // one token per eighth note of a bar, repeated: D deep, T high, k soft, . rest
    float drumLevel;
    std::uint32_t seed;
};

const Score kScores[] = {
    {"menu_music_1", 90, 293.66, Lead::Oud,
     "0 _ 1 _ 2 _ 3 _  4 _ _ _ 3 2 1 _  2 _ 3 _ 4 _ 5 4  3 _ _ _ . . . . "
     "4 _ 5 _ 6 _ 7 _  6 5 4 _ 3 _ 2 _  1 _ 2 _ 3 2 1 _  0 _ _ _ . . . .",
     "0 0 3 3 4 3 1 0", "D . . . T . . .", 0.5f, 7},
    {"arabian_nights", 100, 329.63, Lead::Oud,
     "4 3 4 5 4 _ 3 2  1 2 3 _ 2 1 0 _  4 3 4 5 6 _ 5 4  5 _ 4 _ 3 _ _ _ "
     "7 _ 6 5 6 _ 5 4  5 4 3 _ 4 3 2 _  1 2 3 4 3 2 1 _  0 _ _ _ . . . .",
     "0 0 4 3 5 3 1 0", "D T . T D . T .", 0.8f, 13},
    {"game_music_1", 116, 392.0, Lead::Bell,
     "0 2 4 2 0 2 4 5  4 2 1 2 0 _ . .  2 4 5 4 2 4 5 7  6 5 4 3 4 _ . . "
     "7 6 5 4 5 4 3 2  3 4 5 _ 4 _ 2 _  1 2 3 2 1 0 1 2  0 _ . . 0 _ . .",
     "0 0 3 4 5 3 1 0", "D . T k D . T k", 0.8f, 17},
    {"middle_eastern_soul", 84, 261.63, Lead::Flute,
     "4 _ _ 5 4 _ 3 _  2 _ _ _ _ _ . .  3 _ 4 _ 5 _ 4 3  4 _ _ _ _ _ . . "
     "7 _ _ 6 5 _ 4 _  5 _ 4 3 2 _ _ _  1 _ 2 _ 3 _ 2 1  0 _ _ _ _ _ . .",
     "0 0 3 4 5 4 1 0", "D . . . T . . .", 0.45f, 19},
};

std::vector<std::string> tokens(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) {
        out.push_back(t);
    }
    return out;
}

Buffer leadNote(Lead lead, double hz, double seconds, Rng& rng) {
    switch (lead) {
    case Lead::Oud: {
        Buffer b = pluck(hz, seconds + 0.6, 0.55f, rng);
        lowpass(b, 4000);
        return b;
    }
    case Lead::Flute: {
        Buffer b = tone(hz, seconds + 0.1, 0.06, 0.12, {1.0f, 0.25f, 0.08f}, 5.2, 0.006);
        Buffer breath = noiseBurst(seconds + 0.1, 0.05, 0.12, rng);
        sweep(breath, hz * 2, hz * 2, 6);
        mix(b, breath, 0, 0.15f);
        return b;
    }
    case Lead::Bell:
        return bell(hz, seconds + 0.5, 0.5f);
    }
    return {};
}

Buffer drum(char kind, Rng& rng) {
    if (kind == 'D') { // the deep stroke in the middle of the skin
        Buffer b = glide(110, 55, 0.35, 0.002, 0.3);
        Buffer skin = noiseBurst(0.04, 0.001, 0.035, rng);
        lowpass(skin, 900);
        mix(b, skin, 0, 0.4f);
        return b;
    }
    Buffer b = noiseBurst(kind == 'T' ? 0.07 : 0.045, 0.0008, kind == 'T' ? 0.065 : 0.04, rng);
    sweep(b, 3200, 2600, 3);
    mix(b, tone(420, 0.05, 0.001, 0.045, {1.0f}), 0, 0.3f);
    return b;
}

Buffer render(const Score& s) {
    Rng rng(s.seed);
    const double eighth = 30.0 / s.bpm;
    const int bars = 8;
    Buffer song = silence(bars * 8 * eighth);
    const auto at = [&](double seconds) { return samplesOf(seconds) % static_cast<long>(song.size()); };

    // Lead: each note lasts as long as its holds.
    std::vector<std::string> melody = tokens(s.melody);
    Buffer lead = silence(bars * 8 * eighth);
    for (std::size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] == "_" || melody[i] == ".") {
            continue;
        }
        std::size_t len = 1;
        while (i + len < melody.size() && melody[i + len] == "_") {
            ++len;
        }
        double hz = degreeHz(s.rootHz, std::stoi(melody[i]));
        float accent = i % 8 == 0 ? 1.0f : 0.8f;
        mix(lead, leadNote(s.lead, hz, static_cast<double>(len) * eighth, rng), at(static_cast<double>(i) * eighth),
            0.32f * accent, true);
    }

    // Bass: the root of each bar plucked on the first and fifth eighths, and a soft drone under it.
    std::vector<std::string> bass = tokens(s.bass);
    Buffer low = silence(bars * 8 * eighth);
    for (std::size_t bar = 0; bar < bass.size(); ++bar) {
        double hz = degreeHz(s.rootHz / 4, std::stoi(bass[bar]));
        for (int beat : {0, 4}) {
            Buffer p = pluck(hz, eighth * 4 + 0.3, 0.3f, rng);
            lowpass(p, 1200);
            mix(low, p, at((static_cast<double>(bar) * 8 + beat) * eighth), beat == 0 ? 0.4f : 0.28f, true);
        }
        // The drone overlaps the next bar's a little at both ends, so it never drops out.
        Buffer drone = tone(hz * 2, eighth * 8 + 0.4, 0.25, 0.3, {1.0f, 0.4f, 0.15f});
        mix(low, drone, at(static_cast<double>(bar) * 8 * eighth - 0.2), 0.1f, true);
    }

    // Drums: the bar's pattern on every bar, with a little life in the levels.
    std::vector<std::string> pattern = tokens(s.drums);
    Buffer drums = silence(bars * 8 * eighth);
    for (int bar = 0; bar < bars; ++bar) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            char kind = pattern[i][0];
            if (kind == '.') {
                continue;
            }
            float level = (kind == 'D' ? 0.5f : kind == 'T' ? 0.3f : 0.15f) * (0.85f + 0.15f * rng.uniform());
            mix(drums, drum(kind, rng), at((bar * 8.0 + static_cast<double>(i)) * eighth), level, true);
        }
    }

    reverb(lead, 0.35f, 0.6f, true);
    reverb(drums, 0.15f, 0.4f, true);
    mix(song, lead, 0, 1.0f);
    mix(song, low, 0, 1.0f);
    mix(song, drums, 0, s.drumLevel);
    normalise(song, 0.8f);
    return song;
}

} // namespace

Buffer makeMusic(std::string_view name) {
    for (const Score& s : kScores) {
        if (name == s.name) {
            return render(s);
        }
    }
    return {};
}

} // namespace sfx
