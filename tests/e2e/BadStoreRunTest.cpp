// Saved stores in the real binary: a bad store file never stops the game, the player's bad bytes stay on
// disk beside the new file, and what was saved without flush is on disk as soon as the window loses focus.
// The test card's check box is kept in the store "testcard" (key "checked", ticked at first), saved the way
// the game's toggles are: without a flush of its own.
#include "tests/support/FileAccess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using test_support::GameProcess;
using test_support::readFile;
using test_support::savedCheckBox;
namespace fs = std::filesystem;

const char* const kUntick = "20 tap 330 96\n"; // the check box, centred on (330, 96)

struct Before {
    const char* what;
    const char* file; // what testcard.json holds before the run
    bool bad;         // the file does not read as a store
    const char* copy; // the last good copy beside it (null: none)
    int after;        // the box as saved at the end: the tap flips what the run read
};

class BadStoreRun : public ::testing::TestWithParam<Before> {};

TEST_P(BadStoreRun, TheGameStartsSavesAndKeepsTheBadFile) {
    test_support::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "testcard.json", std::ios::binary) << GetParam().file;
    if (GetParam().copy != nullptr) {
        std::ofstream(data / "testcard.json.bak", std::ios::binary) << GetParam().copy;
    }
    std::ofstream(dir.path() / "script.txt") << kUntick;
    const std::string err = dir.str() + "/stderr.txt";
    GameProcess game({"--frames", "30", "--data-dir", data.string(), "--script", dir.str() + "/script.txt"}, err);
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.wait(), 0) << readFile(err);

    EXPECT_EQ(savedCheckBox(data), GetParam().after) << readFile(err);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(data)) {
        if (e.path().filename().string().starts_with("testcard.json.bad-")) {
            ++aside;
            EXPECT_EQ(readFile(e.path()), GetParam().file);
            EXPECT_NE(readFile(err).find(e.path().filename().string()), std::string::npos) << "a log line names it";
        }
    }
    EXPECT_EQ(aside, GetParam().bad ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoreRun,
    // Without a readable value the box starts ticked (the store's fallback).
    ::testing::Values(Before{"wrong_type", R"({"checked":"yes"})", false, nullptr, 0},
                      Before{"garbage", "\x01 not a store \xFF", true, nullptr, 0},
                      Before{"cut_short", R"({"checked":tr)", true, nullptr, 0}, Before{"empty", "", true, nullptr, 0},
                      Before{"cut_short_with_a_good_copy", R"({"chec)", true, R"({"checked":false})", 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoreRun, LosingFocusWritesWhatWasSavedBeforeTheGameIsKilled) {
    test_support::TempDir dir;
    fs::path data = dir.path() / "data";
    std::ofstream(dir.path() / "script.txt") << kUntick << "30 focus out\n";
    const std::string err = dir.str() + "/stderr.txt";
    // Far more frames than the test waits for: the run never comes to its normal end.
    GameProcess game({"--frames", "100000000", "--data-dir", data.string(), "--script", dir.str() + "/script.txt"},
                     err);
    ASSERT_TRUE(game.started());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool written = false;
    bool ended = false;
    while (!written && !ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        written = fs::exists(data / "testcard.json");
        ended = !game.running();
    }
    game.signal(SIGKILL);
    game.wait();
    ASSERT_FALSE(ended) << "the game stopped by itself: " << readFile(err);
    ASSERT_TRUE(written) << "nothing reached the disk when the window lost focus";
    EXPECT_EQ(savedCheckBox(data), 0);
}

} // namespace
