/*
 * Checks the conversions of cNumbers: text to a double, text to a yes or no for a whole number
 * within a limit, and doubles to 32-bit integers. Bad text gives NaN, while numbers out of range
 * either stop at the nearest limit or wrap round, depending on the function. Each test runs tables
 * of inputs that include the edges.
 */
#include "framework/utils/cNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Numbers, TextReadsAsANumberOrNaNAndNeverThrows) {
    // Blank text counts as 0 and spaces around a number are ignored; too large a number becomes
    // infinity, too small a one 0.
    const std::pair<const char*, double> numbers[] = {
        {"", 0},       {"  ", 0},        {"42", 42},    {" 7 ", 7},  {"-3.5", -3.5},
        {"+2", 2},     {"0.325", 0.325}, {"1e3", 1000}, {".5", 0.5}, {"1e999", std::numeric_limits<double>::infinity()},
        {"1e-999", 0},
    };
    for (const auto& [text, value] : numbers) {
        EXPECT_EQ(cNumbers::toNumber(text), value) << '"' << text << '"';
    }
    for (const char* text : {"abc", "12abc", "0x10", "inf", "nan", "-", "+", "1,000", "--1"}) {
        EXPECT_TRUE(std::isnan(cNumbers::toNumber(text))) << '"' << text << '"';
    }
}

TEST(Numbers, WholeInRange) {
    EXPECT_TRUE(cNumbers::isWholeInRange("0", 10));
    EXPECT_TRUE(cNumbers::isWholeInRange(" 10 ", 10));
    // The limit itself is allowed, so 11 is the first number refused; 1.0 and 1e1 fail for their
    // form, not their value.
    for (const char* text : {"11", "-1", "1.0", "1e1", "", "abc", "9999999999999999999999"}) {
        EXPECT_FALSE(cNumbers::isWholeInRange(text, 10)) << '"' << text << '"';
    }
}

TEST(Numbers, RealsBecome32BitIntegersWithoutUndefinedBehaviour) {
    const std::pair<double, std::int32_t> saturated[] = {
        {12.9, 12},   {-12.9, -12},      {3e9, kMax},
        {-3e9, kMin}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), kMax},
    };
    for (const auto& [value, expected] : saturated) {
        EXPECT_EQ(cNumbers::truncSaturate(value), expected) << value;
    }
    // Wrapping drops the fraction, then keeps the value modulo 2^32: 4999999999999 less 1164 times
    // 4294967296 leaves 658067455.
    const std::pair<double, std::int32_t> wrapped[] = {
        {4294967295.0, -1},
        {2147483648.0, kMin},
        {-2147483649.0, kMax},
        {4999999999999.5, 658067455},
        {-1.5, -1},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& [value, expected] : wrapped) {
        EXPECT_EQ(cNumbers::truncWrap(value), expected) << value;
    }
    EXPECT_EQ(cNumbers::addSaturate(kMax, 1), kMax);
    EXPECT_EQ(cNumbers::addSaturate(kMin, -1), kMin);
    EXPECT_EQ(cNumbers::addSaturate(5, -7), -2);
}

} // namespace
