// The numbered deals replay only while these numbers hold.
#include "src/rand/SeededRand.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Outputs {
    std::uint32_t seed;
    std::uint32_t first;
    std::uint32_t second;
    std::uint32_t third;
    std::uint32_t n625; // the first output after the second refill of the table
};

// The first three of seed 2147483647 are the first seeds of the Layouts list; 5489 shows that this is
// not the textbook twister (which gives 3499211612 there).
const Outputs kOutputs[] = {
    {1u, 489357642u, 375491386u, 518208628u, 1844555016u},
    {2147483647u, 1222059526u, 1870738509u, 2065669656u, 2014426968u},
    {5489u, 20535309u, 1520861868u, 631198231u, 2005977822u},
    {0u, 514703425u, 950964166u, 1552807804u, 2031310656u},
    {4294967295u, 1118447807u, 950964166u, 1552807804u, 622116798u},
};

TEST(SeededRand, OutputsOfKnownSeeds) {
    for (const auto& c : kOutputs) {
        SCOPED_TRACE(c.seed);
        SeededRand r(c.seed);
        EXPECT_EQ(r.seed(), c.seed);
        EXPECT_EQ(r.int32(), c.first);
        EXPECT_EQ(r.int32(), c.second);
        EXPECT_EQ(r.int32(), c.third);
        for (int i = 3; i < 624; ++i) {
            r.int32();
        }
        EXPECT_EQ(r.int32(), c.n625);
    }
}

TEST(SeededRand, SeedingMultipliesInDoubles) {
    SeededRand one(1);
    EXPECT_EQ(one.table()[0], 1);
    EXPECT_EQ(one.table()[1], 1812433254);
    EXPECT_EQ(one.table()[2], -581807104);
    EXPECT_EQ(one.table()[3], -410430848);

    // 0 and -1 differ only in entry 0: for -1 the first step gives v = 0.
    SeededRand zero(0);
    SeededRand minusOne(4294967295u);
    EXPECT_EQ(minusOne.table()[0], -1);
    for (int i = 1; i < SeededRand::N; ++i) {
        ASSERT_EQ(zero.table()[i], minusOne.table()[i]) << i;
    }
}

TEST(SeededRand, FloatIsOutputOverLargest) {
    SeededRand r(2147483647u);
    EXPECT_DOUBLE_EQ(r.floatValue(), 0.5690658123088376);
    SeededRand again(2147483647u);
    EXPECT_EQ(again.floatValue(), 1222059526.0 / 2147483647.0);
}

TEST(SeededRand, OutputsNeverPassTheSignBit) {
    for (std::uint32_t seed : {0u, 1u, 7u, 123456789u, 2147483648u, 4294967295u}) {
        SeededRand r(seed);
        for (int i = 0; i < 3 * SeededRand::N; ++i) {
            std::uint32_t v = r.int32();
            ASSERT_LE(v, 2147483647u) << seed << " " << i;
        }
    }
}

TEST(SeededRand, RangedAndItsLimits) {
    SeededRand unset(1);
    EXPECT_EQ(unset.ranged(), 0u); // no range yet: start 0, width 0

    SeededRand r(1);
    try {
        r.setRange(5, 5);
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "min can not be greater or equal to max");
    }
    EXPECT_THROW(r.setRange(6, 5), std::invalid_argument);
    EXPECT_EQ(r.ranged(), 0u); // the failed calls left the range unset

    r.setRange(10, 19);
    SeededRand same(1);
    same.int32(); // r's first ranged() above consumed one output
    for (int i = 0; i < 200; ++i) {
        double f = same.floatValue();
        std::uint32_t v = r.ranged();
        EXPECT_EQ(v, static_cast<std::uint32_t>(10 + f * 10));
        EXPECT_GE(v, 10u);
        EXPECT_LE(v, 19u);
    }
}

} // namespace
