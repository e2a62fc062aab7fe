#pragma once
// The random numbers the connectors put into their requests (cache breakers, the ad server's rand).
#include <functional>

namespace connectors {

// A uniform random fraction in [0, 1).
double randomFraction();
// Tests put a scripted source here; empty means the system's generator.
void setRandomSource(std::function<double()> source);

} // namespace connectors
