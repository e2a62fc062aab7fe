#pragma once
// The runtime services that run on the one game thread, outside the display: the millisecond clock,
// one-shot and repeating timers, and the per-frame pollers of URL loading, native status events and
// sound end notices. The frame loop calls runFrame() once per native frame, also while the engine is
// stopped (timers keep running during a system pause).
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A token that an owner (a scene, a dialog, a request's holder) keeps alive; callbacks bound to it are
// dropped once every copy of the token is gone, so an answer never reaches an owner that no longer exists.
using OwnerToken = std::shared_ptr<void>;
OwnerToken makeOwnerToken();

// Something bound to an owner, or to nobody (then it always runs).
class OwnerRef {
public:
    OwnerRef() = default;
    OwnerRef(const OwnerToken& token) : ref_(token), bound_(token != nullptr) {} // NOLINT: implicit on purpose
    bool alive() const { return !bound_ || !ref_.expired(); }

private:
    std::weak_ptr<void> ref_;
    bool bound_ = false;
};

class Clock {
public:
    // Milliseconds since the program started (or since the virtual clock was switched on).
    static std::int64_t now();
    // The virtual clock advances only through advance(); the frame loop advances it by 1000/60 ms a frame.
    static void useVirtual(bool on);
    static bool isVirtual();
    static void advance(double ms);
};

using TimerId = std::uint64_t;

class Timers {
public:
    // Calls fn once after ms milliseconds (at the first frame at or after that time).
    static TimerId setTimeout(double ms, std::function<void()> fn, OwnerRef owner = {});
    // Calls fn every ms milliseconds until cleared; a late frame fires it once, not in a burst.
    static TimerId setInterval(double ms, std::function<void()> fn, OwnerRef owner = {});
    static void clear(TimerId id);
    static std::size_t pending();
    // Fires every timer that is due at the clock's current time. Called by runFrame().
    static void run();
    // Drops every timer (tests).
    static void reset();
};

using PollerId = std::uint64_t;

// Work that must be looked at once a frame (libcurl's multi handle, queued native status events,
// the sound end flags). Pollers run in the order they were added.
PollerId addFramePoller(std::function<void()> fn);
void removeFramePoller(PollerId id);

// Queues fn to run on the frame loop at the next runFrame(), never inside the call that queued it.
void post(std::function<void()> fn, OwnerRef owner = {});

// One native frame's services: posted work, pollers, then due timers.
void runFrame();

// Clears posted work, pollers and timers (tests).
void resetServices();

} // namespace platform
