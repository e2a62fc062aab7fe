#include "src/rand/cSystemRandom.h"

#include "framework/utils/cNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

std::function<double()> cSystemRandom::source;

std::uint64_t cSystemRandom::startSeed() {
    // For developers only: ZENDRAL_SEED (a whole number) starts the numbers from that seed, so that a run of
    // the game with the same script goes again as it went, deal for deal. No player sets it.
    const char* seed = std::getenv("ZENDRAL_SEED");
    if (seed && cNumbers::isWholeInRange(seed, std::numeric_limits<std::int32_t>::max())) {
        return static_cast<std::uint64_t>(cNumbers::toNumber(seed));
    }
    return std::random_device{}();
}

double cSystemRandom::next() {
    if (source) {
        return source();
    }
    static std::mt19937_64 engine{startSeed()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

double cSystemRandom::from(const std::function<double()>& given) {
    const double u = given ? given() : next();
    return std::isfinite(u) ? std::clamp(u, 0.0, 1.0) : 0;
}
