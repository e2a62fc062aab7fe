#include "tools/sfx/Effects.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace sfx {
namespace {

// A menu button: a short dry tick with a little body.
Buffer mouseClick() {
    Rng rng(11);
    Buffer b = noiseBurst(0.03, 0.0005, 0.028, rng);
    sweep(b, 3500, 2500, 3);
    mix(b, tone(1800, 0.03, 0.0005, 0.028, {1.0f}), 0, 0.35f);
    return b;
}

Buffer mouseOver() {
    return tone(1500, 0.05, 0.004, 0.045, {1.0f, 0.2f});
}

// A card laid on the cloth: a soft papery slap and a low thump.
Buffer cardPlaced() {
    Rng rng(21);
    Buffer b = noiseBurst(0.07, 0.001, 0.065, rng);
    sweep(b, 1400, 700, 1.5);
    mix(b, glide(180, 90, 0.07, 0.001, 0.06), 0, 0.15f);
    return b;
}

// A card flicked through the air: noise through a moving resonant band.
Buffer swoosh(std::uint32_t seed, double seconds, double from, double to) {
    Rng rng(seed);
    Buffer b = noiseBurst(seconds, seconds * 0.45, seconds * 0.5, rng);
    sweep(b, from, to, 2.5);
    return b;
}

// Dice-like rattle: a run of tiny knocks.
Buffer shake() {
    Rng rng(31);
    Buffer b = silence(0.42);
    for (int i = 0; i < 14; ++i) {
        Buffer k = noiseBurst(0.025, 0.0005, 0.024, rng);
        sweep(k, 2200 + 900 * rng.uniform(), 1800, 4);
        double at = 0.02 + i * 0.026 + 0.006 * rng.uniform();
        mix(b, k, samplesOf(at), 0.6f + 0.4f * rng.uniform());
    }
    return b;
}

// The match chime: two bright bell notes rising a fifth.
Buffer match() {
    Buffer b = silence(0.65);
    mix(b, bell(1318.5, 0.5, 0.6f), 0, 0.8f);
    mix(b, bell(1975.5, 0.55, 0.6f), samplesOf(0.07), 0.7f);
    return b;
}

// Heavy stone sliding over stone: dark grinding noise that swells and settles.
Buffer stoneMove() {
    Rng rng(41);
    Buffer b = noiseBurst(0.75, 0.12, 0.3, rng);
    lowpass(b, 900);
    // Grit: the grinding comes and goes in small random steps.
    float grit = 1;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i % 441 == 0) {
            grit = 0.55f + 0.45f * rng.uniform();
        }
        double t = static_cast<double>(i) / kRate;
        b[i] *= grit * static_cast<float>(0.8 + 0.2 * std::sin(2 * std::numbers::pi * 7 * t));
    }
    lowpass(b, 1400);
    mix(b, glide(70, 55, 0.75, 0.1, 0.3), 0, 0.02f);
    return b;
}

// A little fanfare: an arpeggio up the major chord ending on a held bell chord.
Buffer levelSuccess() {
    Buffer b = silence(1.6);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        double len = i == 3 ? 1.2 : 0.35;
        mix(b, tone(notes[i], len, 0.005, len * 0.8, {1.0f, 0.35f, 0.2f, 0.1f}), samplesOf(i * 0.11), 0.5f);
        mix(b, bell(notes[i] * 2, len, 0.4f), samplesOf(i * 0.11), 0.25f);
    }
    mix(b, tone(783.99, 1.0, 0.01, 0.8, {1.0f, 0.3f}), samplesOf(0.33), 0.3f);
    reverb(b, 0.3f, 0.5f, false);
    return b;
}

// Out of moves: four notes falling in a minor key.
Buffer gameOverSound() {
    Buffer b = silence(1.7);
    const double notes[] = {392.0, 349.23, 311.13, 261.63};
    for (int i = 0; i < 4; ++i) {
        double len = i == 3 ? 1.0 : 0.4;
        mix(b, tone(notes[i], len, 0.01, len * 0.7, {1.0f, 0.5f, 0.25f}, 5, i == 3 ? 0.006 : 0.0), samplesOf(i * 0.28),
            0.5f);
    }
    lowpass(b, 3000);
    reverb(b, 0.3f, 0.5f, false);
    return b;
}

// A chest pops up: a quick upward sparkle.
Buffer chestAppear() {
    Buffer b = silence(0.7);
    for (int i = 0; i < 6; ++i) {
        double hz = semitone(1046.5, i * 3.0);
        mix(b, bell(hz, 0.35, 0.5f), samplesOf(i * 0.045), 0.45f);
    }
    reverb(b, 0.25f, 0.4f, false);
    return b;
}

// A creature squashed: a wet, falling burst.
Buffer splat() {
    Rng rng(51);
    Buffer b = noiseBurst(0.25, 0.002, 0.22, rng);
    sweep(b, 1600, 250, 1.8);
    mix(b, glide(220, 70, 0.2, 0.002, 0.18), 0, 0.5f);
    return b;
}

// Time is running low: two low warning tones.
Buffer low() {
    Buffer b = silence(0.6);
    for (int i = 0; i < 2; ++i) {
        mix(b, tone(220, 0.22, 0.01, 0.12, {1.0f, 0.5f, 0.3f, 0.15f}), samplesOf(i * 0.3), 0.7f);
    }
    return b;
}

// A clock tick, counting up coins on the result screens.
Buffer tick() {
    Rng rng(61);
    Buffer b = noiseBurst(0.02, 0.0003, 0.019, rng);
    sweep(b, 5200, 4200, 6);
    mix(b, tone(2600, 0.02, 0.0003, 0.018, {1.0f}), 0, 0.3f);
    return b;
}

// Taking a move back: a quick rewind whoosh that falls in pitch.
Buffer undoSound() {
    Rng rng(71);
    Buffer b = noiseBurst(0.3, 0.12, 0.15, rng);
    sweep(b, 600, 2400, 3);
    mix(b, glide(900, 450, 0.3, 0.05, 0.2, 0.2f), 0, 0.25f);
    return b;
}

// A score burst: bright crackle that fizzles out.
Buffer scoreHitSizzle() {
    Rng rng(81);
    Buffer b = silence(0.5);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float crackle = rng.uniform() < 0.02f ? rng.noise() * 2.0f : rng.noise() * 0.4f;
        b[i] = crackle * static_cast<float>(std::exp(-t / 0.15));
    }
    highpass(b, 3000);
    mix(b, bell(2637, 0.3, 0.5f), 0, 0.2f);
    return b;
}

// Not enough coins: a dull double buzz, down a step.
Buffer noMoney() {
    Buffer b = silence(0.4);
    std::vector<float> buzz = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};
    mix(b, tone(196, 0.15, 0.005, 0.05, buzz), 0, 0.6f);
    mix(b, tone(174.6, 0.2, 0.005, 0.08, buzz), samplesOf(0.18), 0.6f);
    lowpass(b, 2500);
    return b;
}

// A room of the map comes to light: a shimmering rise of soft bells.
Buffer revealMapLevel() {
    Buffer b = silence(1.1);
    const double steps[] = {0, 4, 7, 11, 12, 16};
    for (int i = 0; i < 6; ++i) {
        mix(b, bell(semitone(659.25, steps[i]), 0.6, 0.35f), samplesOf(i * 0.07), 0.4f);
    }
    mix(b, tone(329.6, 1.0, 0.3, 0.6, {1.0f, 0.2f}), 0, 0.2f);
    reverb(b, 0.4f, 0.6f, false);
    return b;
}

// A stone door slams shut: a deep thud and a rumble.
Buffer stoneDoorClose() {
    Rng rng(91);
    Buffer b = noiseBurst(1.0, 0.005, 0.9, rng);
    lowpass(b, 250);
    lowpass(b, 300);
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / kRate / 0.3));
    }
    mix(b, glide(90, 40, 0.6, 0.003, 0.5), 0, 0.7f);
    return b;
}

// A gem found: a bright chord struck on bells.
Buffer gemStinger() {
    Buffer b = silence(1.2);
    const double chord[] = {880.0, 1108.7, 1318.5, 1760.0};
    for (int i = 0; i < 4; ++i) {
        mix(b, bell(chord[i], 1.0, 0.7f), samplesOf(i * 0.015), 0.35f);
    }
    mix(b, glide(1760, 3520, 0.25, 0.01, 0.2), 0, 0.1f);
    reverb(b, 0.35f, 0.6f, false);
    return b;
}

// Power flowing into a piece: a rising hum with a fast wobble.
Buffer powerupCharge() {
    Buffer b = glide(300, 1200, 0.6, 0.02, 0.12, 0.3f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        b[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * std::numbers::pi * 18 * t));
    }
    return b;
}

// A coin shower: many small metallic pings falling over each other.
Buffer purchase() {
    Rng rng(101);
    Buffer b = silence(0.9);
    for (int i = 0; i < 22; ++i) {
        double at = 0.6 * rng.uniform() * rng.uniform() + 0.01 * i;
        double hz = 2000 + 1800 * rng.uniform();
        mix(b, bell(hz, 0.18 + 0.1 * rng.uniform(), 0.8f), samplesOf(at), 0.2f + 0.2f * rng.uniform());
    }
    return b;
}

// A spider struck: a short squish with a squeak.
Buffer spiderHit() {
    Rng rng(111);
    Buffer b = noiseBurst(0.16, 0.002, 0.14, rng);
    sweep(b, 1200, 400, 2);
    mix(b, glide(1400, 2000, 0.08, 0.005, 0.05), samplesOf(0.02), 0.25f);
    return b;
}

// A blade through the air: a fast, thin, high swish.
Buffer slice() {
    Rng rng(121);
    Buffer b = noiseBurst(0.15, 0.04, 0.1, rng);
    sweep(b, 3000, 7000, 4);
    return b;
}

} // namespace

Buffer makeEffect(std::string_view name) {
    static const std::map<std::string, std::function<Buffer()>, std::less<>> recipes = {
        {"mouse_click", mouseClick},
        {"mouse_over", mouseOver},
        {"card_placed", cardPlaced},
        {"swoosh1", [] { return swoosh(1, 0.22, 700, 2600); }},
        {"swoosh2", [] { return swoosh(2, 0.26, 2400, 800); }},
        {"swoosh3", [] { return swoosh(3, 0.2, 1000, 3400); }},
        {"shake", shake},
        {"match", match},
        {"stone_move", stoneMove},
        {"level_success", levelSuccess},
        {"game_over_sound", gameOverSound},
        {"chest_appear", chestAppear},
        {"splat", splat},
        {"low", low},
        {"tick", tick},
        {"undoSound", undoSound},
        {"score_hit_sizzle", scoreHitSizzle},
        {"no_money", noMoney},
        {"reveal_map_level", revealMapLevel},
        {"stone_door_close", stoneDoorClose},
        {"gem_stinger", gemStinger},
        {"powerup_charge", powerupCharge},
        {"purchase", purchase},
        {"spider_hit", spiderHit},
        {"slice", slice},
    };
    auto it = recipes.find(name);
    if (it == recipes.end()) {
        return {};
    }
    Buffer b = it->second();
    normalise(b, 0.85f);
    // Dense sounds (a buzz, a hum) would sound far louder than sparse ones at the same peak.
    double power = 0;
    for (float s : b) {
        power += static_cast<double>(s) * s;
    }
    double rms = std::sqrt(power / static_cast<double>(b.size()));
    if (rms > 0.25) {
        normalise(b, static_cast<float>(0.85 * 0.25 / rms));
    }
    fadeEdges(b, 1.0, 5.0);
    return b;
}

} // namespace sfx
