/*
 * Runs the game binary through the shell and gathers its exit status and error text, with small
 * helpers for data folders, text counts and pictures.
 */
#include "tests/support/GameRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <vector>

namespace test_support {

// Blocks until the command ends. `env` stands in front of the binary as shell assignments, and
// standard output is discarded.
GameRun runGame(const std::string& args, const TempDir& dir, const std::string& env) {
    const std::string errFile = dir.str() + "/stderr.txt";
    const std::string cmd = env + " '" + std::string(ZENDRAL_BINARY) + "' " + args + " 2>'" + errFile + "' >/dev/null";
    const int rc = std::system(cmd.c_str());
    GameRun r;
    // -1 stands for a shell that did not exit normally.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.err = readFile(errFile);
    return r;
}

std::string quietDataDir(const TempDir& dir) {
    const std::string data = dir.str() + "/data";
    std::filesystem::create_directories(data);
    writeFile(data + "/toggles.json", kQuietToggles);
    return data;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // The search moves on by one character, so overlapping hits count: "aa" occurs twice in "aaa".
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) {
        ++n;
    }
    return n;
}

platform::Bitmap loadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Bitmap::decode(bytes);
}

} // namespace test_support
