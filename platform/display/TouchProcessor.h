#pragma once
// Turns pointer input of one root (the stage, or the native overlay) into touch events: hit tests at
// "began" and for hovering, keeps the target until "ended", tells the former hover target when the
// pointer moved off it, and sends each event with every current touch. Coordinates are the root's.
#include "platform/display/Touch.h"

#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

class TouchProcessor {
public:
    explicit TouchProcessor(DisplayObject& root) : root_(root) {}

    // One change of one touch. Began hit-tests; Moved/Ended keep the target; Hover re-hit-tests.
    void touch(int id, TouchPhase phase, double x, double y, double timestamp = 0);
    // The pointer left the window: the hover touch ends (its last target hears it once more).
    void pointerLeft(int id = 0);
    // Drops every touch (e.g. when the window lost focus mid-press the press is ended first).
    void cancelAll();
    const std::vector<Touch>& touches() const { return touches_; }
    // The node a touch at this point would hit, or null.
    std::shared_ptr<DisplayObject> hit(double x, double y) const;

private:
    void dispatchTo(const std::shared_ptr<DisplayObject>& node);
    DisplayObject& root_;
    std::vector<Touch> touches_;
    std::vector<Touch> sent_; // what the event being sent carries, reused from one event to the next
    int sending_ = 0;
};

} // namespace platform
