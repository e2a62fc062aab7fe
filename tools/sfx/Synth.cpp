/*
 * Generates and reshapes sounds as plain vectors of mono samples at kRate. The generators size
 * their buffer through silence and fill it from sines, a delay line or noise; the filters, reverb,
 * level and fade functions then rewrite such a buffer in place, and mix layers one onto another.
 * The only changing state that outlives a call is the caller's Rng, so adding, removing or
 * reordering calls that draw from it changes the noise of those that follow.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

float Rng::uniform() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1; converting
    // all 32 could round up to 1.
    return static_cast<float>(s_ >> 8) / static_cast<float>(1u << 24);
}

long samplesOf(double seconds) {
    // Zero or negative times still give 1, so silence never returns an empty buffer.
    return std::max(1L, std::lround(seconds * kRate));
}

Buffer silence(double seconds) {
    return Buffer(static_cast<std::size_t>(samplesOf(seconds)), 0.0f);
}

void mix(Buffer& dst, const Buffer& src, long at, float gain, bool wrap) {
    const long n = static_cast<long>(dst.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        long j = at + static_cast<long>(i);
        if (wrap) {
            // The remainder of a negative j is negative, hence the second step: with n = 10, j =
            // -3 gives -3, then 7. Wrapping needs a dst that isn't empty.
            j = ((j % n) + n) % n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[static_cast<std::size_t>(j)] += src[i] * gain;
    }
}

float envelope(double t, double len, double attack, double decay, double sustain, double release) {
    if (t < 0 || t >= len) {
        return 0;
    }
    double v;
    if (t < attack) {
        v = t / attack;
    } else {
        double d = t - attack;
        // Starts at 1, where the attack ended, so the level doesn't jump. With sustain at 1, as
        // the generators here pass it, the exponential term vanishes and the note holds until its
        // release.
        v = sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4));
    }
    double untilEnd = len - t;
    if (untilEnd < release) {
        // Multiplying lets a release longer than the held part overlap the attack and still reach
        // 0 at len. A release of 0 never divides, since untilEnd is above 0 here.
        v *= untilEnd / release;
    }
    return static_cast<float>(v);
}

double semitone(double rootHz, double steps) {
    return rootHz * std::pow(2.0, steps / 12.0);
}

Buffer tone(double hz, double seconds, double attack, double release, const std::vector<float>& harmonics,
            double vibratoHz, double vibratoDepth) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = hz * (1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t) * std::min(1.0, t / 0.25));
        // Phase is summed in cycles because vibrato keeps changing f; computing f * t instead
        // would make the wave jump. The vibrato itself grows to full depth over the first quarter
        // second.
        phase += f / kRate;
        double v = 0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            v += harmonics[h] * std::sin(kTwoPi * phase * static_cast<double>(h + 1));
        }
        b[i] = static_cast<float>(v) * envelope(t, seconds, attack, seconds, 1.0, release);
    }
    return b;
}

Buffer glide(double fromHz, double toHz, double seconds, double attack, double release, float harmonic2) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = t / seconds;
        // Both frequencies must be above zero. From 900 to 450 Hz, the halfway point is about 636,
        // not 675.
        double f = fromHz * std::pow(toHz / fromHz, k); // even steps in pitch, as the ear hears them
        phase += f / kRate;
        double v = std::sin(kTwoPi * phase) + harmonic2 * std::sin(2 * kTwoPi * phase);
        b[i] = static_cast<float>(v) * envelope(t, seconds, attack, seconds, 1.0, release);
    }
    return b;
}

Buffer pluck(double hz, double seconds, float brightness, Rng& rng) {
    // Karplus-Strong: a burst of noise circulating in a delay line one period long, softened each pass.
    Buffer b = silence(seconds);
    // At 392 Hz the period of 112.5 samples is cut to 112, and the averaging in the loop adds
    // about half a sample back. The floor of 2 keeps very high notes from emptying the line.
    std::size_t period = static_cast<std::size_t>(std::max(2.0, kRate / hz));
    Buffer line(period);
    float smooth = 0;
    for (float& s : line) {
        smooth += (rng.noise() - smooth) * (0.3f + 0.7f * brightness); // darker pluck: softer burst
        s = smooth;
    }
    std::size_t pos = 0;
    float prev = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float cur = line[pos];
        // Averaging neighbours wears down high harmonics first; the extra factor makes the low
        // ones die away too. prev must hold the value as read, not the softened one.
        float next = 0.5f * (cur + prev) * 0.996f;
        prev = cur;
        line[pos] = next;
        b[i] = cur;
        pos = (pos + 1) % period;
    }
    // A few milliseconds of release so the string stops cleanly at the note's end.
    fadeEdges(b, 1.0, 30.0);
    return b;
}

Buffer bell(double hz, double seconds, float brightness) {
    // Inharmonic partials, the higher ones dying faster: a small metal bell or chime.
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double levels[] = {1.0, 0.45, 0.5, 0.25, 0.2};
    Buffer b = silence(seconds);
    for (int p = 0; p < 5; ++p) {
        double f = hz * ratios[p];
        // Partials near half the sample rate are dropped before they can fold back as false low
        // tones: at 3800 Hz the top one would be 20520, above the limit of 19845.
        if (f > kRate * 0.45) {
            continue;
        }
        double level = levels[p] * (p == 0 ? 1.0 : brightness);
        // For a one-second bell this runs from 0.67 s for the lowest partial to 0.16 s for the
        // highest. The lowest still has about a fifth of its level at the end, which the closing
        // fade removes.
        double decay = seconds / (1.5 + p * 1.2);
        for (std::size_t i = 0; i < b.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            b[i] += static_cast<float>(level * std::sin(kTwoPi * f * t) * std::exp(-t / decay));
        }
    }
    fadeEdges(b, 1.0, 20.0);
    return b;
}

Buffer noiseBurst(double seconds, double attack, double release, Rng& rng) {
    Buffer b = silence(seconds);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        b[i] = rng.noise() * envelope(t, seconds, attack, seconds, 1.0, release);
    }
    return b;
}

void lowpass(Buffer& b, double cutoffHz) {
    // For a positive cutoff the exponential keeps the step between 0 and 1, so the filter can't
    // overshoot; 900 Hz gives about 0.12.
    float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate));
    float y = 0;
    for (float& s : b) {
        y += a * (s - y);
        s = y;
    }
}

void highpass(Buffer& b, double cutoffHz) {
    float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate));
    float low = 0;
    for (float& s : b) {
        // Subtracts the same one-pole low-pass from the signal, so low has to be updated before s
        // is overwritten.
        low += a * (s - low);
        s -= low;
    }
}

void sweep(Buffer& b, double fromHz, double toHz, double q) {
    // Chamberlin state-variable filter, band-pass output.
    double low = 0;
    double band = 0;
    double damp = 1.0 / q;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double k = static_cast<double>(i) / static_cast<double>(b.size());
        double fc = fromHz * std::pow(toHz / fromHz, k);
        // The cap at a sixth of the rate, 7350 Hz, holds f to at most 1, because this filter
        // becomes unstable at high settings. The order matters below: low uses the previous band,
        // high uses the new low.
        double f = 2.0 * std::sin(std::numbers::pi * std::min(fc, kRate / 6.0) / kRate);
        low += f * band;
        double high = b[i] - low - damp * band;
        band += f * high;
        b[i] = static_cast<float>(band);
    }
}

namespace {

// A feedback delay: each step returns what went in len steps earlier plus its echoes. damped_
// smooths what is fed back, so every round trip sounds duller.
class Comb {
public:
    Comb(std::size_t len, float feedback) : buf_(len, 0.0f), feedback_(feedback) {}
    float step(float in) {
        float out = buf_[pos_];
        damped_ = out * 0.7f + damped_ * 0.3f;
        buf_[pos_] = in + damped_ * feedback_;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

private:
    Buffer buf_;
    float feedback_;
    float damped_ = 0;
    std::size_t pos_ = 0;
};

// Multiplies the combs' echoes: a single 1 comes out as -0.5 at once, then 1, 0.5, 0.25 and so on,
// len steps apart.
class Allpass {
public:
    explicit Allpass(std::size_t len) : buf_(len, 0.0f) {}
    float step(float in) {
        float delayed = buf_[pos_];
        float out = delayed - in * 0.5f;
        buf_[pos_] = in + delayed * 0.5f;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

private:
    Buffer buf_;
    std::size_t pos_ = 0;
};

} // namespace

void reverb(Buffer& b, float wet, float roomSize, bool circular) {
    static const std::size_t combLens[] = {1557, 1617, 1491, 1422};
    static const std::size_t allLens[] = {556, 441};
    std::vector<Comb> combs;
    for (std::size_t len : combLens) {
        // A roomSize of 0.6 gives 0.85. It must stay below 1.2, where feedback reaches 1 and the
        // echoes stop dying out.
        combs.emplace_back(len, 0.70f + 0.25f * roomSize);
    }
    std::vector<Allpass> alls;
    for (std::size_t len : allLens) {
        alls.emplace_back(len);
    }
    const std::size_t n = b.size();
    // The first circular pass leaves the loop's tail in the delay lines, and the second overwrites
    // out with that tail ringing into the start. Both must read the dry b, so blending waits until
    // afterwards. Without circular, the tail is cut at the buffer's end.
    const int passes = circular ? 2 : 1;
    Buffer out(n);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            float in = b[i];
            float acc = 0;
            for (Comb& c : combs) {
                acc += c.step(in);
            }
            acc *= 0.25f;
            for (Allpass& a : alls) {
                acc = a.step(acc);
            }
            out[i] = acc;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = b[i] * (1.0f - wet * 0.5f) + out[i] * wet;
    }
}

void normalise(Buffer& b, float peak) {
    float max = 0;
    for (float s : b) {
        max = std::max(max, std::fabs(s));
    }
    // Silence has no peak to scale by and is left as it is.
    if (max <= 0) {
        return;
    }
    float g = peak / max;
    for (float& s : b) {
        s *= g;
    }
}

void fadeEdges(Buffer& b, double inMs, double outMs) {
    // Capping at the buffer size keeps the indexes valid; on a very short buffer the two fades
    // overlap and multiply. The outermost samples become exactly 0.
    std::size_t in = std::min(b.size(), static_cast<std::size_t>(inMs * kRate / 1000.0));
    std::size_t out = std::min(b.size(), static_cast<std::size_t>(outMs * kRate / 1000.0));
    for (std::size_t i = 0; i < in; ++i) {
        b[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

} // namespace sfx
