#pragma once
// A fresh adventure for the map tests: the economy fixture's stores and wallet, the progress back at its
// start (pyramid 1, floor 1, room 1, every frontier 1, nothing unlocked), and a small map in place of the
// shipped one on request.
#include "tests/support/EconomyFixture.h"

#include <string>

namespace test_support {

class MapFixture : public EconomyFixture {
public:
    MapFixture();
    ~MapFixture();

    // Two pyramids of four floors of three rooms: floor 1 holds two levels and its stairs up; every floor
    // above it its stairs down, a speed room and its stairs up (a standard room in place of the stairs up
    // when withStairs is false). `second` replaces the type of room 2 of floor 1 (a gate or a Monte room).
    static std::string smallMapDocument(bool withStairs = true, const std::string& second = "speed");
    // Plays on the small map from now on.
    static void useSmallMap(bool withStairs = true, const std::string& second = "speed");
};

} // namespace test_support
