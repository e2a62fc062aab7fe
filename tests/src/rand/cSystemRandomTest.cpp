/*
 * Checks the range of the system's random numbers and how a scripted source replaces them. The
 * source is static, so each test clears it at the end.
 */
#include "src/rand/cSystemRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

TEST(cSystemRandom, UniformInUnitIntervalUnlessScripted) {
    for (int i = 0; i < 1000; ++i) {
        double v = cSystemRandom::next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    std::vector<double> script{0.25, 0.75};
    std::size_t at = 0;
    cSystemRandom::source = [&] { return script[at++ % script.size()]; };
    EXPECT_EQ(cSystemRandom::next(), 0.25);
    EXPECT_EQ(cSystemRandom::next(), 0.75);
    cSystemRandom::source = nullptr;
}

TEST(cSystemRandom, AGivenSourceIsHeldInTheUnitInterval) {
    const double values[] = {0.5, -2, 7, std::nan(""), 1};
    // -2 is raised to 0 and 7 lowered to 1, while NaN, which no comparison can place, becomes 0. A
    // given 1 stays 1, although next() on the system's numbers stays below it.
    const double expected[] = {0.5, 0, 1, 0, 1};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(cSystemRandom::from([&] { return values[i]; }), expected[i]) << i;
    }
    cSystemRandom::source = [] { return 0.125; };
    EXPECT_EQ(cSystemRandom::from(nullptr), 0.125); // none given: the system's numbers
    cSystemRandom::source = nullptr;
}
