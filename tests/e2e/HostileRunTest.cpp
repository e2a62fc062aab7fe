// The real binary against a hostile data folder and a careless player: a store nested past any the game
// writes, a pipe where a store should be, a closed terminal, a second game on the same folder, a folder or
// a pipe given as the script. The game starts, keeps the player's values, or ends at once with one line.
#include "tests/support/FileAccess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using test_support::filesNamed;
using test_support::GameProcess;
using test_support::readFile;
using test_support::savedToggles;
using test_support::writeFile;
namespace fs = std::filesystem;

class HostileRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data);
        // Switches the menu's start-of-run notice off, saved without a flush.
        writeFile(script, test_support::kDismissImportant);
    }

    // A run of `frames` frames on the data folder with the script; its status.
    int play(const std::string& frames, std::string& err) {
        GameProcess game({"--frames", frames, "--data-dir", data.string(), "--script", script.string()}, errFile());
        int status = game.wait();
        err = game.err();
        return status;
    }
    fs::path errFile(int n = 0) const { return dir.path() / ("stderr" + std::to_string(n) + ".txt"); }

    // Waits until some process holds the data folder's lock.
    bool folderHeld(std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int fd = open((data / "zendral.lock").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                close(fd);
                if (held) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    test_support::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::path script = dir.path() / "script.txt";
};

// Nested 100,000 deep, the file once took the game down at its first save, on every run after.
TEST_F(HostileRun, AStoreNestedTooDeepIsKeptAsideAndTheGameSaves) {
    const std::string deep = "{\"toggles\":[],\"d\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    writeFile(data / "toggles.json", deep);
    std::string err;
    ASSERT_EQ(play("80", err), 0) << err;
    EXPECT_EQ(savedToggles(data), R"(["videorewards"])");
    auto aside = filesNamed(data, "toggles.json.bad-");
    ASSERT_EQ(aside.size(), 1u) << err;
    EXPECT_EQ(readFile(aside[0]), deep);
    EXPECT_NE(err.find(aside[0].string()), std::string::npos) << err;
}

// A pipe at a store's name once held the start for ever.
TEST_F(HostileRun, APipeAtAStoresNameDoesNotHoldTheStart) {
    ASSERT_EQ(mkfifo((data / "toggles.json").c_str(), 0644), 0);
    GameProcess game({"--frames", "80", "--data-dir", data.string(), "--script", script.string()}, errFile());
    const int status = game.wait(std::chrono::seconds(60));
    ASSERT_EQ(status, 0) << (status < 0 ? "the start hangs" : game.err());
    EXPECT_EQ(savedToggles(data), R"(["videorewards"])");
    EXPECT_NE(game.err().find("named pipe"), std::string::npos) << game.err();
}

// Closing the terminal ends the game through its normal end: what waited for a flush is saved.
TEST_F(HostileRun, AHangUpSavesWhatWaitsForTheNormalEnd) {
    GameProcess game({"--frames", "100000000", "--data-dir", data.string(), "--script", script.string()}, errFile());
    ASSERT_TRUE(game.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (game.err().find("toggle box: videorewards switched off") == std::string::npos && game.running() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(game.running()) << game.err();
    ASSERT_FALSE(fs::exists(data / "toggles.json")) << "the notice was saved before the end";
    game.signal(SIGHUP);
    EXPECT_EQ(game.wait(std::chrono::seconds(60)), 0) << game.err();
    EXPECT_EQ(savedToggles(data), R"(["videorewards"])");
}

// A second game on a data folder that a running game holds says so in one line and ends; a killed game
// leaves the folder free.
TEST_F(HostileRun, ASecondGameOnAHeldDataFolderEndsWithOneLine) {
    auto first = std::make_unique<GameProcess>(
        std::vector<std::string>{"--frames", "100000000", "--data-dir", data.string()}, errFile(1));
    ASSERT_TRUE(folderHeld(std::chrono::seconds(60))) << "the running game does not hold its data folder";

    GameProcess second({"--frames", "5", "--data-dir", data.string()}, errFile(2));
    EXPECT_EQ(second.wait(), 1);
    const std::string err = second.err();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(data.string()), std::string::npos) << err;
    EXPECT_TRUE(first->running());

    first->signal(SIGKILL);
    first->wait();
    first.reset();
    GameProcess third({"--frames", "2", "--data-dir", data.string()}, errFile(3));
    EXPECT_EQ(third.wait(), 0) << third.err();
}

// A script that is not a readable regular file ends the program before it starts, and the line names it.
TEST_F(HostileRun, AScriptThatIsNoRegularFileEndsWithStatus2) {
    const fs::path folder = dir.path() / "a folder";
    const fs::path pipe = dir.path() / "a pipe";
    fs::create_directory(folder);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    for (const fs::path& p : {folder, pipe, dir.path() / "missing"}) {
        SCOPED_TRACE(p.string());
        GameProcess game({"--frames", "5", "--data-dir", data.string(), "--script", p.string()}, errFile());
        const int status = game.wait(std::chrono::seconds(60));
        EXPECT_EQ(status, 2) << (status < 0 ? "the game waits on the script" : game.err());
        EXPECT_NE(game.err().find(p.string()), std::string::npos) << game.err();
    }
}

} // namespace
