/*
 * Sorts the events so that one frame's events lie side by side, and records the bounds of each
 * run. at() then goes through the hash map, while nextFrameAfter() searches the sorted list
 * itself.
 */
#include "platform/runtime/ScriptIndex.h"

#include <algorithm>

namespace platform {

ScriptIndex::ScriptIndex(std::vector<ScriptEvent> events) : events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // Frames 5, 2, 5 sort to 2, 5, 5 and give 2 -> [0, 1) and 5 -> [1, 3).
    for (std::size_t i = 0; i < events_.size();) {
        std::size_t end = i;
        while (end < events_.size() && events_[end].frame == events_[i].frame) {
            ++end;
        }
        frames_.emplace(events_[i].frame, std::make_pair(i, end));
        i = end;
    }
}

std::span<const ScriptEvent> ScriptIndex::at(long frame) const {
    auto it = frames_.find(frame);
    if (it == frames_.end()) {
        return {};
    }
    // A view into events_, valid only while this index lives unchanged.
    return std::span<const ScriptEvent>(events_).subspan(it->second.first, it->second.second - it->second.first);
}

long ScriptIndex::nextFrameAfter(long frame) const {
    auto it = std::upper_bound(events_.begin(), events_.end(), frame,
                               [](long f, const ScriptEvent& e) { return f < e.frame; });
    return it == events_.end() ? 0 : it->frame;
}

} // namespace platform
