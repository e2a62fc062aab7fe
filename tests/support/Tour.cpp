/*
 * Reads a tour file and plays its steps on a running game. The constructor sorts the lines into
 * stored data and environment values, both kept by preset name, and states with their presets and
 * steps. prepare writes the stores of the chosen presets into a data folder, environment gathers
 * their variables, and playStep carries out one step through the driver. Problems come back as
 * text, with an empty string for success.
 */
#include "tests/support/Tour.h"

#include "tests/support/FileAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace test_support {
namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<std::string> split(const std::string& text, char sep) {
    // Blank parts are dropped, so doubled or trailing separators add no empty entries.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, sep);) {
        if (!trimmed(part).empty()) {
            out.push_back(trimmed(part));
        }
    }
    return out;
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
    // The search resumes after the inserted text, so a replacement that contains the searched word
    // cannot loop forever.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

struct Point {
    double x = 0, y = 0;
};

Point point(const std::string& text) {
    // "512,300" gives x 512 and y 300; without a comma the whole text is x and y is 0.
    const auto comma = text.find(',');
    return {std::atof(text.substr(0, comma).c_str()),
            comma == std::string::npos ? 0 : std::atof(text.substr(comma + 1).c_str())};
}

} // namespace

const Tour& Tour::shipped() {
    static const Tour tour(std::filesystem::path(ZENDRAL_SOURCE_DIR) / "tests/e2e/tour.txt");
    return tour;
}

Tour::Tour(const std::filesystem::path& file) {
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        // Lines of any other kind, blank ones included, fall through and are ignored.
        if (kind == "data") {
            std::string preset, store, json;
            words >> preset >> store;
            std::getline(words, json);
            json = trimmed(json);
            // A leading @ names a file beside the tour file. This is tested before the day marks
            // are filled in, so inline data cannot itself begin with @TODAY.
            if (json.starts_with("@")) {
                json = readFile(file.parent_path() / json.substr(1));
            }
            data_[preset].emplace_back(store, json);
        } else if (kind == "env") {
            std::string preset, assignment;
            words >> preset >> assignment;
            const auto equals = assignment.find('=');
            // Creates an empty entry, so that prepare accepts a preset that has env lines but no
            // data.
            data_[preset];
            // The first equals sign divides name from value: A=b=c sets A to b=c.
            env_[preset].emplace_back(assignment.substr(0, equals),
                                      equals == std::string::npos ? "" : assignment.substr(equals + 1));
        } else if (kind == "state") {
            // The first colon ends the head, so steps may contain colons. In "state map rich: wait
            // 30; tap 512,300" the name is map, the preset is rich and two steps follow.
            const auto colon = line.find(':');
            const auto head = split(line.substr(0, colon), ' ');
            TourState s;
            s.name = head.size() > 1 ? head[1] : "";
            // The min keeps the start within head when the line has no name.
            s.presets.assign(head.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(head.size())),
                             head.end());
            if (colon != std::string::npos) {
                s.steps = split(line.substr(colon + 1), ';');
            }
            states_.push_back(s);
        }
    }
}

// The pointer refers into states_ and is valid as long as the Tour; an unknown name gives null.
const TourState* Tour::state(const std::string& name) const {
    const auto it = std::find_if(states_.begin(), states_.end(), [&](const TourState& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

std::string Tour::prepare(const std::filesystem::path& dataDir, const std::vector<std::string>& presets) const {
    std::filesystem::create_directories(dataDir);
    for (const std::string& preset : presets) {
        const auto it = data_.find(preset);
        if (it == data_.end()) {
            return "no preset \"" + preset + "\" in the tour file";
        }
        // The pair is copied, so the stored text keeps its day marks for the next call. Presets
        // ahead of an unknown one have already been written when the error returns.
        for (auto [store, json] : it->second) {
            replaceAll(json, "@YESTERDAY", dayText(-1));
            replaceAll(json, "@TODAY", dayText(0));
            writeFile(dataDir / store, json);
        }
    }
    return "";
}

GameProcess::Environment Tour::environment(const std::vector<std::string>& presets) const {
    GameProcess::Environment out;
    for (const std::string& preset : presets) {
        if (const auto it = env_.find(preset); it != env_.end()) {
            out.insert(out.end(), it->second.begin(), it->second.end());
        }
    }
    return out;
}

std::string playStep(GameDriver& g, const std::string& step, int width, int height, long settle) {
    std::istringstream words(step);
    std::string kind, a, b;
    words >> kind >> a >> b;
    if (kind == "repeat") {
        // repeat N FRAMES STEP: the step N times, FRAMES frames after each.
        std::string rest;
        std::getline(words, rest);
        // The inner step gets FRAMES as its settle time in place of the caller's, and the first
        // problem stops the repetition.
        for (long i = std::atol(a.c_str()); i > 0; --i) {
            if (std::string problem = playStep(g, trimmed(rest), width, height, std::atol(b.c_str()));
                !problem.empty()) {
                return problem;
            }
        }
        return "";
    }
    // Stage units to window pixels: the stage letterboxed in the middle of the window.
    const double scale = std::min(width / 1024.0, height / 600.0);
    // In a 1920 x 1080 window the scale is 1.8 and the side margin 38.4, so stage point 512,300
    // becomes pixel 960 540.
    auto at = [&](Point p) {
        return std::to_string(std::lround((width - 1024 * scale) / 2 + p.x * scale)) + " " +
               std::to_string(std::lround((height - 600 * scale) / 2 + p.y * scale));
    };
    // A target without a comma is a name to wait for; with one it is a stage point, tapped without
    // waiting.
    if (kind == "tap" && a.find(',') == std::string::npos) {
        if (!g.waitFor(a, 120)) {
            return "\"" + step + "\": no " + a + " in " + g.layout().scene;
        }
        g.tap(a, settle);
    } else if (kind == "tap") {
        g.at(g.frame(), "tap " + at(point(a)));
        g.run(settle);
    } else if (kind == "drag") {
        // The pointer travels in six equal parts, one frame apart, and the last releases exactly
        // at the target: from x 100 to 160 it passes 110, 120 and so on.
        const Point from = point(a), to = point(b);
        g.at(g.frame(), "down " + at(from));
        constexpr int kMoves = 6;
        for (int i = 1; i <= kMoves; ++i) {
            g.run(1);
            const Point p{from.x + (to.x - from.x) * i / kMoves, from.y + (to.y - from.y) * i / kMoves};
            g.at(g.frame(), (i == kMoves ? "up " : "move ") + at(p));
        }
        g.run(settle);
    } else if (kind == "key" || kind == "focus") {
        g.at(g.frame(), kind + " " + a);
        g.run(settle);
    } else if (kind == "wait") {
        g.run(std::atol(a.c_str()));
    } else if (kind == "expect") {
        const Layout& l = g.layout();
        // The word dialog checks for the dialog named next; any other word must equal the current
        // scene's name.
        if (!(a == "dialog" ? l.hasDialog(b) : l.scene == a)) {
            return "\"" + step + "\": " + l.scene + " shows " + (l.dialogs.empty() ? "no dialog" : l.dialogs.back());
        }
    } else {
        // An unknown word is reported, so a misspelt step does not pass unnoticed.
        return "\"" + step + "\": no such step";
    }
    return "";
}

} // namespace test_support
