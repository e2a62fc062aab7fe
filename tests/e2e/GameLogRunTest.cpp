// The real game, run headless with a log file: the facade's start-up lines reach the file.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

TEST(GameLogRun, TheFacadesStartUpLinesReachTheLogFile) {
    if (!std::filesystem::exists(ZENDRAL_BINARY)) {
        GTEST_SKIP() << "the game binary is not built";
    }
    test_support::TempDir dir;
    const std::string out = dir.str() + "/OUT.txt";
    // The data folder is the temporary one too, so the run neither reads nor changes a player's
    // own saves. The quotes keep paths with spaces whole in the shell.
    const std::string cmd = "'" + std::string(ZENDRAL_BINARY) + "' --headless --frames 5 --log '" + out +
                            "' --data-dir '" + dir.str() + "' >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it is decoded in two steps.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string log = ss.str();
    // Each search starts at the previous match: the lines must come in this order, though others
    // may stand between them. The last entry stops before its value, so any resolution passes.
    std::size_t at = 0;
    for (const char* line :
         {"DARavevEDI: DARavevEDI Version: 1.0.1\n", "DARavevEDI: initContext: brqlumetra\n",
          "DARavevEDI: Market: unknown\n", "DARavevEDI: Not on Google Play, removing Google Play license_key.\n",
          "DARavevEDI: Google Play License key does not exists\n", "DARavevEDI: Called init_finished\n",
          "DARavevEDI: RESOLUTION: "}) {
        std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
}
