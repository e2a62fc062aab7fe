// The real binary plays a timed Classic level 1 from a script of taps: from the main menu to Classic and
// Play Timed, taps on the bottom row's free cards and on the stock, then the clock runs out; the time offer
// declined, the result screen, back to the menu. The log holds the game's events in order and the wallet
// on disk holds the coins the game paid.
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

// A 480 x 320 window: the stage at 0.46875 between bars of 19 pixels above and below.
std::string tapAt(int frame, double x, double y) {
    std::ostringstream line;
    line << frame << " tap " << static_cast<int>(x * 480 / 1024) << " " << static_cast<int>(19 + y * 281 / 600) << "\n";
    return line.str();
}

} // namespace

TEST(ClassicScriptRun, ATimedLevelPlayedUntilTheClockRunsOut) {
    test_support::TempDir dir;
    const std::string data = dir.str() + "/data";
    std::filesystem::create_directories(data);
    test_support::writeFile(data + "/toggles.json", test_support::kQuietToggles);
    std::string script = tapAt(30, 392, 282) + tapAt(60, 392, 472); // Classic, Play Timed
    int frame = 320;
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 10; ++k, frame += 14) {
            script += tapAt(frame, 75 + 97 * k, 389); // the bottom row: a match, or a shake
        }
        script += tapAt(frame, 512, 540); // the stock
        frame += 40;
    }
    // 300 s after the deal the clock runs out; the tease, then the time offer: No Thanks; then Main Menu.
    script += tapAt(18640, 502, 509) + tapAt(18700, 812, 505) + "18760 shot " + dir.str() + "/menu.png\n";
    test_support::writeFile(dir.str() + "/taps.txt", script);
    const std::string log = dir.str() + "/log.txt";
    const auto run = test_support::runGame("--headless --virtual-clock --size 480x320 --frames 18770 --data-dir '" +
                                               data + "' --script '" + dir.str() + "/taps.txt' --log '" + log + "'",
                                           dir, "SDL_VIDEODRIVER=offscreen"); // the GPU renderer: 5 minutes of play
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = test_support::readFile(log);
    std::size_t at = 0;
    for (const char* line : {"analytics: Start_Level 1\n", "analytics: Level_Failed 1\n", "analytics: Level_Failed 1\n",
                             "analytics: Level_Failed_Coins 0_0\n"}) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + 1;
    }
    // 100 coins at the start and the eighth of a Classic level's 50 for the loss.
    const auto wallet = nlohmann::json::parse(test_support::readFile(data + "/orvandelle_mon.json"));
    EXPECT_EQ(wallet.at("coins"), 106);
    const auto saved = nlohmann::json::parse(test_support::readFile(data + "/orvandelle_classic.json"));
    EXPECT_EQ(saved.at("currentLevel"), 0);
    EXPECT_EQ(saved.at("timed"), true);
    EXPECT_TRUE(std::filesystem::exists(dir.str() + "/menu.png"));
}
