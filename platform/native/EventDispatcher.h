#pragma once
// A typed event dispatcher for the service layer (the facade's own events, the older connector's status
// events): listeners per event type, called synchronously in order of priority (higher first), then of
// registration. A listener added during a dispatch waits for the next one; one removed is not called again.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

template <typename Event> class EventDispatcher {
public:
    using Listener = std::function<void(const Event&)>;

    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false, int priority = 0,
                                bool useWeakReference = false) {
        (void)useCapture;       // service events never travel a display list
        (void)useWeakReference; // listeners are plain functions; their owners remove them
        ListenerId id = next_++;
        Entry e{id, type, priority, std::move(listener)};
        auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.priority < priority; });
        entries_.insert(at, std::move(e));
        return id;
    }

    void removeEventListener(const std::string& type, ListenerId id) {
        std::erase_if(entries_, [&](const Entry& e) { return e.id == id && e.type == type; });
    }

    bool hasEventListener(const std::string& type) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
    }

    // Calls every listener of the event's type; answers whether any listened.
    bool dispatchEvent(const Event& event) {
        std::vector<std::pair<ListenerId, Listener>> now;
        for (const auto& e : entries_) {
            if (e.type == event.type) {
                now.emplace_back(e.id, e.listener);
            }
        }
        for (auto& [id, fn] : now) {
            if (std::any_of(entries_.begin(), entries_.end(), [id = id](const Entry& e) { return e.id == id; })) {
                fn(event);
            }
        }
        return !now.empty();
    }

private:
    struct Entry {
        ListenerId id;
        std::string type;
        int priority;
        Listener listener;
    };
    std::vector<Entry> entries_;
    ListenerId next_ = 1;
};

} // namespace platform
