#include "services/connectors/ConnectorRandom.h"

#include <random>
#include <utility>

namespace connectors {
namespace {

std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}

} // namespace

double randomFraction() {
    if (source()) {
        const double v = source()();
        return v >= 0 && v < 1 ? v : 0; // a script outside [0, 1) must not break a caller's range
    }
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

void setRandomSource(std::function<double()> s) {
    source() = std::move(s);
}

} // namespace connectors
