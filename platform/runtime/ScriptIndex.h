#pragma once
// The events of a script by frame, indexed once when the run starts: finding a frame's events costs the
// same however long the script is (a script may hold millions of lines).
#include "platform/runtime/RunOptions.h"

#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class ScriptIndex {
public:
    ScriptIndex() = default;
    // Keeps the events in frame order, and within a frame in the order given.
    explicit ScriptIndex(std::vector<ScriptEvent> events);

    // The events of one frame (none for most frames).
    std::span<const ScriptEvent> at(long frame) const;
    std::size_t size() const { return events_.size(); }
    // The first frame after `frame` that has events, or 0 when none has.
    long nextFrameAfter(long frame) const;

private:
    std::vector<ScriptEvent> events_;
    std::unordered_map<long, std::pair<std::size_t, std::size_t>> frames_; // frame -> [first, last)
};

} // namespace platform
