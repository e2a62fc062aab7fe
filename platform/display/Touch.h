#pragma once
// One finger (or the mouse) on the screen. A touch keeps the node on which it began as its target until
// it ends; a hovering mouse pointer is a "hover" touch whose target follows the pointer.
#include "platform/display/Point.h"

#include <memory>

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

const char* touchPhaseName(TouchPhase phase); // "began", "moved", "stationary", "ended", "hover"

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    double globalX = 0; // in the units of the stage the touch belongs to
    double globalY = 0;
    double previousGlobalX = 0;
    double previousGlobalY = 0;
    int tapCount = 0;
    double timestamp = 0; // seconds of the millisecond clock
    std::weak_ptr<DisplayObject> target;

    std::shared_ptr<DisplayObject> targetObject() const { return target.lock(); }
    // The position in the space of a node (null: the stage).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;
    // True when the target is node itself or lies below it.
    bool isTouching(const DisplayObject* node) const;
};

} // namespace platform
