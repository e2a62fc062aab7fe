/*
 * Spawns the game as a child process, with its standard output discarded and its standard error in
 * a file, and follows it to its end. running() alone collects the exit status; wait(), signal()
 * and the destructor ask it first, so the status is taken once and kept in status_.
 */
#include "tests/support/GameProcess.h"

#include "platform/store/LocalStore.h"
#include "tests/support/FileAccess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

extern char** environ;

namespace test_support {

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                         const std::string& binary, bool software, const Environment& env)
    : errFile_(errFile) {
    std::vector<std::string> all = {binary, "--headless", "--virtual-clock"};
    if (software) {
        all.push_back("--software");
    }
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, which must not change or go away before the spawn.
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** v = environ; *v; ++v) {
        const std::string var = *v;
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const auto& e) {
            // The '=' must follow the name directly: a given PATH replaces "PATH=/bin" but leaves
            // "PATHEXT=x" alone.
            return var.size() > e.first.size() && var.starts_with(e.first) && var[e.first.size()] == '=';
        });
        if (!replaced) {
            vars.push_back(var);
        }
    }
    for (const auto& [name, value] : env) {
        vars.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& v : vars) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Truncated at the start, so err() never shows an earlier run's text.
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // On failure pid_ stays -1, which makes started() and running() false.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (running()) {
        kill(pid_, SIGKILL);
        wait();
    }
}

// The state is checked before the time, so a limit of 0 still answers the status of a game that
// has ended.
int GameProcess::wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

bool GameProcess::running() {
    // A child can be collected only once, so a stored status settles the question without another
    // waitpid.
    if (pid_ <= 0 || status_ >= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) {
        return true;
    }
    // A game ended by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

void GameProcess::signal(int sig) {
    // Once a child is collected its number may go to another process, so only a running one is
    // signalled.
    if (running()) {
        kill(pid_, sig);
    }
}

std::string GameProcess::err() const {
    return readFile(errFile_);
}

std::string savedToggles(const std::filesystem::path& dataDir) {
    using platform::LocalStore;
    LocalStore::closeAll();
    LocalStore::setDataDir(dataDir);
    const auto list = LocalStore::open("toggles")->get("toggles");
    LocalStore::closeAll();
    return list.is_array() ? list.dump() : "";
}

} // namespace test_support
