// The tour of the game (tests/e2e/tour.txt): every scene and dialog in its main states, each reached by the
// real game from a fresh start on a prepared data folder, by taps on the buttons its layout dump shows.
// In the suite every state plays at 480 x 320 under the sanitizers and must reach what it expects, end
// normally and leave stores that read back. scripts/tour runs it with ZENDRAL_TOUR_DIR (the pictures and
// the problems of each state at each size go there), ZENDRAL_TOUR_SIZES (WxH,WxH,...),
// ZENDRAL_TOUR_BINARY (the release game) and ZENDRAL_TOUR_RENDERER=gl (the renderer a player sees).
#include "tests/support/FileAccess.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::GameDriver;
using test_support::Tour;
using test_support::TourState;

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::vector<std::string> stateNames() {
    std::vector<std::string> names;
    for (const TourState& s : Tour::shipped().states()) {
        names.push_back(s.name);
    }
    return names;
}

// Plays one state at one window size; answers what went wrong ("" when nothing did).
std::string play(const TourState& state, int width, int height, const fs::path& picture) {
    test_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    std::string problems = Tour::shipped().prepare(data, state.presets);
    if (!problems.empty()) {
        return problems;
    }
    GameDriver g(dir.path() / "run",
                 {"--size", std::to_string(width) + "x" + std::to_string(height), "--data-dir", data.string()},
                 envOr("ZENDRAL_TOUR_BINARY", ZENDRAL_BINARY), envOr("ZENDRAL_TOUR_RENDERER", "software") != "gl",
                 Tour::shipped().environment(state.presets));
    g.run(40);
    for (const std::string& step : state.steps) {
        if (const std::string problem = test_support::playStep(g, step, width, height); !problem.empty()) {
            problems += problem + "; ";
            if (step.starts_with("tap")) {
                break;
            }
        }
        if (g.ended()) {
            break;
        }
    }
    g.run(60); // the last fade
    g.at(g.frame(), "shot " + picture.string());
    g.run(2);
    const bool hung = g.hung();
    const int status = g.finish();
    const std::string err = g.err();
    if (hung) {
        problems += "the game hung; ";
    } else if (status != 0) {
        problems += "the game ended with status " + std::to_string(status) + "; ";
    }
    if (const std::string report = test_support::sanitizerReport(err); !report.empty()) {
        problems += report + "; ";
    }
    // A picture that a scene names and the art lacks shows as a placeholder square.
    for (auto at = err.find("no picture named"); at != std::string::npos; at = err.find("no picture named", at + 1)) {
        problems += err.substr(at, err.find(';', at) - at) + "; ";
    }
    for (const std::string& bad : test_support::badStores(data)) {
        problems += bad + "; ";
    }
    if (!fs::exists(picture)) {
        problems += "no picture; ";
    }
    return problems;
}

std::vector<std::string> sizes() {
    std::vector<std::string> out;
    std::istringstream in(envOr("ZENDRAL_TOUR_SIZES", "480x320"));
    for (std::string size; std::getline(in, size, ',');) {
        out.push_back(size);
    }
    return out;
}

class TourRun : public ::testing::TestWithParam<std::string> {};

TEST_P(TourRun, ReachesWhatItShows) {
    const TourState& state = *Tour::shipped().state(GetParam());
    test_support::TempDir scratch;
    const fs::path out = envOr("ZENDRAL_TOUR_DIR", scratch.str());
    fs::create_directories(out);
    for (const std::string& size : sizes()) {
        const std::string base = state.name + "-" + size;
        const std::string problems =
            play(state, std::atoi(size.c_str()), std::atoi(size.c_str() + size.find('x') + 1), out / (base + ".png"));
        test_support::writeFile(out / (base + ".txt"), problems);
        EXPECT_EQ(problems, "") << state.name << " at " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(States, TourRun, ::testing::ValuesIn(stateNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
