/*
 * Holds the replaceable functions through which callers reach the network, the sound, the clock,
 * random numbers and the score button, and binds each to its standard target. reset overwrites all
 * of them, so a replacement set earlier is lost when it runs. It also runs once during static
 * initialisation, so the hooks are filled by the time main starts.
 */
#include "src/utils/cEconomyLinks.h"

#include "services/facade/DARavevEDI.h"
#include "src/audio/cSoundManager.h"
#include "src/rand/cSystemRandom.h"

#include <chrono>
#include <filesystem>
#include <optional>

// These definitions must stay above gLinked: statics in one source file are initialised in order,
// so the hooks exist before the reset at the end fills them.
std::function<void(const std::string&, const std::string&, cEconomyLinks::Answer)> cEconomyLinks::loadDataFromURL;
std::function<void(const std::string&, const std::string&)> cEconomyLinks::reportGameEvent;
std::function<bool()> cEconomyLinks::isRewardedAdReady;
std::function<void(const std::string&)> cEconomyLinks::log;
std::function<void(const std::string&)> cEconomyLinks::playSfx;
std::function<void(const std::string&, const std::string&)> cEconomyLinks::navigateToURL;
std::function<std::string()> cEconomyLinks::hostingAddress;
std::function<double()> cEconomyLinks::nowMs;
std::function<double()> cEconomyLinks::random;
std::function<void(const std::string&, double)> cEconomyLinks::updateSolitaireScoreOnButton;

void cEconomyLinks::reset() {
    loadDataFromURL = [](const std::string& url, const std::string& method, Answer answer) {
        // The facade takes the answer before the method, the reverse of this hook's order.
        DARavevEDI::loadDataFromURL(url, std::move(answer), method);
    };
    reportGameEvent = [](const std::string& name, const std::string& value) {
        // An empty value is passed on as no value, not as an empty text.
        DARavevEDI::reportGameEvent(name, value.empty() ? std::nullopt : std::optional<std::string>(value));
    };
    isRewardedAdReady = [] { return DARavevEDI::isRewardedAdReady(); };
    log = [](const std::string& line) { DARavevEDI::log(line); };
    playSfx = [](const std::string& name) {
        if (cSoundManager::instance != nullptr) {
            cSoundManager::instance->playSfx(name);
        }
    };
    // The facade's link opener: the player's browser opens the page in a window of its own, whatever the
    // window name; an address it refuses is logged.
    navigateToURL = [](const std::string& url, const std::string&) { DARavevEDI::goToURL(url, true); };
    hostingAddress = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
        return ec ? std::string() : "file://" + exe.string();
    };
    nowMs = [] {
        using namespace std::chrono;
        return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    };
    random = [] { return cSystemRandom::next(); };
    // Does nothing until another function is assigned, so a score can be reported with no level
    // list behind it.
    updateSolitaireScoreOnButton = [](const std::string&, double) {};
}

namespace {
// The game's own links are in place before main runs.
const bool gLinked = (cEconomyLinks::reset(), true);
} // namespace
