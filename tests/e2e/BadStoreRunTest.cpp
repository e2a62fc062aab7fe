// Saved stores in the real binary: a bad store file never stops the game, the player's bad bytes stay on
// disk beside the new file, and what was saved without flush is on disk as soon as the window loses focus.
// The test card's check box is kept in the store "testcard" (key "checked", ticked at first), saved the way
// the game's toggles are: without a flush of its own.
#include "platform/store/LocalStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using platform::LocalStore;
namespace fs = std::filesystem;

const char* const kUntick = "20 tap 330 96\n"; // the check box, centred on (330, 96)

pid_t startGame(const std::vector<std::string>& args, const std::string& errFile) {
    std::vector<std::string> all = {ZENDRAL_BINARY, "--headless", "--software", "--virtual-clock"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The check box as the next run reads it (-1: the key is missing or not a flag).
int savedCheckBox(const fs::path& dataDir) {
    LocalStore::closeAll();
    LocalStore::setDataDir(dataDir);
    auto store = LocalStore::open("testcard");
    int v = store->get("checked").is_boolean() ? (store->flag("checked") ? 1 : 0) : -1;
    LocalStore::closeAll();
    return v;
}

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
    pid_t game = startGame({"--frames", "30", "--data-dir", data.string(), "--script", dir.str() + "/script.txt"}, err);
    ASSERT_GT(game, 0);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(err);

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
    pid_t game =
        startGame({"--frames", "100000000", "--data-dir", data.string(), "--script", dir.str() + "/script.txt"}, err);
    ASSERT_GT(game, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool written = false;
    bool ended = false;
    int status = 0;
    while (!written && !ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        written = fs::exists(data / "testcard.json");
        ended = waitpid(game, &status, WNOHANG) == game;
    }
    if (!ended) {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
    }
    ASSERT_FALSE(ended) << "the game stopped by itself: " << readFile(err);
    ASSERT_TRUE(written) << "nothing reached the disk when the window lost focus";
    EXPECT_EQ(savedCheckBox(data), 0);
}

} // namespace
