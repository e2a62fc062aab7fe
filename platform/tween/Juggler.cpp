/*
 * Keeps a list of shared tweens and moves them on together by the seconds given to advanceTime,
 * which a frame hook calls for the shared instance. Removing only marks a tween dead; the
 * outermost advanceTime drops the dead ones after its loop, so callbacks may add, remove or purge
 * while the list is walked. A delayed call is a tween of length zero with a delay and a
 * completion.
 */
#include "platform/tween/Juggler.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Engine.h"

#include <algorithm>

namespace platform {

Juggler& Juggler::instance() {
    static Juggler* j = [] {
        // Never deleted, so the pointer captured by the frame hook stays valid for the whole run.
        auto* created = new Juggler();
        // The engine moves its tweens on every frame it runs; a stopped engine freezes them.
        Engine::addFrameHook([created](double seconds) { created->advanceTime(seconds); });
        return created;
    }();
    return *j;
}

void Juggler::add(TweenPtr tween) {
    // A tween listed twice would move twice in one frame.
    if (tween && std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end()) {
        tweens_.push_back(std::move(tween));
    }
}

TweenPtr Juggler::tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                        std::initializer_list<std::pair<std::string_view, double>> properties,
                        std::string_view transition, double delay, std::function<void()> onComplete) {
    auto t = std::make_shared<Tween>(target, seconds, transition);
    for (const auto& [name, value] : properties) {
        t->animate(name, value);
    }
    t->setDelay(delay);
    if (onComplete) {
        t->onComplete(std::move(onComplete));
    }
    add(t);
    return t;
}

TweenPtr Juggler::delayCall(std::function<void()> fn, double seconds, OwnerRef owner) {
    // With a delay of 0.5 its clock starts at -0.5, and the completion runs in the frame that
    // brings it to 0.
    auto t = std::make_shared<Tween>(0.0);
    t->setDelay(seconds);
    t->onComplete([fn = std::move(fn), owner] {
        if (owner.alive() && fn) {
            fn();
        }
    });
    add(t);
    return t;
}

void Juggler::remove(const Tween* tween) {
    for (auto& t : tweens_) {
        if (t && t.get() == tween) {
            t->kill();
        }
    }
}

void Juggler::removeTweens(const void* target) {
    // Delayed calls have a null key, so a null target would otherwise kill them all.
    if (!target) {
        return;
    }
    for (auto& t : tweens_) {
        if (t && t->targetKey() == target) {
            t->kill();
        }
    }
}

bool Juggler::containsTweens(const void* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(),
                                 [&](const TweenPtr& t) { return t && !t->isDead() && t->targetKey() == target; });
}

void Juggler::purge() {
    for (auto& t : tweens_) {
        if (t) {
            t->kill();
        }
    }
    if (advancing_ == 0) {
        tweens_.clear();
    }
}

void Juggler::freezeAll() {
    for (auto& t : tweens_) {
        if (t) {
            t->setFrozen(true);
        }
    }
}

void Juggler::thawAll() {
    for (auto& t : tweens_) {
        if (t) {
            t->setFrozen(false);
        }
    }
}

void Juggler::thaw(const void* target) {
    for (auto& t : tweens_) {
        if (t && target && t->targetKey() == target) {
            t->setFrozen(false);
        }
    }
}

void Juggler::advanceTime(double seconds) {
    if (paused_) {
        return;
    }
    elapsed_ += seconds;
    ++advancing_;
    // Tweens added while this runs start on the next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // The index and this copy stay valid when a callback's add makes the vector reallocate.
        TweenPtr t = tweens_[i];
        if (t && !t->isDead() && !t->isFrozen()) {
            t->advanceTime(seconds);
        }
    }
    --advancing_;
    // A callback may call advanceTime again; erasing in that inner pass would shift the indexes of
    // the outer one.
    if (advancing_ == 0) {
        std::erase_if(tweens_, [](const TweenPtr& t) { return !t || t->isDead(); });
    }
}

std::size_t Juggler::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t && !t->isDead(); }));
}

} // namespace platform
