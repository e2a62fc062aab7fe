#include "src/rand/cSystemRandom.h"

#include <gtest/gtest.h>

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
