// The adventure played by a script in the real binary, headless, from a data folder with no progress: Adventure
// on the menu, the map dragged away and back, room 1 entered through the pre-play screen, the round ended as
// won (the rounds' stand-in, asked through ZENDRAL_ROOM_RESULT), and Return to Map to a map that pans to room 2,
// with the pass saved.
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

// Window pixels are stage units at 1024 x 600: Adventure (392, 366); on the map, room 1 at (281, 284) while the
// map stands at its right and bottom bounds; the pre-play screen's Play (512, 554); Return to Map (512, 502).
// The drags: 200 units left (held still before the release, so no fling), then far right, back to the bound.
std::string road(const std::string& dir) {
    std::string s = "40 tap 392 366\n"
                    "68 shot " +
                    dir + "/MAP.png\n70 down 600 300\n";
    for (int i = 1; i <= 10; ++i) {
        s += std::to_string(70 + i) + " move " + std::to_string(600 - 20 * i) + " 300\n";
    }
    s += "92 up 400 300\n95 shot " + dir + "/DRAGGED.png\n100 down 400 300\n";
    for (int i = 1; i <= 10; ++i) {
        s += std::to_string(100 + i) + " move " + std::to_string(400 + 25 * i) + " 300\n";
    }
    s += "122 up 650 300\n"
         "125 shot " +
         dir + "/BACK.png\n130 tap 281 284\n170 tap 512 554\n220 tap 512 502\n";
    return s;
}

// The map away from room 1, whose glow differs from frame to frame.
bool sameMap(const platform::Bitmap& a, const platform::Bitmap& b) {
    for (int y = 80; y < 560; ++y) {
        for (int x = 420; x < 1000; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(AdventureRun, DragEnterRoomOneWinAndComeBackToAMapThatPansToRoomTwo) {
    test_support::TempDir dir;
    const std::string data = dir.str() + "/data";
    std::filesystem::create_directories(data);
    writeFile(data + "/toggles.json", test_support::kQuietToggles);
    const std::string script = dir.str() + "/road.txt";
    writeFile(script, road(dir.str()));
    const std::string log = dir.str() + "/log.txt";
    const test_support::GameRun r = runGame("--headless --software --virtual-clock --frames 320 --data-dir '" + data +
                                                "' --script '" + script + "' --log '" + log + "'",
                                            dir, "ZENDRAL_ROOM_RESULT=won");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string lines = readFile(log);
    // The drag moved the map; the second drag brought it back to its bound.
    const auto map = test_support::loadPng(dir.str() + "/MAP.png");
    EXPECT_FALSE(sameMap(map, test_support::loadPng(dir.str() + "/DRAGGED.png")));
    EXPECT_TRUE(sameMap(map, test_support::loadPng(dir.str() + "/BACK.png")));
    for (const char* line :
         {"map: 1-1 room 1 revealed", "map: 1-1 room 1 (standard) pressed", "cStandardGame: ended as won",
          "map: 1-1 pans from room 1 to room 2", "map: 1-1 room 2 revealed"}) {
        EXPECT_EQ(test_support::countOf(lines, line), 1) << line << "\n" << lines;
    }
    const std::string progress = readFile(data + "/map_progress.json");
    EXPECT_NE(progress.find("\"mapProgress\":[[2,1,1,1,1,1,1,1],"), std::string::npos) << progress;
    EXPECT_NE(progress.find("\"currentRoom\":2"), std::string::npos) << progress;
}

} // namespace
