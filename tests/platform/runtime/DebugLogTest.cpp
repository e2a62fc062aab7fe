// The debug output: each line to standard error and, once named, to the log file as well.
#include "platform/runtime/DebugLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

TEST(DebugLog, LinesGoToTheNamedFileAfterItIsSet) {
    test_support::TempDir dir;
    platform::debugLog("before the file");
    ASSERT_TRUE(platform::setDebugLogFile(dir.path() / "out.txt"));
    platform::debugLog("DARavevEDI: one");
    platform::debugLog("two");
    platform::closeDebugLogFile();
    platform::debugLog("after");
    std::ifstream in(dir.path() / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "DARavevEDI: one\ntwo\n");
    EXPECT_FALSE(platform::setDebugLogFile(dir.path() / "no" / "such" / "folder" / "x.txt"));
}
