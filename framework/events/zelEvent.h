/*
 * Gives the framework one set of event names and an event class that carries them through the
 * engine's own dispatch. The pointer and filler names are strings of the framework, while the rest
 * are the engine's constants themselves, so a listener added under either spelling hears the same
 * event.
 */
#pragma once
// The framework's events: the pointer events that the whole game's input rests on, and the engine's
// own event names under the framework's spelling.
#include "platform/display/Event.h"

#include <string>

class zelEvent : public platform::Event {
public:
    // zelSprite sends MOUSE_DOWN and MOUSE_CLICK to the node alone, but MOUSE_OVER, MOUSE_OUT and
    // MOUSE_UP bubbling. A listener on a parent therefore gets the release of a child and not its
    // click.
    static constexpr const char* MOUSE_CLICK = "mouse_click";
    static constexpr const char* MOUSE_OVER = "mouse_over";
    static constexpr const char* MOUSE_OUT = "mouse_out";
    static constexpr const char* MOUSE_DOWN = "mouse_down";
    static constexpr const char* MOUSE_UP = "mouse_up";
    static constexpr const char* MOUSE_MOVE = "mouse_move";
    static constexpr const char* RELEASE_OUTSIDE = "release_outside";
    static constexpr const char* FILLER_COMPLETE = "filler_complete";
    static constexpr const char* FILLER_FULL = "filler_full";
    static constexpr const char* FILLER_EMPTY = "filler_empty";

    static constexpr const char* ADDED = platform::Event::ADDED;
    static constexpr const char* ADDED_TO_STAGE = platform::Event::ADDED_TO_STAGE;
    static constexpr const char* ENTER_FRAME = platform::Event::ENTER_FRAME;
    static constexpr const char* REMOVED = platform::Event::REMOVED;
    static constexpr const char* REMOVED_FROM_STAGE = platform::Event::REMOVED_FROM_STAGE;
    static constexpr const char* TRIGGERED = platform::Event::TRIGGERED;
    static constexpr const char* FLATTEN = platform::Event::FLATTEN;
    static constexpr const char* RESIZE = platform::Event::RESIZE;
    static constexpr const char* COMPLETE = platform::Event::COMPLETE;
    static constexpr const char* CONTEXT3D_CREATE = platform::Event::CONTEXT3D_CREATE;
    static constexpr const char* ROOT_CREATED = platform::Event::ROOT_CREATED;
    static constexpr const char* REMOVE_FROM_JUGGLER = platform::Event::REMOVE_FROM_JUGGLER;

    // Bubbling is off unless asked for, so an event meant for ancestors must pass true.
    explicit zelEvent(std::string type, bool bubbles = false) : platform::Event(std::move(type), bubbles) {}
};
