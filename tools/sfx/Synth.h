#pragma once
// The few building blocks the game's sounds are made of: oscillators, envelopes, filters, a plucked string,
// bells, a small reverb. Everything is deterministic: the same recipe gives the same samples everywhere.
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

// A small deterministic noise source (xorshift), so no two builds differ.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1) {}
    float uniform(); // 0..1
    float noise() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t s_;
};

Buffer silence(double seconds);
long samplesOf(double seconds);

// Adds src into dst from sample offset `at` with a gain; with wrap, what runs past the end continues at the
// start (music loops are circular, so a note's tail rings into the next pass).
void mix(Buffer& dst, const Buffer& src, long at, float gain, bool wrap = false);

// Envelope value at time t (seconds) of a note of length len: linear attack, exponential-ish decay to the
// sustain level, and a release that reaches 0 exactly at len.
float envelope(double t, double len, double attack, double decay, double sustain, double release);

// Frequency of a semitone step from a root.
double semitone(double rootHz, double steps);

// Instruments: each answers one note, starting and ending at silence.
Buffer tone(double hz, double seconds, double attack, double release, const std::vector<float>& harmonics,
            double vibratoHz = 0, double vibratoDepth = 0);
Buffer glide(double fromHz, double toHz, double seconds, double attack, double release, float harmonic2 = 0);
Buffer pluck(double hz, double seconds, float brightness, Rng& rng);
Buffer bell(double hz, double seconds, float brightness);
Buffer noiseBurst(double seconds, double attack, double release, Rng& rng);

// Filters (in place).
void lowpass(Buffer& b, double cutoffHz);
void highpass(Buffer& b, double cutoffHz);
// A resonant band-pass whose centre moves from one frequency to another over the buffer.
void sweep(Buffer& b, double fromHz, double toHz, double q);

// A small room; for a loop, `circular` feeds the loop through twice so the tail wraps into the start.
void reverb(Buffer& b, float wet, float roomSize, bool circular);

// Scales to the given peak and gently rounds off anything that would clip.
void normalise(Buffer& b, float peak);
// Short fades at both ends so an effect starts and stops without a click.
void fadeEdges(Buffer& b, double inMs, double outMs);

} // namespace sfx
