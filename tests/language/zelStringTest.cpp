/*
 * Checks digit grouping, caseless comparison and blank removal in the zelString reached through
 * utils/zelString.h. Each test calls the helpers directly on literals, with no fixture or shared
 * state.
 */
#include "utils/zelString.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct CommaCase {
    const char* in;
    const char* out;
};

TEST(zelString, AddCommasGroupsDigitsFromTheRightAndKeepsTheSignInFront) {
    // Groups are counted from the last digit, so "1234567" splits as 1, 234, 567; the minus sign
    // stays outside the count.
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
    // The lowest int64 has no positive counterpart, which rules out negating it first.
    EXPECT_EQ(zelString::addCommas(std::int64_t{INT64_MIN}), "-9,223,372,036,854,775,808");
}

TEST(zelString, StricmpIsAnEqualityTestIgnoringLetterCase) {
    EXPECT_TRUE(zelString::stricmp("Music", "music"));
    EXPECT_TRUE(zelString::stricmp("BTNCLOSE", "btnClose"));
    EXPECT_TRUE(zelString::stricmp("", ""));
    // A shared prefix is not enough: the lengths must match too, as the trailing blank in "Sfx "
    // also shows.
    EXPECT_FALSE(zelString::stricmp("music", "musi"));
    EXPECT_FALSE(zelString::stricmp("a", "b"));
    EXPECT_FALSE(zelString::stricmp("Sfx", "Sfx "));
}

TEST(zelString, StripSpacesRemovesEveryBlankButKeepsOtherWhiteSpace) {
    EXPECT_EQ(zelString::stripSpaces("  AB 12  cd "), "AB12cd");
    // Tabs and line feeds survive; only the space character is dropped.
    EXPECT_EQ(zelString::stripSpaces("a\tb"), "a\tb");
    EXPECT_EQ(zelString::stripSpaces("a\nb c"), "a\nbc");
    EXPECT_EQ(zelString::stripSpaces("   "), "");
}

} // namespace
