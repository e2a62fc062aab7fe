#pragma once
// The game binary run headless (software renderer, virtual clock) as a child process of the test, with its
// standard error in a file, and the notices the player switched off as the next run reads them.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class GameProcess {
public:
    // Starts the game (the sanitized build's unless another binary is named) with "--headless --software
    // --virtual-clock" (without --software: the accelerated renderer) and the given options, in the test's
    // environment with the given variables added (or replaced).
    using Environment = std::vector<std::pair<std::string, std::string>>;
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                const std::string& binary = ZENDRAL_BINARY, bool software = true, const Environment& env = {});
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

// The switched-off notices as the next run reads them from the store "toggles", as JSON ("" when the key is
// missing or holds no list).
std::string savedToggles(const std::filesystem::path& dataDir);

// A script that switches the main menu's start-of-run notice off: its "don't show again" box ticked at frame
// 50 and OK pressed at frame 60 (window pixels of a 1024 x 600 window). The toggles are saved without a
// flush, and the log says "toggle box: videorewards switched off".
constexpr const char* kDismissImportant = "50 tap 382 395\n60 tap 510 447\n";

} // namespace test_support
