/*
 * Filters the event's touches by node, phase and id, where a null node, an empty phase or a
 * negative id matches anything.
 */
#include "platform/display/TouchEvent.h"

namespace platform {

const Touch* TouchEvent::getTouch(const DisplayObject* node, std::optional<TouchPhase> phase, int id) const {
    for (const auto& t : *touches_) {
        if ((!node || t.isTouching(node)) && (!phase || t.phase == *phase) && (id < 0 || t.id == id)) {
            return &t;
        }
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* node, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const auto& t : *touches_) {
        if ((!node || t.isTouching(node)) && (!phase || t.phase == *phase)) {
            // The pointers lead into the event's list, so they must not outlive it.
            out.push_back(&t);
        }
    }
    return out;
}

bool TouchEvent::interactsWith(const DisplayObject* node) const {
    for (const auto& t : *touches_) {
        // Unlike in the getters, a null node matches nothing here, since isTouching answers false
        // for it.
        if (t.phase != TouchPhase::Ended && t.isTouching(node)) {
            return true;
        }
    }
    return false;
}

} // namespace platform
