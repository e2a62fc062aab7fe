// Saved stores in the real binary: a bad store file never stops the game, the player's bad bytes stay on
// disk beside the new file, and what was saved without flush is on disk as soon as the window loses focus.
// The store is "toggles": the notices the player switched off, saved without a flush of their own. The script
// ticks "don't show again" on the start-of-run notice and presses OK, which adds "videorewards".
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
using test_support::savedToggles;
namespace fs = std::filesystem;

struct Before {
    const char* what;
    const char* file;  // what toggles.json holds before the run
    bool bad;          // the file does not read as a store
    const char* copy;  // the last good copy beside it (null: none)
    const char* after; // the list as saved at the end
};

class BadStoreRun : public ::testing::TestWithParam<Before> {};

TEST_P(BadStoreRun, TheGameStartsSavesAndKeepsTheBadFile) {
    test_support::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "toggles.json", std::ios::binary) << GetParam().file;
    if (GetParam().copy != nullptr) {
        std::ofstream(data / "toggles.json.bak", std::ios::binary) << GetParam().copy;
    }
    std::ofstream(dir.path() / "script.txt") << test_support::kDismissImportant;
    const std::string err = dir.str() + "/stderr.txt";
    GameProcess game({"--frames", "80", "--data-dir", data.string(), "--script", dir.str() + "/script.txt"}, err);
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.wait(), 0) << readFile(err);

    EXPECT_EQ(savedToggles(data), GetParam().after) << readFile(err);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(data)) {
        if (e.path().filename().string().starts_with("toggles.json.bad-")) {
            ++aside;
            EXPECT_EQ(readFile(e.path()), GetParam().file);
            EXPECT_NE(readFile(err).find(e.path().filename().string()), std::string::npos) << "a log line names it";
        }
    }
    EXPECT_EQ(aside, GetParam().bad ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoreRun,
    // Without a readable list no notice is switched off (the store's fallback).
    ::testing::Values(Before{"wrong_type", R"({"toggles":"yes"})", false, nullptr, R"(["videorewards"])"},
                      Before{"garbage", "\x01 not a store \xFF", true, nullptr, R"(["videorewards"])"},
                      Before{"cut_short", R"({"toggles":[)", true, nullptr, R"(["videorewards"])"},
                      Before{"empty", "", true, nullptr, R"(["videorewards"])"},
                      Before{"cut_short_with_a_good_copy", R"({"togg)", true, R"({"toggles":["paygate"]})",
                             R"(["paygate","videorewards"])"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoreRun, LosingFocusWritesWhatWasSavedBeforeTheGameIsKilled) {
    test_support::TempDir dir;
    fs::path data = dir.path() / "data";
    std::ofstream(dir.path() / "script.txt") << test_support::kDismissImportant << "70 focus out\n";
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
        written = readFile(data / "toggles.json").find("videorewards") != std::string::npos;
        ended = !game.running();
    }
    game.signal(SIGKILL);
    game.wait();
    ASSERT_FALSE(ended) << "the game stopped by itself: " << readFile(err);
    ASSERT_TRUE(written) << "nothing reached the disk when the window lost focus";
    EXPECT_EQ(savedToggles(data), R"(["videorewards"])");
}

} // namespace
