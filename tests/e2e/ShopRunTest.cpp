// A card back bought in the real binary, as a player buys it: with 6,000 coins, the shop's button opens the
// cards tab (this desktop has no store), the next page shows back 1 for 5,500, Unlock and Yes buy it, Close.
// The next run shows that back on the options dialog and 500 coins on the menu: the same pictures as a run
// whose wallet was written with that back and those coins.
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace {

using test_support::readFile;
using test_support::runGame;
using test_support::writeFile;

// Window pixels are stage units at 1024 x 600: the wallet strip's shop button (450, 35), the cards tab's
// next page (800, 231), the third back's Unlock (647, 306), the question's Yes (609, 424), the shop's Close
// (502, 496); the options button (40, 35).
constexpr const char* kBuy = "20 tap 450 35\n"
                             "55 tap 800 231\n"
                             "60 tap 647 306\n"
                             "95 tap 609 424\n"
                             "130 shot DIR/bought.png\n"
                             "131 tap 502 496\n";
constexpr const char* kLook = "30 shot DIR/menu-NAME.png\n"
                              "31 tap 40 35\n"
                              "70 shot DIR/options-NAME.png\n";

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// A data folder with the quiet notices and a wallet of today (no daily bonus).
std::string dataWith(const test_support::TempDir& dir, const std::string& name, const std::string& walletFields) {
    const std::string data = dir.str() + "/" + name;
    std::filesystem::create_directories(data);
    writeFile(data + "/toggles.json", test_support::kQuietToggles);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char day[32];
    std::strftime(day, sizeof day, "%a %b %d %Y", &local);
    writeFile(data + "/orvandelle_mon.json", "{" + walletFields + ",\"diamonds\":0,\"lastBonusDate\":\"" +
                                                 std::string(day) + "\",\"version\":\"0.02\"}");
    return data;
}

test_support::GameRun play(const test_support::TempDir& dir, const std::string& data, const std::string& script,
                           int frames) {
    const std::string file = dir.str() + "/script.txt";
    writeFile(file, replaced(script, "DIR", dir.str()));
    return runGame("--headless --software --virtual-clock --frames " + std::to_string(frames) + " --data-dir '" + data +
                       "' --script '" + file + "'",
                   dir);
}

bool samePicture(const std::string& a, const std::string& b) {
    const platform::Bitmap x = test_support::loadPng(a);
    const platform::Bitmap y = test_support::loadPng(b);
    if (x.width != y.width || x.height != y.height || x.width == 0) {
        return false;
    }
    for (int row = 0; row < x.height; ++row) {
        for (int col = 0; col < x.width; ++col) {
            if (x.pixel(col, row) != y.pixel(col, row)) {
                return false;
            }
        }
    }
    return true;
}

TEST(ShopRun, BackOneBoughtForItsCoinsIsTheBackOfTheNextRun) {
    test_support::TempDir dir;
    const std::string data = dataWith(dir, "player", "\"coins\":6000");
    test_support::GameRun r = play(dir, data, kBuy, 135);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(dir.str() + "/bought.png"));
    const std::string wallet = readFile(data + "/orvandelle_mon.json");
    EXPECT_NE(wallet.find("\"coins\":500"), std::string::npos) << wallet;
    EXPECT_NE(wallet.find("\"unlockedBacks\":[0,1]"), std::string::npos) << wallet;
    EXPECT_NE(wallet.find("\"cardBackIndex\":3"), std::string::npos) << wallet; // back 1's place in the order
    EXPECT_NE(r.err.find("analytics: Card_Purchase_Id 1"), std::string::npos);
    EXPECT_NE(r.err.find("analytics: Card_Purchase_Cost 5500"), std::string::npos);

    r = play(dir, data, replaced(kLook, "NAME", "next"), 71);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("analytics: Game_Load_Coins 500"), std::string::npos);
    const std::string expected = dataWith(dir, "expected", "\"coins\":500,\"cardBackIndex\":3,\"unlockedBacks\":[0,1]");
    r = play(dir, expected, replaced(kLook, "NAME", "expected"), 71);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(samePicture(dir.str() + "/menu-next.png", dir.str() + "/menu-expected.png"))
        << "the menu shows 500 coins";
    EXPECT_TRUE(samePicture(dir.str() + "/options-next.png", dir.str() + "/options-expected.png"))
        << "the options show back 1";
    const std::string other = dataWith(dir, "other", "\"coins\":6000");
    r = play(dir, other, replaced(kLook, "NAME", "other"), 71);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(samePicture(dir.str() + "/options-next.png", dir.str() + "/options-other.png"));
}

} // namespace
