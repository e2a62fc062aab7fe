// The real binary, run headless the way a tester does: the fit of the stage into the window, the stores a
// normal end writes, and the command line's failures.
#include "platform/display/Bitmap.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using test_support::GameRun;
using test_support::runGame;

// Masks off the top byte, so black counts at whatever value that byte has, and stops at the first
// coloured pixel. One bright pixel is enough to make a column fail.
bool columnIsBlack(const platform::Bitmap& b, int x) {
    for (int y = 0; y < b.height; ++y) {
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

// The stage is 1024 x 600, so 720 rows give a scale of 1.2 and a width of 1228.8. That leaves bars
// of (1280 - 1228.8) / 2 = 25.6 pixels, and the stage spans 25.6 to 1254.4. Columns 25 and 1254
// are partly covered and must still be black; 26 and 1253 are the first ones inside.
TEST(WindowRun, A1280x720WindowShowsTheStageBetweenBlackBars) {
    test_support::TempDir dir;
    const std::string out = dir.str() + "/out.png";
    GameRun r = runGame("--headless --virtual-clock --size 1280x720 --frames 12 --shot 12:'" + out + "' --data-dir '" +
                            test_support::quietDataDir(dir) + "'",
                        dir);
    ASSERT_EQ(r.status, 0) << r.err;
    platform::Bitmap b = test_support::loadPng(out);
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    for (int x : {0, 12, 25, 1254, 1270, 1279}) {
        EXPECT_TRUE(columnIsBlack(b, x)) << "column " << x;
    }
    // The menu is drawn edge to edge of its viewport: the desert sky and sand, never black.
    for (int x : {26, 27, 640, 1252, 1253}) {
        // Rows 0 and 719 belong to the sample because the height sets the scale here: the picture
        // has to reach the top and bottom without bars.
        for (int y : {0, 1, 360, 718, 719}) {
            EXPECT_NE(b.pixel(x, y) & 0xffffff, 0u) << x << "," << y;
        }
    }
}

TEST(WindowRun, AScriptedResizeFitsTheStageAgain) {
    // The empty string leaves the game its default renderer, so both renderers have to round the
    // bars to the same rows.
    for (const char* renderer : {"", "--software"}) {
        test_support::TempDir dir;
        const std::string out = dir.str() + "/out.png";
        const std::string script = dir.str() + "/resize.txt";
        // The resize comes at frame 10 and the shot at frame 14, which leaves a few frames drawn
        // at the new size. The run has to last past frame 14, hence 15 frames.
        test_support::writeFile(script, "10 resize 800 480\n14 shot " + out + "\n");
        GameRun r = runGame(std::string("--headless --virtual-clock ") + renderer + " --frames 15 --script '" + script +
                                "' --data-dir '" + test_support::quietDataDir(dir) + "'",
                            dir);
        ASSERT_EQ(r.status, 0) << r.err;
        platform::Bitmap b = test_support::loadPng(out);
        ASSERT_EQ(b.width, 800) << renderer;
        ASSERT_EQ(b.height, 480) << renderer;
        // 800 x 480 holds the stage at 800 x 468.75: bars of 5.6 pixels above and below.
        EXPECT_TRUE(rowIsBlack(b, 0)) << renderer;
        // The stage spans 5.625 to 474.375, so rows 5 and 474 are partly covered and stay black,
        // like the partly covered columns in the test above.
        EXPECT_TRUE(rowIsBlack(b, 5)) << renderer;
        // One pixel that is not black satisfies this, so it shows where the picture begins but not
        // that the whole row is filled.
        EXPECT_FALSE(rowIsBlack(b, 6)) << renderer;
        EXPECT_FALSE(rowIsBlack(b, 473)) << renderer;
        EXPECT_TRUE(rowIsBlack(b, 474)) << renderer;
        EXPECT_TRUE(rowIsBlack(b, 479)) << renderer;
    }
}

// A resize once every picture is in: the software renderer keeps its textures, the headless GL window is
// made anew and its new renderer takes every atlas page again from its embedded file. Either way the menu
// looks exactly as if the game had started at the new size.
TEST(WindowRun, AfterAResizeEveryPictureShowsAsAfterAStartAtThatSize) {
    for (const std::string renderer : {"--software", ""}) {
        test_support::TempDir dir;
        const std::string resized = dir.str() + "/resized.png", fresh = dir.str() + "/fresh.png";
        // Both scripts take their picture at frame 30 under the virtual clock. The two runs are
        // then compared at the same moment, ten frames after the resize in the first of them.
        test_support::writeFile(dir.str() + "/resize.txt", "20 resize 1280 720\n30 shot " + resized + "\n");
        test_support::writeFile(dir.str() + "/fresh.txt", "30 shot " + fresh + "\n");
        for (const auto& [size, script] : {std::pair{"1024x600", "resize"}, std::pair{"1280x720", "fresh"}}) {
            // Each run gets its own data folder, so nothing the resized run stores can change what
            // the fresh one shows. The unqualified quietDataDir below is found through the
            // namespace of this argument.
            test_support::TempDir run;
            GameRun r =
                runGame("--headless --virtual-clock --frames 30 " + renderer + " --size " + size + " --data-dir '" +
                            quietDataDir(run) + "' --script '" + dir.str() + "/" + script + ".txt'",
                        dir);
            ASSERT_EQ(r.status, 0) << renderer << " " << script << ": " << r.err;
        }
        const platform::Bitmap a = test_support::loadPng(resized), b = test_support::loadPng(fresh);
        ASSERT_EQ(a.width, 1280) << renderer;
        ASSERT_EQ(b.width, 1280) << renderer;
        // The loop below reads b with the bounds of a, so unequal sizes have to end the test
        // before it.
        ASSERT_EQ(a.height, b.height) << renderer;
        int differ = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                // The whole pixel value is compared here, including the top byte that the black
                // checks mask off.
                differ += a.pixel(x, y) != b.pixel(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << "pixels that differ, renderer " << (renderer.empty() ? "GL" : renderer);
    }
}

TEST(WindowRun, WhatWasSavedWithoutAFlushIsOnDiskAfterANormalEnd) {
    test_support::TempDir dir;
    // The folder is not prepared with quietDataDir, because the first run must still meet the
    // notice that the script dismisses.
    const std::string data = dir.str() + "/data";
    const std::string script = dir.str() + "/dismiss.txt";
    test_support::writeFile(script, test_support::kDismissImportant); // saved without a flush
    const std::string log = dir.str() + "/log.txt";
    // Both runs use exactly these arguments. The shared data folder carries the switch from the
    // first run to the second, and the script plays again although the notice should be gone.
    const std::string args = "--headless --virtual-clock --frames 80 --data-dir '" + data + "' --script '" + script +
                             "' --log '" + log + "'";
    GameRun r = runGame(args, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(test_support::readFile(data + "/toggles.json").find("videorewards"), std::string::npos);
    EXPECT_EQ(test_support::countOf(test_support::readFile(log), "toggle box: videorewards switched off"), 1);
    // The next run starts without the notice.
    r = runGame(args, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // A count of 0 needs the second run to begin its log anew, since the first run left one such
    // line at the same path. The shorter search text also catches any other message that starts
    // with this toggle.
    EXPECT_EQ(test_support::countOf(test_support::readFile(log), "toggle box: videorewards"), 0)
        << test_support::readFile(log);
}

TEST(WindowRun, UnreadableOptionsAndScriptLinesEndWithStatus2AndSayWhere) {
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
    // None of the cases asks for headless mode. Status 2 has to come from reading the arguments,
    // as distinct from the status 1 that the next test expects when there is no display.
    for (const auto& c : cases) {
        GameRun r = runGame(c.args, dir);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " said: " << r.err;
    }
}

TEST(WindowRun, WithoutADisplayItSaysSoInOneLineAndEndsWithStatus1) {
    test_support::TempDir dir;
    GameRun r =
        runGame("--frames 1", dir, "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/nonexistent");
    EXPECT_EQ(r.status, 1);
    std::string last = r.err;
    // Trailing newlines go first, otherwise rfind would stop at the last one and leave an empty
    // line. Earlier output is allowed: both phrases just have to stand together in the last line.
    while (!last.empty() && last.back() == '\n') {
        last.pop_back();
    }
    auto pos = last.rfind('\n');
    std::string line = pos == std::string::npos ? last : last.substr(pos + 1);
    EXPECT_NE(line.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(line.find("--headless"), std::string::npos) << r.err;
}

} // namespace
