#pragma once
// The game's debug output: every line goes to standard error and, once the command line names a file
// (--log FILE), to that file as well. Services, connectors and the framework all write through here.
#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// Writes one line (a line break is added). Never fails visibly.
void debugLog(std::string_view line);

// Also append every later line to this file (opened fresh); false when it cannot be opened.
bool setDebugLogFile(const std::filesystem::path& file);
// Stops writing to the file (closes it).
void closeDebugLogFile();

// Tests: every line is also handed to this function (none: not observed).
void setDebugLogObserver(std::function<void(std::string_view)> observer);

} // namespace platform
