// The game played by a script in the real binary, headless, as a player plays it: from the main menu through
// the options and the Classic screen and back, then Escape and Yes; the next run starts with what the first
// one left. And the bad inputs: focus flickering, Back pressed again and again, the window resized to a single pixel
// and to something huge while a dialog drops in, a store that is garbage.
#include "platform/display/Bitmap.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using test_support::readFile;
using test_support::runGame;
using test_support::writeFile;

// Window pixels are stage units at 1024 x 600: the options button (40, 35), the music slider's thumb at
// (580, 106) on a track from 465 to 790, the next card back (636, 293), Close (663, 550), Classic (390, 281),
// the quit question's Yes (610, 431).
constexpr const char* kRoad = "20 tap 40 35\n"
                              "70 down 580 106\n"
                              "72 move 640 106\n"
                              "74 move 700 106\n"
                              "76 up 700 106\n"
                              "80 tap 636 293\n"
                              "90 shot OPTIONS\n"
                              "100 tap 663 550\n"
                              "150 tap 390 281\n"
                              "190 shot CLASSIC\n"
                              "200 key back\n"
                              "240 key escape\n"
                              "280 tap 610 431\n"
                              "300 shot LATE\n";

std::string withShots(std::string script, const std::string& dir) {
    for (const char* name : {"OPTIONS", "CLASSIC", "LATE"}) {
        const auto at = script.find(name);
        script.replace(at, std::string(name).size(), dir + "/" + name + ".png");
    }
    return script;
}

// The options' sliders and card back, the part of the screen the first run changed.
bool sameOptions(const platform::Bitmap& a, const platform::Bitmap& b) {
    for (int y = 80; y < 360; ++y) {
        for (int x = 220; x < 600; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(MenuRun, OptionsThenClassicAndBackThenEscapeAndYesEndsTheGame) {
    test_support::TempDir dir;
    const std::string data = test_support::quietDataDir(dir);
    const std::string script = dir.str() + "/road.txt";
    writeFile(script, withShots(kRoad, dir.str()));
    // Far more frames than the road needs: the game ends by Yes, with status 0.
    test_support::GameRun r = runGame(
        "--headless --software --virtual-clock --frames 2000 --data-dir '" + data + "' --script '" + script + "'", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.str() + "/CLASSIC.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/LATE.png")) << "the game did not end at Yes";
    // Written by the normal end: the volumes, and the card back saved when the options closed.
    EXPECT_NE(readFile(data + "/volume.json").find("\"musicVolume\":0.73"), std::string::npos)
        << readFile(data + "/volume.json");
    EXPECT_NE(readFile(data + "/orvandelle_mon.json").find("\"cardBackIndex\":1"), std::string::npos);

    // The next run opens the options as the first one left them.
    const std::string first = dir.str() + "/first.png";
    std::filesystem::rename(dir.str() + "/OPTIONS.png", first);
    writeFile(script, "20 tap 40 35\n90 shot " + dir.str() + "/second.png\n");
    r = runGame("--headless --software --virtual-clock --frames 95 --data-dir '" + data + "' --script '" + script + "'",
                dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(sameOptions(test_support::loadPng(first), test_support::loadPng(dir.str() + "/second.png")));
}

TEST(MenuRun, BadInputLeavesARunningGameAndNothingSavedLost) {
    test_support::TempDir dir;
    const std::string data = test_support::quietDataDir(dir);
    writeFile(data + "/orvandelle_mon.json", "\x01\x02 garbage {");
    std::string script;
    for (int f = 20; f < 40; ++f) {
        script += std::to_string(f) + (f % 2 ? " focus in\n" : " focus out\n");
    }
    script += "41 focus in\n";
    for (int i = 0; i < 9; ++i) {
        script += "120 key back\n";
    }
    script += "130 tap 40 35\n131 resize 1 1\n140 resize 8000 8000\n150 resize 800 480\n200 shot " + dir.str() +
              "/after.png\n210 key back\n";
    writeFile(dir.str() + "/bad.txt", script);
    test_support::GameRun r = runGame(
        "--headless --virtual-clock --frames 260 --data-dir '" + data + "' --script '" + dir.str() + "/bad.txt'", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const platform::Bitmap shot = test_support::loadPng(dir.str() + "/after.png");
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 480);
    // The options dialog is up in the middle of the window.
    EXPECT_NE(shot.pixel(400, 240) & 0xffffff, 0u);
    // The garbage wallet was set aside and a fresh one saved.
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(data)) {
        aside += e.path().filename().string().starts_with("orvandelle_mon.json.bad-");
    }
    EXPECT_EQ(aside, 1);
    EXPECT_NE(readFile(data + "/orvandelle_mon.json").find("\"coins\":100"), std::string::npos);
}

} // namespace
