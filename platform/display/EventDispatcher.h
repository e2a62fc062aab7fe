#pragma once
// Listeners by event type. A listener is identified by the id that addEventListener answers (functions
// cannot be compared in C++). Listeners may add or remove listeners while an event is being dispatched:
// removed ones stop at once, added ones first hear the next event.
#include "platform/display/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(std::string_view type, Listener listener);
    void removeEventListener(std::string_view type, ListenerId id);
    // Drops the listeners of one type, or of every type when type is empty.
    void removeEventListeners(std::string_view type = {});
    bool hasEventListener(std::string_view type) const;

    // Runs the listeners for the event's type on this object. Display objects also bubble it to their parents.
    virtual void dispatchEvent(Event& event);
    // Builds an event of that type and dispatches it.
    void dispatchEventWith(std::string_view type, bool bubbles = false);

protected:
    // Runs this object's own listeners (no bubbling).
    void invokeListeners(Event& event);
    // Told after listeners of a type were added or removed (empty: of every type).
    virtual void onListenersChanged(std::string_view) {}

private:
    struct Entry {
        std::string type;
        ListenerId id;
        std::shared_ptr<Listener> fn; // shared so that a running listener survives its own removal
    };
    std::vector<Entry> listeners_;
    int dispatching_ = 0;
    bool needsCompaction_ = false;
};

} // namespace platform
