/*
 * Keeps listeners in one flat list, in order of registration, and runs those whose type matches an
 * event. Removal first only empties an entry's function. The emptied entries are erased once no
 * dispatch is running: by the removal itself, or by the outermost invokeListeners as it ends. The
 * nesting count dispatching_ tells which, so that the index of a running pass stays on the right
 * entry.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace platform {
namespace {
// Shared by all dispatchers, so an id given out by one object matches no entry of another.
ListenerId nextListenerId = 1;
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    ListenerId id = nextListenerId++;
    listeners_.push_back({std::string(type), id, std::make_shared<Listener>(std::move(listener))});
    onListenersChanged(type);
    return id;
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    for (auto& e : listeners_) {
        if (e.id == id && e.type == type) {
            e.fn = nullptr;
            needsCompaction_ = true;
        }
    }
    if (dispatching_ == 0 && needsCompaction_) {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        needsCompaction_ = false;
    }
    onListenersChanged(type);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    for (auto& e : listeners_) {
        if (type.empty() || e.type == type) {
            e.fn = nullptr;
            needsCompaction_ = true;
        }
    }
    if (dispatching_ == 0 && needsCompaction_) {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        needsCompaction_ = false;
    }
    onListenersChanged(type);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.fn && e.type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    if (listeners_.empty()) {
        return;
    }
    // An object without listeners returns before this and leaves currentTarget_ as it was.
    event.currentTarget_ = this;
    ++dispatching_;
    // Listeners added during this pass are not called for this event.
    std::size_t count = listeners_.size();
    // Walks by index because a listener that adds another can make the vector reallocate, which
    // would invalidate iterators and references.
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (!listeners_[i].fn || listeners_[i].type != event.type()) {
            continue;
        }
        // Hold it: the listener may remove itself (and with it the stored function) while it runs.
        std::shared_ptr<Listener> fn = listeners_[i].fn;
        (*fn)(event);
        if (event.stopsImmediatePropagation_) {
            break;
        }
    }
    --dispatching_;
    if (dispatching_ == 0 && needsCompaction_) {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        needsCompaction_ = false;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Set here and not in invokeListeners, so running another object's listeners with the same
    // event changes currentTarget_ but keeps the target.
    event.target_ = this;
    invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles) {
    Event e{std::string(type), bubbles};
    dispatchEvent(e);
}

} // namespace platform
