#pragma once
// The system's uniform random numbers in [0, 1), for every shuffle that is not a numbered deal.
// Tests put a scripted sequence in `source`; nothing that draws here may ever draw from a SeededRand.
#include <cstdint>
#include <functional>

class cSystemRandom {
public:
    // The next number in [0, 1).
    static double next();
    // The next number of a source a caller was given (a test's fixed numbers), or of next() when it has
    // none; held in [0, 1] (a number that is none counts as 0).
    static double from(const std::function<double()>& given);
    // When set, next() answers its numbers instead (tests); empty means the system generator.
    static std::function<double()> source;

private:
    // The system generator's seed: the machine's random device, or the developer's ZENDRAL_SEED.
    static std::uint64_t startSeed();
};
