/*
 * Checks number grouping, caseless comparison, blank removal, text-to-number conversion and
 * rounding in zelString against fixed inputs. The longer lists of cases sit in tables walked by a
 * loop, whose failure message prints the input so that a broken row can be found. The tests share
 * no state and need no order.
 */
#include "framework/utils/zelString.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct CommaCase {
    const char* in;
    const char* out;
};

TEST(zelString, AddCommasGroupsDigitsFromTheRightAndKeepsTheSignInFront) {
    // The sign is not counted as a digit: "-123" has four characters but gets no comma. Empty text
    // and a lone "-" come back unchanged.
    const CommaCase cases[] = {
        {"", ""},
        {"7", "7"},
        {"123", "123"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-1", "-1"},
        {"-123", "-123"},
        {"-1234", "-1,234"},
        {"-123456", "-123,456"},
        {"-1234567", "-1,234,567"},
        {"-", "-"},
        {"1000000", "1,000,000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zelString::addCommas(c.in), c.out) << "input \"" << c.in << "\"";
    }
}

TEST(zelString, AddCommasOfANumber) {
    EXPECT_EQ(zelString::addCommas(std::int64_t{0}), "0");
    EXPECT_EQ(zelString::addCommas(std::int64_t{19000}), "19,000");
    EXPECT_EQ(zelString::addCommas(std::int64_t{-300}), "-300");
    EXPECT_EQ(zelString::addCommas(std::int64_t{-2500000}), "-2,500,000");
    // The magnitude of INT64_MIN does not fit in an int64, so code that negates the value before
    // grouping it would overflow here.
    EXPECT_EQ(zelString::addCommas(std::int64_t{INT64_MIN}), "-9,223,372,036,854,775,808");
}

TEST(zelString, StricmpIsAnEqualityTestIgnoringLetterCase) {
    EXPECT_TRUE(zelString::stricmp("Music", "music"));
    EXPECT_TRUE(zelString::stricmp("BTNCLOSE", "btnClose"));
    EXPECT_TRUE(zelString::stricmp("", ""));
    EXPECT_FALSE(zelString::stricmp("music", "musi"));
    EXPECT_FALSE(zelString::stricmp("a", "b"));
    EXPECT_FALSE(zelString::stricmp("Sfx", "Sfx "));
}

TEST(zelString, StripSpacesRemovesEveryBlankButKeepsOtherWhiteSpace) {
    EXPECT_EQ(zelString::stripSpaces("  AB 12  cd "), "AB12cd");
    EXPECT_EQ(zelString::stripSpaces("a\tb"), "a\tb");
    EXPECT_EQ(zelString::stripSpaces("a\nb c"), "a\nbc");
    EXPECT_EQ(zelString::stripSpaces("   "), "");
}

} // namespace

namespace {

TEST(zelString, TextToNumberNeverThrows) {
    // A leading number is read and the rest ignored, so "12px" gives 12, while "px12" falls back
    // to 0.
    const std::pair<const char*, double> cases[] = {
        {"", 0},    {"  ", 0},     {"12", 12},       {" 12 ", 12},  {"-3.5", -3.5},
        {"+7", 7},  {"1e3", 1000}, {"12px", 12},     {"px12", 0},   {"0x1F", 0},
        {"nan", 0}, {"-", 0},      {"2.75\n", 2.75}, {"1e-400", 0}, {"-1e-400", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(zelString::toNumber(text), value) << '"' << text << '"';
    }
    // The fraction is cut toward zero: -58.9 gives -58, not -59.
    EXPECT_EQ(zelString::toInt("58.9"), 58);
    EXPECT_EQ(zelString::toInt("-58.9"), -58);
    // Values outside the 32-bit range stop at its ends instead of wrapping.
    EXPECT_EQ(zelString::toInt("99999999999"), INT32_MAX);
    EXPECT_EQ(zelString::toInt("-1e300"), INT32_MIN);
    EXPECT_EQ(zelString::toInt("1e999"), INT32_MAX);
}

TEST(zelString, RoundHalfUpGoesTowardPositiveInfinity) {
    // Only ties differ from ordinary rounding: -2.5 goes up to -2, where std::round gives -3.
    const std::pair<double, int> cases[] = {{2.5, 3}, {2.49, 2}, {-2.5, -2}, {-2.51, -3}, {0.5, 1}, {-0.5, 0}, {7, 7}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(zelString::roundHalfUp(in), out) << in;
    }
}

} // namespace
