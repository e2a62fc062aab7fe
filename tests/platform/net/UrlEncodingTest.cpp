// The two address encodings of share links.
#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>

// The component form escapes byte by byte in UTF-8, while escape works on UTF-16 units: one up to
// FF becomes %XX, a larger one %uXXXX. The playing card needs two units, so it gives two %u
// groups. The sets left as they are differ too: escape keeps "/", "+" and "@", the component form
// keeps "!~'()".
TEST(UrlEncoding, ComponentAndEscape) {
    struct Case {
        const char* text;
        const char* component;
        const char* escaped;
    } cases[] = {
        {"http://a.b/?x=1", "http%3A%2F%2Fa.b%2F%3Fx%3D1", "http%3A//a.b/%3Fx%3D1"},
        {"A-z_0.9!~*'()", "A-z_0.9!~*'()", "A-z_0.9%21%7E*%27%28%29"},
        {"a b+c@d", "a%20b%2Bc%40d", "a%20b+c@d"},
        {"\xC3\xA9", "%C3%A9", "%E9"},                        // e acute
        {"\xE2\x82\xAC", "%E2%82%AC", "%u20AC"},              // the euro sign
        {"\xF0\x9F\x82\xA1", "%F0%9F%82%A1", "%uD83C%uDCA1"}, // a playing card
        {"#x", "%23x", "%23x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::encodeURIComponent(c.text), c.component) << c.text;
        EXPECT_EQ(platform::escape(c.text), c.escaped) << c.text;
    }
}

// No value means malformed input, which is distinct from the empty text that empty input gives.
// %FF is valid hex, but that byte cannot occur in UTF-8.
TEST(UrlEncoding, ComponentDecoding) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"http%3A%2F%2Fa.b%2F%3Fx%3D1", "http://a.b/?x=1"},
        {"%C3%a9+x", "\xC3\xA9+x"}, // a plus stays a plus
        {"plain", "plain"},
        {"", ""},
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"%zz", std::nullopt},
        {"%C3", std::nullopt}, // half a character
        {"%FF", std::nullopt},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(platform::decodeURIComponent(text), decoded) << text;
    }
}
