#pragma once
// The tour file (tests/e2e/tour.txt): data presets (stores a state finds in its data folder) and states
// (a name, its presets and its steps), and the steps' language played on a driven game. The tour and the
// kill test are written in it.
#include "tests/support/GameDriver.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct TourState {
    std::string name;
    std::vector<std::string> presets;
    std::vector<std::string> steps;
};

class Tour {
public:
    static const Tour& shipped(); // tests/e2e/tour.txt
    explicit Tour(const std::filesystem::path& file);

    const std::vector<TourState>& states() const { return states_; }
    const TourState* state(const std::string& name) const;
    // Writes the stores of the presets into the folder (@TODAY and @YESTERDAY as the wallet writes those
    // days); answers the problem, "" when there is none.
    std::string prepare(const std::filesystem::path& dataDir, const std::vector<std::string>& presets) const;
    // The variables the presets add to the game's environment, in their order.
    GameProcess::Environment environment(const std::vector<std::string>& presets) const;

private:
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> data_; // preset -> (store, JSON)
    std::map<std::string, GameProcess::Environment> env_;                          // preset -> (name, value)
    std::vector<TourState> states_;
};

// Plays one step on the game in a window of that size, then `settle` frames (but for wait and expect);
// "repeat N FRAMES STEP" plays the step N times, FRAMES frames after each. Answers what went wrong, "" when nothing
// did.
std::string playStep(GameDriver& g, const std::string& step, int width, int height, long settle = 40);

} // namespace test_support
