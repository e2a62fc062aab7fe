/*
 * Registers byte arrays under names and reads them back as text, then checks that a settings file
 * is present without being registered.
 */
#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>

namespace {

TEST(Embedded, AddedFilesAreFoundByExactNameAndPrefix) {
    static const unsigned char bytes[] = {'a', 'b', 'c', 0};
    // The length given here decides the text: 3 yields "abc", 2 yields "ab", and the closing 0
    // stays out.
    platform::embedded::add("test/one.txt", bytes, 3);
    platform::embedded::add("test/two.txt", bytes, 2);
    EXPECT_EQ(platform::embedded::text("test/one.txt"), "abc");
    EXPECT_EQ(platform::embedded::text("test/two.txt"), "ab");
    // Part of a name is no match; only names() takes a prefix.
    EXPECT_FALSE(platform::embedded::exists("test/one"));
    EXPECT_TRUE(platform::embedded::text("missing").empty());
    auto listed = platform::embedded::names("test/");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], "test/one.txt");
}

} // namespace

TEST(Embedded, AssetDataFolderIsCompiledIn) {
    const std::string_view config = platform::embedded::text("config.xml");
    EXPECT_NE(config.find("<settings>"), std::string_view::npos);
    EXPECT_NE(config.find("</settings>"), std::string_view::npos);
}
