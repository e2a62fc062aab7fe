#pragma once
// The clock of all tweens and delayed calls. The engine's juggler (instance()) is advanced once a frame
// while the engine runs; pausing it freezes every tween and delayed call at once.
#include "platform/runtime/Services.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Juggler {
public:
    Juggler() = default;
    // The engine's juggler.
    static Juggler& instance();

    void add(TweenPtr tween);
    // A display-object tween in one call: tween(card, 0.5, {{"x", 100}, {"alpha", 0}}, "easeOut").
    TweenPtr tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                   std::initializer_list<std::pair<std::string_view, double>> properties,
                   std::string_view transition = "linear", double delay = 0, std::function<void()> onComplete = {});
    // Calls fn once after the delay (juggler time); dropped when the owner is gone.
    TweenPtr delayCall(std::function<void()> fn, double seconds, OwnerRef owner = {});
    void remove(const Tween* tween);
    // Removes (silently) every tween of a target.
    void removeTweens(const void* target);
    bool containsTweens(const void* target) const;
    void purge();

    // Freezes every tween running now; tweens added later run. thawAll lets them all go on, thaw only those
    // of one target.
    void freezeAll();
    void thawAll();
    void thaw(const void* target);

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void advanceTime(double seconds);
    std::size_t count() const;
    double elapsedTime() const { return elapsed_; }

private:
    std::vector<TweenPtr> tweens_;
    bool paused_ = false;
    double elapsed_ = 0;
    int advancing_ = 0;
};

} // namespace platform
