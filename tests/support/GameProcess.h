#pragma once
// The game binary run headless (software renderer, virtual clock) as a child process of the test, with its
// standard error in a file, and what the test card saved as the next run reads it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class GameProcess {
public:
    // Starts the game with "--headless --software --virtual-clock" and the given options.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& errFile);
    ~GameProcess(); // a game still running is killed
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Waits for the end: the exit status, 128 + the signal that ended it, or -1 when it is still running
    // after `limit`.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(120));
    // Whether it still runs (without waiting).
    bool running();
    void signal(int sig);
    // What it has written to standard error so far.
    std::string err() const;

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::filesystem::path errFile_;
};

// The test card's check box as the next run reads it from the store "testcard": 1 ticked, 0 not, -1 when
// the key is missing or not a flag.
int savedCheckBox(const std::filesystem::path& dataDir);

} // namespace test_support
