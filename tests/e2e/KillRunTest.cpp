// The real game killed (SIGKILL) at random moments of a step that changes the saved wallet or progress:
// after each kill every store reads back, and the wallet and the progress hold the state from before the
// step or the one after it, never a mix of the two and never less. A game started again on what the kill
// left starts and ends normally.
//
// Each step is first played once, frame by frame, to learn the states before and after it and the frame in
// which the stores change, and that frame is timed from its start; every kill then plays the same script up
// to that frame, lets the game run on and kills it at a random moment of twice that time, so that kills land
// before, inside and after the writes. A change owed between two stores (the adventure's progress and the
// wallet) is settled by the game as it starts again, so a state that is neither is judged after a start. Steps are
// written in the tour's language (tests/e2e/tour.txt) on its presets.
#include "tests/support/FileAccess.h"
#include "tests/support/GameDriver.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tour.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::GameDriver;
using test_support::Tour;

struct KillStep {
    const char* name;
    std::vector<std::string> presets;
    std::vector<std::string> approach; // to the moment before the step
    std::vector<std::string> action;   // the step a kill interrupts (none: the game's start does it)
    // A fault of the game that a kill shows, found and not mended yet: a mix it leaves is reported and the
    // case skipped, not failed. Empty for every step that must hold.
    const char* knownFault = "";
    // Answers of the local settings server by path, which the game reaches as its settings host (a coupon
    // code's answer is "coins,diamonds,level" at /data/zendral/codes/index.php).
    std::vector<std::pair<std::string, std::string>> server = {};
};

// The menu's hidden corner: five taps there bring up the chest, which opens the get-coins dialog.
constexpr const char* kHiddenCorner = "tap 1000,580";

const KillStep kSteps[] = {
    // The card back chosen in the options, saved as they close.
    {"card-back-chosen", {"quiet", "today", "fresh-map"}, {"tap btnOptions", "tap next"}, {"tap close1"}},
    // The daily bonus, credited as the menu opens on a wallet saved yesterday: its day and its coins.
    {"daily-bonus", {"quiet", "yesterday", "fresh-map"}, {}, {}},
    // The surprise coins of a wallet saved by an old version, credited as the menu opens.
    {"surprise-bonus", {"quiet", "old-wallet", "fresh-map"}, {}, {}},
    // A card back bought in the shop: the back owned and its coins taken.
    {"card-back-bought",
     {"quiet", "rich", "fresh-map"},
     {"tap btnShopCoins", "tap cards", "tap unlock1", "expect dialog confirmation"},
     {"tap yes"}},
    // A locked Layouts level bought for 3,000 coins: the wallet and the adventure's progress.
    {"layouts-unlock",
     {"quiet", "rich", "fresh-map"},
     {"tap btnLayouts", "tap btnRandom", "tap btnNext", "tap *Level16", "expect dialog confirmation"},
     {"tap no"}},
    // The puzzle gate of room 13 skipped for its price: the room passed, its coins and diamonds taken.
    {"gate-paid",
     {"quiet", "rich", "gate-map"},
     {"tap btnAdventure", "tap btn13", "tap yes", "tap ok", "expect cPayGate"},
     {"tap btnPass"}},
    // A coupon redeemed from the get-coins dialog: coins, diamonds and a place in the adventure.
    {"coupon",
     {"quiet", "poor", "fresh-map"},
     {kHiddenCorner, kHiddenCorner, kHiddenCorner, kHiddenCorner, kHiddenCorner, "tap chestButton", "tap btnRedeem",
      "expect dialog confirmation"},
     {"tap yes"},
     "",
     {{"/data/zendral/codes/index.php", "500,5,3"}}},
};

constexpr int kWidth = 480, kHeight = 320;
constexpr int kKillsPerCase = 10;
constexpr int kCasesPerStep = 2; // 7 steps x 2 cases x 10 kills: 140 kills

// What a kill must never mix: the wallet's balances, bonus day and card backs, the adventure's place,
// frontiers and unlocked levels, as the files hold them.
std::string savedState(const fs::path& data) {
    nlohmann::json state;
    const auto read = [&](const char* store, std::initializer_list<const char*> keys) {
        const fs::path file = data / (std::string(store) + ".json");
        const auto json =
            fs::exists(file) ? nlohmann::json::parse(test_support::readFile(file), nullptr, false) : nlohmann::json();
        for (const char* key : keys) {
            state[store][key] = json.is_object() && json.contains(key) ? json[key] : nlohmann::json();
        }
    };
    read("orvandelle_mon", {"coins", "diamonds", "lastBonusDate", "unlockedBacks", "cardBackIndex"});
    read("map_progress", {"currentPyramid", "currentFloor", "currentRoom", "mapProgress", "completedPresets"});
    return state.dump();
}

// The saved values that differ between the state a kill left and the states before and after the step.
std::string mix(const std::string& left, const std::string& before, const std::string& after) {
    const auto l = nlohmann::json::parse(left), b = nlohmann::json::parse(before), a = nlohmann::json::parse(after);
    // Long values (the 100 pyramids of frontiers) by their start.
    const auto shown = [](const nlohmann::json& v) {
        const std::string text = v.dump();
        return text.size() > 60 ? text.substr(0, 60) + "..." : text;
    };
    std::string out;
    for (const auto& [store, values] : l.items()) {
        for (const auto& [key, value] : values.items()) {
            if (value != b[store][key] || value != a[store][key]) {
                out += "  " + store + "." + key + ": " + shown(value) + " (before " + shown(b[store][key]) +
                       ", after " + shown(a[store][key]) + ")\n";
            }
        }
    }
    return out;
}

std::vector<std::string> gameArgs(const fs::path& data) {
    return {"--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir", data.string()};
}

struct Recording {
    std::string lines; // the script of the whole run
    long changed = 0;  // the frame in which the saved state changed
    // How long the game, waiting at the start of that frame and then let run on, takes to change the state.
    std::chrono::microseconds untilChange{0};
    std::string before, after;
    std::string problem;
};

// The settings server of a step that names answers, started once for the test and named to every game it
// starts.
void serve(const KillStep& step) {
    static std::unique_ptr<test_support::LocalHttpServer> server;
    if (step.server.empty() || server) {
        return;
    }
    server = std::make_unique<test_support::LocalHttpServer>();
    for (const auto& [path, body] : step.server) {
        server->route(path, {200, body});
    }
    setenv("ZENDRAL_SETTINGS_HOST", server->url("").c_str(), 1);
}

// Plays the script to the start of the frame of the change twice and lets the game run on, to time how long
// it takes to reach the change from there (the shorter of the two).
void timeTheChange(const KillStep& step, Recording& r) {
    for (int i = 0; i < 2 && r.problem.empty(); ++i) {
        test_support::TempDir dir;
        const fs::path data = dir.path() / "data";
        Tour::shipped().prepare(data, step.presets);
        GameDriver g(dir.path() / "run", gameArgs(data));
        const std::string rest = g.replayTo(r.lines, r.changed);
        const auto start = std::chrono::steady_clock::now();
        g.send(rest);
        const auto elapsed = [&] {
            return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        };
        while (savedState(data) == r.before && elapsed() < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (savedState(data) == r.before) {
            r.problem = "a replay of the step changed nothing";
        }
        r.untilChange = i == 0 ? elapsed() : std::min(r.untilChange, elapsed());
        g.kill();
    }
}

Recording record(const KillStep& step) {
    Recording r;
    test_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    r.problem = Tour::shipped().prepare(data, step.presets);
    GameDriver g(dir.path() / "run", gameArgs(data));
    for (const std::string& s : step.approach) {
        if (r.problem.empty()) {
            r.problem = test_support::playStep(g, s, kWidth, kHeight, 10);
        }
    }
    r.before = savedState(data);
    for (const std::string& s : step.action) {
        if (r.problem.empty()) {
            r.problem = test_support::playStep(g, s, kWidth, kHeight, 1);
        }
    }
    // Frame by frame until the saved state has stood still for a second.
    std::string last = savedState(data);
    for (long stillSince = g.frame(); r.problem.empty() && g.frame() - stillSince < 60 && g.frame() < 2000;) {
        if (!g.run(1)) {
            r.problem = "the game ended while the step was played";
            break;
        }
        const std::string now = savedState(data);
        if (now != last) {
            if (r.changed == 0) {
                r.changed = g.frame() - 1;
            }
            stillSince = g.frame();
            last = now;
        }
    }
    if (r.problem.empty() && r.changed == 0) {
        r.problem = "the step saved nothing";
    }
    r.after = last;
    r.lines = g.sent();
    g.finish();
    if (r.problem.empty()) {
        timeTheChange(step, r);
    }
    return r;
}

const Recording& recordingOf(const KillStep& step) {
    static std::map<std::string, Recording> cache;
    auto it = cache.find(step.name);
    if (it == cache.end()) {
        it = cache.emplace(step.name, record(step)).first;
    }
    return it->second;
}

// The game started on what a kill left: it starts and ends normally, and every store still reads back.
void startAgain(const fs::path& folder, const fs::path& data) {
    GameDriver again(folder, gameArgs(data));
    again.run(40);
    EXPECT_EQ(again.finish(), 0) << again.err();
    EXPECT_EQ(test_support::sanitizerReport(again.err()), "");
    EXPECT_TRUE(test_support::badStores(data).empty());
}

class KillRun : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(KillRun, LeavesTheStateBeforeOrAfterTheStep) {
    const KillStep& step = kSteps[std::get<0>(GetParam())];
    serve(step);
    const Recording& rec = recordingOf(step);
    ASSERT_EQ(rec.problem, "") << step.name;
    ASSERT_NE(rec.before, rec.after);
    std::mt19937 rng(static_cast<unsigned>(std::get<0>(GetParam()) * 1000 + std::get<1>(GetParam())));
    int before = 0, after = 0, owed = 0;
    for (int k = 0; k < kKillsPerCase; ++k) {
        test_support::TempDir dir;
        const fs::path data = dir.path() / "data";
        ASSERT_EQ(Tour::shipped().prepare(data, step.presets), "");
        // The game waits at the start of the frame of the writes, runs on, and is killed at a random moment of
        // twice the time it takes to reach them.
        const long wait = rec.changed;
        const auto delay = std::chrono::microseconds(static_cast<long>(
            std::uniform_real_distribution<double>(0, 2.0 * static_cast<double>(rec.untilChange.count()))(rng)));
        {
            GameDriver g(dir.path() / "run", gameArgs(data));
            const std::string rest = g.replayTo(rec.lines, wait);
            ASSERT_FALSE(rest.empty()) << "the game ended before frame " << wait << "\n" << g.err();
            g.send(rest);
            std::this_thread::sleep_for(delay);
            g.kill();
        }
        const auto bad = test_support::badStores(data);
        ASSERT_TRUE(bad.empty()) << step.name << ", killed at frame " << wait << " + " << delay.count()
                                 << " us: " << bad.front();
        std::string state = savedState(data);
        // A change owed between two stores is the game's to settle as it starts again: what counts is the
        // state that start leaves.
        const bool settled = state != rec.before && state != rec.after;
        if (settled) {
            startAgain(dir.path() / "settle", data);
            state = savedState(data);
            ++owed;
        }
        if (state != rec.before && state != rec.after) {
            const std::string what = std::string(step.name) + ", killed at frame " + std::to_string(wait) + " + " +
                                     std::to_string(delay.count()) + " us, left a mix:\n" +
                                     mix(state, rec.before, rec.after);
            if (*step.knownFault) {
                GTEST_SKIP() << "known fault: " << step.knownFault << "\n" << what;
            }
            FAIL() << what;
        }
        (state == rec.before ? before : after) += 1;
        // Now and then the game starts again on what the kill left.
        if (k % 5 == 4 && !settled) {
            startAgain(dir.path() / "again", data);
        }
    }
    std::printf("%s: %d kills left the state before the step, %d the state after it (%d of them settled as the "
                "game started again)\n",
                step.name, before, after, owed);
}

INSTANTIATE_TEST_SUITE_P(Steps, KillRun,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kSteps))),
                                            ::testing::Range(0, kCasesPerStep)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             std::string name = kSteps[std::get<0>(info.param)].name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(std::get<1>(info.param));
                         });

} // namespace
