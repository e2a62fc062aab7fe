#pragma once
// A property animation over time: numbers of a target move from where they are when the tween starts
// (after its delay) to their end values along a named transition. The target is held weakly: once it is
// gone, the tween stops and never calls back. Targets are display objects (x, y, scaleX, scaleY,
// rotation, alpha, width, height, pivotX, pivotY; rotation goes through the node's own rotation, so the
// game's nodes tween in degrees) or any holder of a number (ofNumber).
#include "platform/tween/Transitions.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObject;

class Tween {
public:
    // A tween of a display object.
    Tween(const std::shared_ptr<DisplayObject>& target, double seconds, std::string_view transition = "linear");
    // A tween with no target (a delayed call, or one that only drives callbacks).
    explicit Tween(double seconds, std::string_view transition = "linear");

    // A tween of one number of any holder, e.g. ofNumber(volume, &Volume::level, 0.5).
    template <class T>
    static std::shared_ptr<Tween> ofNumber(const std::shared_ptr<T>& holder, double T::*member, double endValue,
                                           double seconds, std::string_view transition = "linear") {
        auto t = std::make_shared<Tween>(seconds, transition);
        t->setTarget(std::static_pointer_cast<void>(holder));
        t->animateWith([member](void* h) { return static_cast<T*>(h)->*member; },
                       [member](void* h, double v) { static_cast<T*>(h)->*member = v; }, endValue);
        return t;
    }

    // Display object properties by name; an unknown name is ignored.
    Tween& animate(std::string_view property, double endValue);
    Tween& moveTo(double x, double y);
    Tween& scaleTo(double scale);
    Tween& fadeTo(double alpha);
    // Any number of the target through a getter and a setter (called with the locked target).
    Tween& animateWith(std::function<double(void*)> get, std::function<void(void*, double)> set, double endValue);

    Tween& setDelay(double seconds);
    // 1 plays once; 0 repeats for ever. With reverse, every second cycle runs backwards.
    Tween& setRepeatCount(int count);
    Tween& setReverse(bool reverse);
    Tween& setRoundToInt(bool round);
    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    void setTarget(std::shared_ptr<void> target);

    // Moves the tween on; runs callbacks. Answers false once it is finished (or its target is gone).
    bool advanceTime(double seconds);
    // Ends the tween without any further callback.
    void kill() { dead_ = true; }
    // A frozen tween stands still in its juggler until it is thawed (Juggler::freezeAll).
    void setFrozen(bool frozen) { frozen_ = frozen; }
    bool isFrozen() const { return frozen_; }

    // Finished, killed or without its target.
    bool isComplete() const;
    bool isDead() const { return dead_; }
    double currentTime() const { return currentTime_; }
    double totalTime() const { return totalTime_; }
    double delay() const { return delay_; }
    // The target's identity (for removing a target's tweens), or null.
    const void* targetKey() const { return targetKey_; }
    const std::string& transition() const { return transitionName_; }

private:
    struct Property {
        std::function<double(void*)> get;
        std::function<void(void*, double)> set;
        double start = 0;
        double end = 0;
    };
    std::weak_ptr<void> target_;
    const void* targetKey_ = nullptr;
    bool hasTarget_ = false;
    bool frozen_ = false;
    std::vector<Property> props_;
    std::string transitionName_;
    TransitionFn transition_;
    double totalTime_;
    double currentTime_ = 0;
    double delay_ = 0;
    int repeatCount_ = 1;
    bool reverse_ = false;
    bool roundToInt_ = false;
    int currentCycle_ = -1;
    bool dead_ = false;
    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace platform
