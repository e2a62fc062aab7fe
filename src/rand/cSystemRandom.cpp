#include "src/rand/cSystemRandom.h"

#include <algorithm>
#include <cmath>
#include <random>

std::function<double()> cSystemRandom::source;

double cSystemRandom::next() {
    if (source) {
        return source();
    }
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

double cSystemRandom::from(const std::function<double()>& given) {
    const double u = given ? given() : next();
    return std::isfinite(u) ? std::clamp(u, 0.0, 1.0) : 0;
}
