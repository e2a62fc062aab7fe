// The game played at random under the sanitizers, the way a restless player plays it: taps, drags, Back,
// focus out and in and new window sizes, spread over the whole window and steered towards the buttons and
// cards the game shows (its layout dump), the ones tapped least most often, and on through every time the
// player quits and starts the game again. The first seed starts from a fresh data folder; the others from
// one of a player further on (the tour's presets: a full wallet at the puzzle gate, at an action, preset or
// collect room, Monte), so that the adventure's scenes are reached too. A run passes when the game never
// crashes, hangs or reports a sanitizer error, ends normally, and leaves only stores that read back. It
// prints the scenes, states and dialogs it reached.
//
// The suite plays 2,500 events with each of four seeds; ZENDRAL_PLAY_EVENTS sets the events of a run and
// ZENDRAL_PLAY_SEEDS (a comma-separated list) the seeds (scripts/long-play: 100,000 events a seed).
#include "src/common/cState.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::GameDriver;
using test_support::Layout;

// Small windows keep a sanitized frame cheap (the software renderer's drawing is most of it); the odd shapes
// are the ones layouts get wrong. The tour looks at the usual sizes.
const std::pair<int, int> kSizes[] = {{320, 200}, {240, 160}, {200, 300}, {400, 240}, {160, 100}, {480, 320}};

struct Reached {
    std::set<std::string> scenes, states, dialogs;
    std::map<std::string, int> taps; // by scene, top dialog and target
    long events = 0;
    long frames = 0;
    int sessions = 0;

    void see(const Layout& l) {
        if (l.scene == "-") {
            return; // still loading
        }
        scenes.insert(l.scene);
        states.insert(l.state);
        dialogs.insert(l.dialogs.begin(), l.dialogs.end());
    }
};

class Player {
public:
    Player(unsigned seed, Reached& reached) : rng_(seed), reached_(reached) {}

    std::pair<int, int> size() const { return size_; }

    // One step of play: a few events, then a few frames. False when the game ended.
    bool step(GameDriver& g) {
        const Layout& l = g.layout();
        reached_.see(l);
        const double r = real();
        if (r < 0.55 && !l.targets.empty()) {
            tapTarget(g, l);
        } else if (r < 0.68) {
            tap(g, whole(size_.first), whole(size_.second));
        } else if (r < 0.76) {
            drag(g, l);
        } else if (r < 0.84) {
            event(g, "key back");
        } else if (r < 0.87) {
            event(g, "focus out");
            g.run(whole(20) + 1);
            if (real() < 0.3) {
                tap(g, whole(size_.first), whole(size_.second));
            }
            event(g, "focus in");
        } else if (r < 0.89) {
            size_ = kSizes[whole(std::size(kSizes))];
            event(g, "resize " + std::to_string(size_.first) + " " + std::to_string(size_.second));
        } else {
            event(g, "move " + std::to_string(whole(size_.first)) + " " + std::to_string(whole(size_.second)));
        }
        // Mostly quick, now and then long enough for a scene change or a dialog's drop-in to finish.
        return g.run(real() < 0.85 ? whole(2) + 1 : whole(23) + 8);
    }

private:
    int whole(std::size_t below) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, below - 1)(rng_));
    }
    double real() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    void event(GameDriver& g, const std::string& what) {
        g.at(g.frame(), what);
        ++reached_.events;
    }
    void tap(GameDriver& g, int x, int y) { event(g, "tap " + std::to_string(x) + " " + std::to_string(y)); }

    // A button (or a card) of what is shown, the ones tapped least in this place most likely; a button at
    // its centre, anything else anywhere inside it.
    void tapTarget(GameDriver& g, const Layout& l) {
        const std::string place = l.scene + "|" + (l.dialogs.empty() ? "-" : l.dialogs.back()) + "|";
        std::vector<double> weights;
        for (const Layout::Target& t : l.targets) {
            const double base = t.button() ? 4.0 : 1.0;
            weights.push_back(base / (1.0 + reached_.taps[place + t.name]));
        }
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        const Layout::Target& t = l.targets[pick(rng_)];
        ++reached_.taps[place + t.name];
        if (t.button()) {
            tap(g, t.centreX(), t.centreY());
        } else {
            tap(g, t.x + whole(std::max(t.w, 1)), t.y + whole(std::max(t.h, 1)));
        }
    }

    // Down on a card or anywhere, a few moves a frame apart, up.
    void drag(GameDriver& g, const Layout& l) {
        int x = whole(size_.first), y = whole(size_.second);
        std::vector<const Layout::Target*> cards;
        for (const Layout::Target& t : l.targets) {
            if (!t.button() && t.w < size_.first / 2) {
                cards.push_back(&t);
            }
        }
        if (!cards.empty() && real() < 0.6) {
            const Layout::Target& t = *cards[whole(cards.size())];
            x = t.centreX();
            y = t.centreY();
        }
        event(g, "down " + std::to_string(x) + " " + std::to_string(y));
        const int moves = whole(5) + 2;
        for (int i = 0; i < moves; ++i) {
            g.run(1);
            x = std::clamp(x + whole(121) - 60, -5, size_.first + 5);
            y = std::clamp(y + whole(121) - 60, -5, size_.second + 5);
            event(g, "move " + std::to_string(x) + " " + std::to_string(y));
        }
        g.run(1);
        event(g, "up " + std::to_string(x) + " " + std::to_string(y));
    }

    std::mt19937 rng_;
    Reached& reached_;
    std::pair<int, int> size_{240, 160};
};

long eventsPerRun() {
    const char* v = std::getenv("ZENDRAL_PLAY_EVENTS");
    return v && std::atol(v) > 0 ? std::atol(v) : 2500;
}

std::vector<unsigned> seeds() {
    std::vector<unsigned> out;
    if (const char* v = std::getenv("ZENDRAL_PLAY_SEEDS")) {
        std::istringstream list(v);
        for (std::string s; std::getline(list, s, ',');) {
            out.push_back(static_cast<unsigned>(std::strtoul(s.c_str(), nullptr, 10)));
        }
    }
    return out.empty() ? std::vector<unsigned>{1, 2, 3, 4} : out;
}

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : " ") + n;
    }
    return out;
}

// The states that build a scene and were never the recorded state.
std::string statesMissed(const std::set<std::string>& reached) {
    std::string out;
    for (std::int32_t s = cState::MENU; s < cState::STATE_COUNT; ++s) {
        const std::string name = cState::name(s);
        const bool noScene =
            s == cState::PAUSE || s == cState::RESUME || s == cState::DIALOG_PAUSE || s == cState::PREVIOUS_STATE;
        if (!noScene && !reached.count(name)) {
            out += (out.empty() ? "" : " ") + name;
        }
    }
    return out.empty() ? "none" : out;
}

// Where a seed's player starts: nothing (a fresh data folder) or the tour's presets.
const std::vector<std::vector<std::string>> kStarts = {
    {},
    {"rich", "gate-map"},
    {"rich", "action-room"},
    {"today", "collect-room"},
    {"today", "monte-room"},
    {"rich", "preset-room"},
};

std::string named(const std::vector<std::string>& presets) {
    std::string out;
    for (const std::string& p : presets) {
        out += (out.empty() ? "" : " ") + p;
    }
    return out.empty() ? "a fresh data folder" : out;
}

class RandomPlay : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPlay, NeverCrashesHangsOrLeavesABadStore) {
    const auto started = std::chrono::steady_clock::now();
    test_support::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    const std::vector<std::string>& start = kStarts[(GetParam() + kStarts.size() - 1) % kStarts.size()];
    ASSERT_EQ(test_support::Tour::shipped().prepare(data, start), "");
    Reached reached;
    Player player(GetParam(), reached);
    const long events = eventsPerRun();
    while (reached.events < events) {
        ++reached.sessions;
        const auto [w, h] = player.size();
        GameDriver g(dir.path() / "run",
                     {"--size", std::to_string(w) + "x" + std::to_string(h), "--data-dir", data.string()});
        while (reached.events < events && player.step(g)) {
        }
        reached.frames += g.frame() - 1;
        const bool hung = g.hung();
        const int status = g.finish();
        const std::string err = g.err();
        ASSERT_FALSE(hung) << "no frame for a minute after " << reached.events << " events in " << g.layout().scene
                           << "\n"
                           << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
        ASSERT_EQ(test_support::sanitizerReport(err), "") << "after " << reached.events << " events";
        ASSERT_EQ(status, 0) << "after " << reached.events << " events in " << g.layout().scene << "\n"
                             << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
        const auto bad = test_support::badStores(data);
        ASSERT_TRUE(bad.empty()) << bad.front();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("seed %u, from %s: %ld events, %ld frames, %d game starts, %.0f s\n"
                "  scenes reached: %s\n  states reached: %s\n  states never reached: %s\n  dialogs reached: %s\n",
                GetParam(), named(start).c_str(), reached.events, reached.frames, reached.sessions, seconds,
                joined(reached.scenes).c_str(), joined(reached.states).c_str(), statesMissed(reached.states).c_str(),
                joined(reached.dialogs).c_str());
    // A player who never left the menu would prove little.
    EXPECT_GE(reached.scenes.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::ValuesIn(seeds()));

} // namespace
