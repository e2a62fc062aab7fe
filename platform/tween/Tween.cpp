/*
 * Moves numbers of a weakly held target along a curve, one advanceTime call at a time. The clock
 * runs from minus the delay up to the total time; on first reaching 0 or more, the tween reads its
 * start values, and from then on each step writes the eased values before the update callback
 * runs. At the end it either begins another cycle or marks itself dead and runs the completion.
 * Being dead is final, and it is checked again after the start and update callbacks because they
 * may kill the tween.
 */
#include "platform/tween/Tween.h"

#include "platform/display/DisplayObject.h"

#include <cmath>

namespace platform {
namespace {

using Getter = double (*)(void*);
using Setter = void (*)(void*, double);

// Valid only for an address stored from a DisplayObject pointer, so the named properties are for
// display object targets alone.
DisplayObject* node(void* t) {
    return static_cast<DisplayObject*>(t);
}

struct NamedProperty {
    std::string_view name;
    Getter get;
    Setter set;
};

const NamedProperty kProperties[] = {
    {"x", [](void* t) { return node(t)->x(); }, [](void* t, double v) { node(t)->setX(v); }},
    {"y", [](void* t) { return node(t)->y(); }, [](void* t, double v) { node(t)->setY(v); }},
    {"scaleX", [](void* t) { return node(t)->scaleX(); }, [](void* t, double v) { node(t)->setScaleX(v); }},
    {"scaleY", [](void* t) { return node(t)->scaleY(); }, [](void* t, double v) { node(t)->setScaleY(v); }},
    {"rotation", [](void* t) { return node(t)->rotation(); }, [](void* t, double v) { node(t)->setRotation(v); }},
    {"alpha", [](void* t) { return node(t)->alpha(); }, [](void* t, double v) { node(t)->setAlpha(v); }},
    {"width", [](void* t) { return node(t)->width(); }, [](void* t, double v) { node(t)->setWidth(v); }},
    {"height", [](void* t) { return node(t)->height(); }, [](void* t, double v) { node(t)->setHeight(v); }},
    {"pivotX", [](void* t) { return node(t)->pivotX(); }, [](void* t, double v) { node(t)->setPivotX(v); }},
    {"pivotY", [](void* t) { return node(t)->pivotY(); }, [](void* t, double v) { node(t)->setPivotY(v); }},
};

} // namespace

Tween::Tween(const std::shared_ptr<DisplayObject>& target, double seconds, std::string_view transition)
    : Tween(seconds, transition) {
    setTarget(std::static_pointer_cast<void>(std::shared_ptr<DisplayObject>(target)));
}

// A negative, infinite or NaN length becomes 0, and the tween then reaches its end values in its
// first step after the delay.
Tween::Tween(double seconds, std::string_view transition)
    : transitionName_(transition), transition_(Transitions::get(transition)),
      totalTime_(std::isfinite(seconds) && seconds > 0 ? seconds : 0) {}

void Tween::setTarget(std::shared_ptr<void> target) {
    target_ = target;
    targetKey_ = target.get();
    // Tells a tween made without a target from one whose target has gone, since the weak pointer
    // locks to null in both cases.
    hasTarget_ = target != nullptr;
}

Tween& Tween::animate(std::string_view property, double endValue) {
    for (const auto& p : kProperties) {
        if (p.name == property) {
            return animateWith(p.get, p.set, endValue);
        }
    }
    return *this;
}

Tween& Tween::moveTo(double x, double y) {
    return animate("x", x).animate("y", y);
}

Tween& Tween::scaleTo(double scale) {
    return animate("scaleX", scale).animate("scaleY", scale);
}

Tween& Tween::fadeTo(double alpha) {
    return animate("alpha", alpha);
}

Tween& Tween::animateWith(std::function<double(void*)> get, std::function<void(void*, double)> set, double endValue) {
    // NaN stands for a start not yet read. Starts are read once, when the tween begins, so
    // properties must be added before that.
    props_.push_back({std::move(get), std::move(set), std::nan(""), endValue});
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // Takes back the old delay and applies the new one, keeping the time already run: 0.4 into a
    // delay of 1 the clock is -0.6, and a new delay of 2 makes it -1.6.
    currentTime_ = currentTime_ + delay_ - s;
    delay_ = s;
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    repeatCount_ = count < 0 ? 1 : count;
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::setRoundToInt(bool round) {
    roundToInt_ = round;
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

bool Tween::isComplete() const {
    return dead_;
}

bool Tween::advanceTime(double seconds) {
    if (dead_) {
        return false;
    }
    // Keeps the target alive through the whole step, even if a callback drops the last other
    // reference.
    std::shared_ptr<void> hold;
    if (hasTarget_) {
        hold = target_.lock();
        if (!hold) {
            dead_ = true; // the target is gone: no callbacks from here on
            return false;
        }
    }
    // Written as a negation so that NaN is caught too.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        return true;
    }
    double rest = totalTime_ - currentTime_;
    // Time beyond the end goes to the next cycle: at 0.8 of 1, a step of 0.5 leaves a carry of
    // 0.3.
    double carry = seconds > rest ? seconds - rest : 0;
    currentTime_ = std::min(totalTime_, currentTime_ + seconds);
    if (currentTime_ < 0) {
        return true; // still in its delay
    }
    if (currentCycle_ < 0) {
        // Start values are taken when the tween starts, not when it was made.
        currentCycle_ = 0;
        for (auto& p : props_) {
            p.start = p.get(hold.get());
        }
        if (onStart_) {
            // Runs a copy, so the callback may replace onStart_ without destroying the function
            // being run.
            auto fn = onStart_;
            fn();
            if (dead_) {
                return false;
            }
        }
    }
    double ratio = totalTime_ > 0 ? currentTime_ / totalTime_ : 1;
    // Cycles count from 0, so the second, fourth and so on run backwards, from the end value to
    // the start.
    bool backwards = reverse_ && currentCycle_ % 2 == 1;
    double eased = backwards ? transition_(1 - ratio) : transition_(ratio);
    for (auto& p : props_) {
        double v = p.start + (p.end - p.start) * eased;
        p.set(hold.get(), roundToInt_ ? std::round(v) : v);
    }
    if (onUpdate_) {
        auto fn = onUpdate_;
        fn();
        if (dead_) {
            return false;
        }
    }
    if (currentTime_ < totalTime_) {
        return true;
    }
    // 1 means this was the last cycle, and 0 is never counted down. A count of 3 goes to 2, then
    // 1, which makes three plays.
    if (repeatCount_ != 1) {
        // Back to 0 and not to minus the delay: the delay and the reading of start values happen
        // only before the first cycle.
        currentTime_ = 0;
        ++currentCycle_;
        if (repeatCount_ > 1) {
            --repeatCount_;
        }
        return carry > 0 ? advanceTime(carry) : true;
    }
    // Finished: the completion runs once, last.
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    // Set before the completion runs, so the callback already sees a finished tween and cannot
    // advance it again.
    dead_ = true;
    if (fn) {
        fn();
    }
    return false;
}

} // namespace platform
