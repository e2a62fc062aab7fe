// The layout dump of the real game (--dump-buttons) and a script through a named pipe: a test can find a
// button where the game shows it, at any window size, and tap it.
#include "tests/support/FileAccess.h"
#include "tests/support/GameDriver.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::GameDriver;
using test_support::Layout;

// A line follows the first and the last frame and every frame that scripted events follow; one that shows
// what the line before showed says so in two words.
TEST(LayoutDumpRun, TheFramesBeforeScriptedEventsHaveALineWithTheMenusButtonsInWindowPixels) {
    test_support::TempDir dir;
    const std::string dump = dir.str() + "/dump.txt", script = dir.str() + "/moves.txt";
    test_support::writeFile(script, "30 move 5 5\n45 move 6 6\n46 move 7 7\n");
    const auto run = test_support::runGame(
        "--headless --software --virtual-clock --size 800x480 --frames 60 --data-dir '" +
            test_support::quietDataDir(dir) + "' --script '" + script + "' --dump-buttons '" + dump + "'",
        dir);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(test_support::readFile(dump));
    Layout layout;
    std::vector<long> frames;
    int same = 0;
    for (std::string line; std::getline(in, line);) {
        Layout next;
        ASSERT_TRUE(Layout::parse(line, layout, next)) << line;
        frames.push_back(next.frame);
        same += line.ends_with(" =") ? 1 : 0;
        layout = next;
    }
    EXPECT_EQ(frames, (std::vector<long>{1, 29, 44, 45, 60}));
    EXPECT_GE(same, 2);
    EXPECT_EQ(layout.scene, "cMenu");
    EXPECT_EQ(layout.state, "MENU");
    EXPECT_TRUE(layout.dialogs.empty());
    // The options button covers (40, 35) of the 1024 x 600 stage: (31, 27) of an 800 x 480 window.
    const auto options = layout.find("btnOptions");
    ASSERT_TRUE(options);
    EXPECT_LE(options->x, 31);
    EXPECT_LE(options->y, 27);
    EXPECT_GT(options->x + options->w, 31);
    EXPECT_GT(options->y + options->h, 27);
    EXPECT_LT(options->w, 60);
}

TEST(LayoutDumpRun, ATestTapsWhatTheGameShowsThroughThePipe) {
    test_support::TempDir dir;
    GameDriver g(dir.path() / "run", {"--size", "480x320", "--data-dir", test_support::quietDataDir(dir)});
    ASSERT_TRUE(g.run(30)) << g.err();
    ASSERT_EQ(g.layout().scene, "cMenu");
    ASSERT_TRUE(g.tap("btnOptions", 40));
    EXPECT_TRUE(g.layout().hasDialog("options")) << g.layout().frame;
    EXPECT_FALSE(g.layout().find("btnOptions")) << "the menu's buttons lie under the dialog";
    g.at(g.frame(), "key back");
    ASSERT_TRUE(g.run(40));
    EXPECT_FALSE(g.layout().hasDialog("options"));
    EXPECT_EQ(g.layout().frame, g.frame() - 1);
    EXPECT_EQ(g.finish(), 0) << g.err();
}

TEST(LayoutDumpRun, ALineForAFrameThatHasRunEndsTheGameWithStatus2) {
    test_support::TempDir dir;
    GameDriver g(dir.path() / "run", {"--size", "240x160", "--data-dir", test_support::quietDataDir(dir)});
    ASSERT_TRUE(g.run(10));
    g.raw("3 key back\n");
    EXPECT_FALSE(g.run(2));
    EXPECT_EQ(g.finish(), 2);
    EXPECT_NE(g.err().find("script.pipe:2: frame 3 has already run (the game is at frame 11)"), std::string::npos)
        << g.err();
}

} // namespace
