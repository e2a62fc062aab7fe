#pragma once
// The doors through which the wallet, the server settings and the saved stores reach the rest of the game:
// the facade (URL loading, links, analytics, rewarded-video readiness, log), the sound registry, the clock, the
// random source and the Layouts chooser they refresh. Each is a plain function that tests replace;
// reset() puts back the game's own (the facade DARavevEDI for URLs, pages, analytics, videos and the log,
// the sound registry cSoundManager for effects).
#include <cstdint>
#include <functional>
#include <string>

class cEconomyLinks {
public:
    using Answer = std::function<void(const std::string& text)>;

    // GET or POST a URL; the answer (a body, or a text that begins with "ERROR: ") comes on the frame loop.
    static std::function<void(const std::string& url, const std::string& method, Answer answer)> loadDataFromURL;
    // An analytics event with its value text (empty for none).
    static std::function<void(const std::string& name, const std::string& value)> reportGameEvent;
    // Whether a rewarded video is ready to be shown.
    static std::function<bool()> isRewardedAdReady;
    // A line of the game's debug output.
    static std::function<void(const std::string& line)> log;
    // Plays a sound effect by name.
    static std::function<void(const std::string& name)> playSfx;
    // Opens a page in the player's browser, in the named window ("_blank": a new one).
    static std::function<void(const std::string& url, const std::string& window)> navigateToURL;
    // The address the program was loaded from (a web page asks its script bridge first, where there is one).
    static std::function<std::string()> hostingAddress;
    // Wall-clock time as Unix epoch milliseconds; the local calendar day is worked out from it.
    static std::function<double()> nowMs;
    // A random real in [0, 1).
    static std::function<double()> random;
    // The Layouts chooser's refresh of the best score on the button of the level last chosen.
    static std::function<void(const std::string& group, double score)> updateSolitaireScoreOnButton;

    static void reset();
};
