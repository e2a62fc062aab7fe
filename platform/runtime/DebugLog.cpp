/*
 * Sends each line to standard error, then to the log file if one is open, then to the observer if
 * one is set. File and observer sit in one process-wide state, which the setters change and
 * debugLog() reads.
 */
#include "platform/runtime/DebugLog.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace platform {
namespace {

struct LogState {
    std::ofstream file;
    std::function<void(std::string_view)> observer;
};

// Built on the first call, so that even a line logged during static start-up finds it ready.
LogState& logState() {
    static LogState s;
    return s;
}

} // namespace

void debugLog(std::string_view line) {
    LogState& s = logState();
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush(); // a crash later must not lose what was already said
    }
    if (s.observer) {
        s.observer(line);
    }
}

bool setDebugLogFile(const std::filesystem::path& file) {
    LogState& s = logState();
    s.file.close();
    // Closing a stream that has no open file sets its fail bit, which is dropped here before the
    // new open.
    s.file.clear();
    s.file.open(file, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void closeDebugLogFile() {
    logState().file.close();
}

void setDebugLogObserver(std::function<void(std::string_view)> observer) {
    logState().observer = std::move(observer);
}

} // namespace platform
