/*
 * Converts a touch's stage positions into a node's space and tests its target against the display
 * tree.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Hover:
        break;
    }
    return "hover";
}

Point Touch::getLocation(const DisplayObject* space) const {
    if (!space) {
        return {globalX, globalY};
    }
    return space->globalToLocal({globalX, globalY});
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    if (!space) {
        return {previousGlobalX, previousGlobalY};
    }
    return space->globalToLocal({previousGlobalX, previousGlobalY});
}

Point Touch::getMovement(const DisplayObject* space) const {
    // Both points go through the node's present transform, so its offset cancels out: in a space
    // scaled by 2, a pointer step of 10 gives 5.
    Point now = getLocation(space);
    Point before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* node) const {
    auto t = target.lock();
    if (!t || !node) {
        return false;
    }
    // Climbs from the target to the root, so the answer follows the tree as it is now. The lock
    // above keeps the target alive meanwhile.
    for (const DisplayObject* n = t.get(); n; n = n->parent()) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

} // namespace platform
