// The real binary, run headless the way a tester does, and its command line's failures.
#include "platform/display/Bitmap.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The outcome of one finished run. The status stays -1 unless the process exited by itself, so it
// can't be mistaken for the 0, 1 or 2 the tests expect.
struct GameRun {
    int status = -1;
    std::string err;
};

// Runs the game with the given options (and environment prefix), capturing standard error.
GameRun runGame(const std::string& args, const test_support::TempDir& dir, const std::string& env = "") {
    // Each run in the same folder overwrites this file, so its text is read into the result before
    // the function returns.
    std::string errFile = dir.str() + "/stderr.txt";
    // The shell parses the whole line: env comes first so that it can set variables or wrap the
    // binary in another command, and args goes in as it is, so callers quote their own paths.
    std::string cmd = env + " '" + std::string(ZENDRAL_BINARY) + "' " + args + " 2>'" + errFile + "' >/dev/null";
    int rc = std::system(cmd.c_str());
    GameRun r;
    // std::system returns a wait status rather than an exit code, so the code has to be unpacked
    // before it is compared.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

platform::Bitmap loadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Bitmap::decode(bytes);
}

// True for a bitmap of no height, so the tests assert the size before they trust the answer.
bool columnIsBlack(const platform::Bitmap& b, int x) {
    for (int y = 0; y < b.height; ++y) {
        // The mask drops the top eight bits, so 0xff000000 counts as black too.
        if ((b.pixel(x, y) & 0xffffff) != 0) {
            return false;
        }
    }
    return true;
}

bool rowIsBlack(const platform::Bitmap& b, int y) {
    for (int x = 0; x < b.width; ++x) {
        if ((b.pixel(x, y) & 0xffffff) != 0) {
            return false;
        }
    }
    return true;
}

// The stage is 1024 x 600, so the height limits the scale: 720 / 600 = 1.2 against 1280 / 1024 =
// 1.25. The width becomes 1228 whole pixels, which leaves 26 on each side: columns 0 to 25 and
// 1254 to 1279 are bars.
TEST(TestCardRun, A1280x720WindowShowsTheStageBetweenBlackBars) {
    test_support::TempDir dir;
    std::string out = dir.str() + "/out.png";
    GameRun r = runGame("--headless --size 1280x720 --frames 3 --shot 3:'" + out + "'", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    platform::Bitmap b = loadPng(out);
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    for (int x : {0, 12, 25, 1254, 1270, 1279}) {
        EXPECT_TRUE(columnIsBlack(b, x)) << "column " << x;
    }
    // The stage is drawn edge to edge of its viewport: its border is lapis, never black.
    for (int x : {26, 27, 640, 1252, 1253}) {
        for (int y : {0, 1, 360, 718, 719}) {
            EXPECT_NE(b.pixel(x, y) & 0xffffff, 0u) << x << "," << y;
        }
    }
}

TEST(TestCardRun, AScriptedResizeFitsTheStageAgain) {
    // The software renderer, then the accelerated one (whose headless window is made again at the new size).
    for (const char* renderer : {"--software", ""}) {
        // A new folder for each renderer, so the second can't pass on the picture the first one
        // left.
        test_support::TempDir dir;
        std::string script = dir.str() + "/resize.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(script) << "# narrow screen: bars above and below\n2 resize 800 480\n3 shot " << dir.str()
                              << "/narrow.png\n";
        GameRun r = runGame(
            std::string("--headless --virtual-clock --frames 3 ") + renderer + " --script '" + script + "'", dir);
        ASSERT_EQ(r.status, 0) << r.err;
        platform::Bitmap b = loadPng(dir.str() + "/narrow.png");
        ASSERT_EQ(b.width, 800) << renderer;
        ASSERT_EQ(b.height, 480) << renderer;
        // 800 x 480 gives the viewport (0, 6, 800, 468).
        EXPECT_TRUE(rowIsBlack(b, 0)) << renderer;
        EXPECT_TRUE(rowIsBlack(b, 5)) << renderer;
        // Here the width limits the scale: 600 x 800 / 1024 gives 468 whole rows, from 6 to 473.
        // One pixel that isn't black is enough for a row to count as stage.
        EXPECT_FALSE(rowIsBlack(b, 6)) << renderer;
        EXPECT_FALSE(rowIsBlack(b, 473)) << renderer;
        EXPECT_TRUE(rowIsBlack(b, 474)) << renderer;
        EXPECT_TRUE(rowIsBlack(b, 479)) << renderer;
    }
}

TEST(TestCardRun, WhatWasSavedWithoutAFlushIsOnDiskAfterANormalEnd) {
    test_support::TempDir dir;
    const std::string data = dir.str() + "/data";
    const std::string script = dir.str() + "/untick.txt";
    std::ofstream(script) << "20 tap 330 96\n"; // the test card's check box, set in its store without a flush
    GameRun r =
        runGame("--headless --virtual-clock --frames 30 --data-dir '" + data + "' --script '" + script + "'", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(data + "/testcard.json");
    ASSERT_TRUE(in) << "no store written at the end";
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("\"checked\":false"), std::string::npos) << ss.str();
    // The next run starts with the box as it was left.
    const std::string log = dir.str() + "/log.txt";
    std::ofstream(script) << "20 tap 330 96\n";
    r = runGame("--headless --virtual-clock --frames 30 --data-dir '" + data + "' --script '" + script + "' --log '" +
                    log + "'",
                dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream logIn(log);
    std::stringstream logText;
    logText << logIn.rdbuf();
    // The same tap now ticks the box, which shows that it started unticked; had the saved state
    // been ignored, the tap would have turned it off as in the first run.
    EXPECT_NE(logText.str().find("test card: check box on"), std::string::npos) << logText.str();
}

TEST(TestCardRun, UnreadableOptionsAndScriptLinesEndWithStatus2AndSayWhere) {
    test_support::TempDir dir;
    std::string script = dir.str() + "/bad.txt";
    std::ofstream(script) << "1 tap 10 10\n\n# fine so far\n4 jump 3 4\n";
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"--size 12x", "--size"},
        {"--frames zero", "--frames"},
        {"--shot 3", "--shot"},
        {"--wobble", "--wobble"},
        {"--script '" + dir.str() + "/missing.txt'", "missing.txt"},
        {"--script '" + script + "'", "bad.txt:4"},
    };
    // No case passes --headless, so on a machine without a display the status is 2 only if the bad
    // input is refused before a window is opened; otherwise it would be the 1 of a missing
    // display.
    for (const auto& c : cases) {
        GameRun r = runGame(c.args, dir);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " said: " << r.err;
    }
}

TEST(TestCardRun, WithoutADisplayItSaysSoInOneLineAndEndsWithStatus1) {
    test_support::TempDir dir;
    // Unsetting WAYLAND_DISPLAY isn't enough, because a Wayland client then tries the default
    // socket in XDG_RUNTIME_DIR; that is why it points to a folder that doesn't exist.
    GameRun r =
        runGame("--frames 1", dir, "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/nonexistent");
    EXPECT_EQ(r.status, 1);
    // Only the last line is checked, so libraries may print before it. Trailing newlines go first,
    // or the last line would be empty: "a\nb\n" gives "b".
    std::string last = r.err;
    while (!last.empty() && last.back() == '\n') {
        last.pop_back();
    }
    auto pos = last.rfind('\n');
    std::string line = pos == std::string::npos ? last : last.substr(pos + 1);
    EXPECT_NE(line.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(line.find("--headless"), std::string::npos) << r.err;
}

} // namespace
