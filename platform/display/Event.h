#pragma once
// An event sent through the display list. Events are plain values built by whoever dispatches them;
// target and currentTarget are only valid while the event is being dispatched.
#include <string>

namespace platform {

class EventDispatcher;

class Event {
public:
    // The engine's own event names.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* FLATTEN = "flatten";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CONTEXT3D_CREATE = "context3DCreate";
    static constexpr const char* ROOT_CREATED = "rootCreated";
    static constexpr const char* REMOVE_FROM_JUGGLER = "removeFromJuggler";
    static constexpr const char* TOUCH = "touch";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    // A name that lives for the whole run (one of the engine's own, kept in a static string): the event refers
    // to it instead of copying it, so that an event of a long name takes nothing from the heap either.
    struct LastingName {
        const std::string& name;
    };
    explicit Event(LastingName type, bool bubbles = false) : lasting_(&type.name), bubbles_(bubbles) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return lasting_ ? *lasting_ : type_; }
    bool bubbles() const { return bubbles_; }
    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // Stops bubbling after the current object; the immediate form also skips its remaining listeners.
    void stopPropagation() { stopsPropagation_ = true; }
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediatePropagation_ = true; }
    bool propagationStopped() const { return stopsPropagation_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    std::string type_;
    const std::string* lasting_ = nullptr;
    bool bubbles_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
};

// Sent to a stage (and the engine) when the native window changes size; width and height in device pixels.
class ResizeEvent : public Event {
public:
    ResizeEvent(int w, int h) : Event(RESIZE), width(w), height(h) {}
    int width;
    int height;
};

// Sent to every display object with a listener for it, once a frame while the engine runs.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double seconds) : Event(ENTER_FRAME), passedTime(seconds) {}
    double passedTime; // seconds since the previous engine frame
};

} // namespace platform
