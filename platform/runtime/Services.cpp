/*
 * Keeps the clock, timers, pollers and posted work in one shared state that runFrame() works
 * through on each pass. Callbacks may add or cancel work while a pass is going on, so each loop
 * holds its own reference to the function it calls, and cancelled entries are only emptied, then
 * erased once the loop is over. Timers take their due times from the same clock that run() reads,
 * real or virtual.
 */
#include "platform/runtime/Services.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Timer {
    TimerId id;
    double due;
    double interval;                           // 0 for one-shot
    std::shared_ptr<std::function<void()>> fn; // shared: a running timer may clear itself
    OwnerRef owner;
};

struct Poller {
    PollerId id;
    std::shared_ptr<std::function<void()>> fn;
};

struct Posted {
    std::function<void()> fn;
    OwnerRef owner;
};

struct State {
    bool virtualClock = false;
    double virtualMs = 0;
    std::uint64_t realStart = 0;
    bool realStarted = false;
    TimerId nextTimer = 1;
    std::vector<Timer> timers;
    PollerId nextPoller = 1;
    std::vector<Poller> pollers;
    std::vector<Posted> posted;
    std::vector<std::pair<double, TimerId>> due; // reused every frame: a steady frame allocates nothing
    std::vector<Posted> work;
};

State& state() {
    static State s;
    return s;
}

double nowMs() {
    State& s = state();
    if (s.virtualClock) {
        return s.virtualMs;
    }
    // The first real reading sets the zero point, so it answers 0.
    if (!s.realStarted) {
        s.realStart = SDL_GetTicks64();
        s.realStarted = true;
    }
    return static_cast<double>(SDL_GetTicks64() - s.realStart);
}

} // namespace

OwnerToken makeOwnerToken() {
    return std::make_shared<char>(0);
}

// Rounds down: after one virtual step of 1000/60 ms this answers 16, while timers compare against
// the unrounded 16.67.
std::int64_t Clock::now() {
    return static_cast<std::int64_t>(std::floor(nowMs()));
}

void Clock::useVirtual(bool on) {
    State& s = state();
    s.virtualClock = on;
    s.virtualMs = 0;
}

bool Clock::isVirtual() {
    return state().virtualClock;
}

void Clock::advance(double ms) {
    if (ms > 0) {
        state().virtualMs += ms;
    }
}

TimerId Timers::setTimeout(double ms, std::function<void()> fn, OwnerRef owner) {
    State& s = state();
    TimerId id = s.nextTimer++;
    s.timers.push_back(
        {id, nowMs() + std::max(0.0, ms), 0, std::make_shared<std::function<void()>>(std::move(fn)), owner});
    return id;
}

TimerId Timers::setInterval(double ms, std::function<void()> fn, OwnerRef owner) {
    State& s = state();
    TimerId id = s.nextTimer++;
    // At least 1 ms, since an interval of 0 marks a one-shot timer in run().
    double step = std::max(1.0, ms);
    s.timers.push_back({id, nowMs() + step, step, std::make_shared<std::function<void()>>(std::move(fn)), owner});
    return id;
}

void Timers::clear(TimerId id) {
    auto& t = state().timers;
    for (auto& timer : t) {
        if (timer.id == id) {
            timer.fn = nullptr; // removed after the current run, so a timer may clear itself safely
        }
    }
}

// Cleared timers no longer count, but one whose owner is gone still does until it comes due.
std::size_t Timers::pending() {
    const auto& t = state().timers;
    return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](const Timer& x) { return x.fn != nullptr; }));
}

void Timers::run() {
    State& s = state();
    double now = nowMs();
    // Fire in order of due time; callbacks may add or clear timers, so work on ids.
    std::vector<std::pair<double, TimerId>> due;
    // The buffer is taken out of the shared state, so a nested run() would not disturb the list
    // being walked.
    due.swap(s.due);
    due.clear();
    for (const auto& t : s.timers) {
        if (t.fn && t.due <= now) {
            due.emplace_back(t.due, t.id);
        }
    }
    // Equal due times fall back to the id, so timers due together fire in the order they were
    // created.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        // Looked up afresh each time: an earlier callback may have cleared this timer or made the
        // vector reallocate.
        auto it = std::find_if(s.timers.begin(), s.timers.end(), [id = id](const Timer& t) { return t.id == id; });
        if (it == s.timers.end() || !it->fn) {
            continue;
        }
        if (!it->owner.alive()) {
            it->fn = nullptr;
            continue;
        }
        // This copy keeps the function alive if it clears its own timer. The timer is rescheduled
        // or emptied before the call, because the iterator may be invalid after it.
        std::shared_ptr<std::function<void()>> fn = it->fn;
        if (it->interval > 0) {
            double next = it->due + it->interval;
            // With an interval of 100 due at 100, a run at 130 sets 200 and keeps the rhythm; a
            // run at 350 finds 200 already past and sets 450.
            if (next <= now) {
                next = now + it->interval; // a long stall fires once, not in a burst
            }
            it->due = next;
        } else {
            it->fn = nullptr;
        }
        if (*fn) {
            (*fn)();
        }
    }
    std::erase_if(s.timers, [](const Timer& t) { return t.fn == nullptr; });
    due.clear();
    if (s.due.capacity() < due.capacity()) {
        s.due.swap(due);
    }
}

void Timers::reset() {
    state().timers.clear();
}

PollerId addFramePoller(std::function<void()> fn) {
    State& s = state();
    PollerId id = s.nextPoller++;
    s.pollers.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void removeFramePoller(PollerId id) {
    for (auto& p : state().pollers) {
        if (p.id == id) {
            p.fn = nullptr;
        }
    }
}

void post(std::function<void()> fn, OwnerRef owner) {
    state().posted.push_back({std::move(fn), owner});
}

void runFrame() {
    State& s = state();
    // Work posted during this pass waits for the next frame.
    std::vector<Posted> work;
    work.swap(s.work);
    work.clear();
    // Leaves s.posted empty to collect new posts, so a callback that posts cannot invalidate this
    // loop.
    work.swap(s.posted);
    for (auto& p : work) {
        // The owner is checked just before the call, since earlier work in the same pass may have
        // destroyed it.
        if (p.fn && p.owner.alive()) {
            p.fn();
        }
    }
    work.clear();
    if (s.posted.empty() && s.posted.capacity() < work.capacity()) {
        s.posted.swap(work); // keep the larger buffer for the next frame's posts
    }
    // Indexed, with the size read each round, because a callback may add pollers and move the
    // vector; a poller added here already runs in this pass.
    for (std::size_t i = 0; i < s.pollers.size(); ++i) {
        auto fn = s.pollers[i].fn;
        if (fn && *fn) {
            (*fn)();
        }
    }
    // Erased only after the loop, so that removing a poller does not shift the indexes and skip
    // another.
    std::erase_if(s.pollers, [](const Poller& p) { return p.fn == nullptr; });
    Timers::run();
}

// The id counters carry on, so an id from before the reset cannot match a later timer or poller.
void resetServices() {
    State& s = state();
    s.timers.clear();
    s.pollers.clear();
    s.posted.clear();
    s.virtualClock = false;
    s.virtualMs = 0;
}

} // namespace platform
