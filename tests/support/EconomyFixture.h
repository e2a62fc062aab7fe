#pragma once
// A fresh run of the game's class-wide state for the wallet, server-settings and saved-store tests: the
// saved stores in a temporary data folder, a fixed wall clock (UTC), and the analytics events, sounds,
// URL requests and browser pages recorded instead of sent.
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class EconomyFixture {
public:
    // 10 March 2026, 12:00 UTC.
    static constexpr double kNoon = 1773144000000.0;
    static constexpr double kDayMs = 24 * 3600 * 1000.0;

    EconomyFixture();
    ~EconomyFixture();

    // Ends the run as a normal end does (unsaved stores written) and starts the next one: every
    // class-wide value back to its start, the stores read again from disk.
    void restart();
    // Ends the run as a crash does: what was not flushed is lost.
    void crashAndRestart();

    // The stored file of a store, for tests that damage or inspect it.
    std::string storeFile(const std::string& name) const;

    double nowMs = kNoon;
    double randomValue = 0.5;
    bool adReady = false;
    std::vector<std::pair<std::string, std::string>> events; // (name, value)
    std::vector<std::string> sounds;
    std::vector<std::string> requests; // URLs asked for
    std::vector<std::string> pages;    // pages opened in the browser
    std::vector<std::string> logLines;

    TempDir dir;
};

} // namespace test_support
