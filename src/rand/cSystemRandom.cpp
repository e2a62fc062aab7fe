#include "src/rand/cSystemRandom.h"

#include <random>

std::function<double()> cSystemRandom::source;

double cSystemRandom::next() {
    if (source) {
        return source();
    }
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
