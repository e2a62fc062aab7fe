// The tour of the game (tests/e2e/tour.txt): every scene and dialog in its main states, each reached by the
// real game from a fresh start on a prepared data folder, by taps on the buttons its layout dump shows.
// In the suite every state plays at 480 x 320 under the sanitizers and must reach what it expects, end
// normally and leave stores that read back. scripts/tour runs it with ZENDRAL_TOUR_DIR (the pictures and
// the problems of each state at each size go there), ZENDRAL_TOUR_SIZES (WxH,WxH,...),
// ZENDRAL_TOUR_BINARY (the release game) and ZENDRAL_TOUR_RENDERER=gl (the renderer a player sees).
#include "tests/support/FileAccess.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::GameDriver;

const fs::path kTourFile = fs::path(ZENDRAL_SOURCE_DIR) / "tests/e2e/tour.txt";

struct TourState {
    std::string name;
    std::vector<std::string> presets;
    std::vector<std::string> steps;
};

struct Tour {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> data; // preset -> (store, JSON)
    std::vector<TourState> states;
};

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, sep);) {
        if (!trimmed(part).empty()) {
            out.push_back(trimmed(part));
        }
    }
    return out;
}

const Tour& tour() {
    static const Tour t = [] {
        Tour tour;
        std::istringstream in(test_support::readFile(kTourFile));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "data") {
                std::string preset, store, json;
                words >> preset >> store;
                std::getline(words, json);
                json = trimmed(json);
                if (json.starts_with("@")) {
                    json = test_support::readFile(kTourFile.parent_path() / json.substr(1));
                }
                tour.data[preset].emplace_back(store, json);
            } else if (kind == "state") {
                const auto colon = line.find(':');
                TourState s;
                const auto head = split(line.substr(0, colon), ' ');
                s.name = head.at(1);
                s.presets.assign(head.begin() + 2, head.end());
                if (colon != std::string::npos) {
                    s.steps = split(line.substr(colon + 1), ';');
                }
                tour.states.push_back(s);
            }
        }
        return tour;
    }();
    return t;
}

std::vector<std::string> stateNames() {
    std::vector<std::string> names;
    for (const TourState& s : tour().states) {
        names.push_back(s.name);
    }
    return names;
}

// A day as the wallet writes it ("Sun Dec 27 2026"), days from today.
std::string dayText(int daysFromToday) {
    const std::time_t t = std::time(nullptr) + daysFromToday * 86400;
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%a %b %d %Y", &local));
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Plays one state at one window size; answers what went wrong ("" when nothing did).
std::string play(const TourState& state, int width, int height, const fs::path& picture) {
    test_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    std::string problems;
    for (const std::string& preset : state.presets) {
        const auto it = tour().data.find(preset);
        if (it == tour().data.end()) {
            return "no preset \"" + preset + "\" in the tour file";
        }
        for (auto [store, json] : it->second) {
            replaceAll(json, "@YESTERDAY", dayText(-1));
            replaceAll(json, "@TODAY", dayText(0));
            test_support::writeFile(data / store, json);
        }
    }
    GameDriver g(dir.path() / "run",
                 {"--size", std::to_string(width) + "x" + std::to_string(height), "--data-dir", data.string()},
                 envOr("ZENDRAL_TOUR_BINARY", ZENDRAL_BINARY), envOr("ZENDRAL_TOUR_RENDERER", "software") != "gl");
    // Stage units to window pixels: the stage letterboxed in the middle of the window.
    const double scale = std::min(width / 1024.0, height / 600.0);
    auto at = [&](const std::string& point) {
        const auto comma = point.find(',');
        const double x = std::atof(point.substr(0, comma).c_str()), y = std::atof(point.substr(comma + 1).c_str());
        return std::to_string(std::lround((width - 1024 * scale) / 2 + x * scale)) + " " +
               std::to_string(std::lround((height - 600 * scale) / 2 + y * scale));
    };
    g.run(40);
    for (const std::string& step : state.steps) {
        std::istringstream words(step);
        std::string kind, a, b;
        words >> kind >> a >> b;
        if (kind == "tap" && a.find(',') == std::string::npos) {
            if (!g.waitFor(a, 120)) {
                problems += "\"" + step + "\": no " + a + " in " + g.layout().scene + "; ";
                break;
            }
            g.tap(a, 40);
        } else if (kind == "tap") {
            g.at(g.frame(), "tap " + at(a));
            g.run(40);
        } else if (kind == "drag") {
            g.at(g.frame(), "down " + at(a));
            for (int i = 1; i <= 6; ++i) {
                g.run(1);
                const auto ca = a.find(','), cb = b.find(',');
                const double x = std::atof(a.c_str()) + (std::atof(b.c_str()) - std::atof(a.c_str())) * i / 6;
                const double y = std::atof(a.substr(ca + 1).c_str()) +
                                 (std::atof(b.substr(cb + 1).c_str()) - std::atof(a.substr(ca + 1).c_str())) * i / 6;
                g.at(g.frame(), (i == 6 ? "up " : "move ") + at(std::to_string(x) + "," + std::to_string(y)));
            }
            g.run(40);
        } else if (kind == "key" || kind == "focus") {
            g.at(g.frame(), kind + " " + a);
            g.run(40);
        } else if (kind == "wait") {
            g.run(std::atol(a.c_str()));
        } else if (kind == "expect") {
            const bool shown = a == "dialog" ? g.layout().hasDialog(b) : g.layout().scene == a;
            if (!shown) {
                problems += "\"" + step + "\": " + g.layout().scene + " shows" +
                            (g.layout().dialogs.empty() ? " no dialog" : " " + g.layout().dialogs.back()) + "; ";
            }
        } else {
            problems += "\"" + step + "\": no such step; ";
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
    for (const std::string& bad : test_support::badStores(data)) {
        problems += bad + "; ";
    }
    if (!fs::exists(picture)) {
        problems += "no picture; ";
    }
    return problems;
}

class TourRun : public ::testing::TestWithParam<std::string> {};

TEST_P(TourRun, ReachesWhatItShows) {
    const TourState& state = *std::find_if(tour().states.begin(), tour().states.end(),
                                           [](const TourState& s) { return s.name == GetParam(); });
    test_support::TempDir scratch;
    const fs::path out = envOr("ZENDRAL_TOUR_DIR", scratch.str());
    fs::create_directories(out);
    for (const std::string& size : split(envOr("ZENDRAL_TOUR_SIZES", "480x320"), ',')) {
        const auto x = size.find('x');
        const std::string base = state.name + "-" + size;
        const std::string problems =
            play(state, std::atoi(size.c_str()), std::atoi(size.c_str() + x + 1), out / (base + ".png"));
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
