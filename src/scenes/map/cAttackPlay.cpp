/*
 * Runs the throws of the action round without any display: the living creatures, the scepters in
 * flight and the arming. openCardChanged sets the arming, fire turns a tap into a shot, and update
 * moves the shots, lands their hits and then moves the creatures. The outcome is handed over in
 * one reused Frame, to be read before the next update. Creatures are named by id because a kill
 * shifts their places in the list.
 */
#include "src/scenes/map/cAttackPlay.h"

#include <cmath>
#include <limits>

cAttackPlay::cAttackPlay(std::vector<cCreature> creatures) {
    living_.reserve(creatures.size());
    for (std::size_t i = 0; i < creatures.size(); ++i) {
        living_.push_back({static_cast<std::int32_t>(i), creatures[i]});
    }
    shots_.reserve(8);
    frame_.hits.reserve(creatures.size() + 8);
    frame_.hidden.reserve(8);
}

void cAttackPlay::openCardChanged(bool bScepterOpen) {
    bScepterOpen_ = bScepterOpen;
    armed_ = bScepterOpen;
}

// The pointer leads into living_, so it must not be kept across an update, where a kill may erase
// entries.
const cAttackPlay::Living* cAttackPlay::find(std::int32_t id) const {
    for (const Living& l : living_) {
        if (l.id == id) {
            return &l;
        }
    }
    return nullptr;
}

bool cAttackPlay::fire(CardId card, double x, double y, double rotation, std::int32_t creatureId) {
    const Living* target = armed() ? find(creatureId) : nullptr;
    if (!target) {
        return false;
    }
    Shot shot;
    shot.card = card;
    shot.target = creatureId;
    shot.x = x;
    shot.y = y;
    shot.rotation = rotation;
    const double dx = target->creature.x() - x;
    const double dy = target->creature.y() - y;
    shot.dir = std::atan2(dy, dx);
    // Course and time are fixed at the throw: a creature 700 units to the right gives dir 0 and
    // 700 / 3500 = 0.2 s. The hit goes by time and not by contact, so it counts even if the
    // creature has crawled on.
    shot.killTime = std::sqrt(dx * dx + dy * dy) / SHOT_SPEED;
    shots_.push_back(shot);
    // The card under the scepter is the open card again.
    openCardChanged(false);
    return true;
}

// A shot past its hit has target -1 and no longer counts, though its card still flies.
bool cAttackPlay::hitPending() const {
    for (const Shot& shot : shots_) {
        if (shot.target >= 0) {
            return true;
        }
    }
    return false;
}

void cAttackPlay::land(Shot& shot) {
    const std::int32_t aimed = shot.target;
    shot.target = -1; // the hit happens once
    auto at = living_.end();
    for (auto it = living_.begin(); it != living_.end(); ++it) {
        if (it->id == aimed) {
            at = it;
        }
    }
    if (at == living_.end()) {
        // Its creature was killed by an earlier shot: the nearest one left takes the hit.
        double best = std::numeric_limits<double>::infinity();
        for (auto it = living_.begin(); it != living_.end(); ++it) {
            const double d = std::hypot(it->creature.x() - shot.x, it->creature.y() - shot.y);
            if (d < best) {
                best = d;
                at = it;
            }
        }
    }
    if (at == living_.end()) {
        return; // nothing left to hit
    }
    Hit hit;
    hit.creature = at->id;
    // The blow comes first, so barWidth and isDead below tell the state after it.
    hit.bBar = at->creature.hit(DAMAGE);
    hit.barWidth = at->creature.barWidth();
    hit.x = at->creature.x();
    hit.y = at->creature.y();
    hit.rotation = at->creature.rotation();
    hit.scale = at->creature.scale();
    hit.bKilled = at->creature.isDead();
    frame_.hits.push_back(hit);
    if (hit.bKilled) {
        living_.erase(at);
        // A kill makes the creatures untouchable, but while a scepter is the open card they stay armed.
        armed_ = bScepterOpen_;
    }
}

const cAttackPlay::Frame& cAttackPlay::update(double dt, const Random& random) {
    frame_.hits.clear();
    frame_.hidden.clear();
    frame_.bCheckState = false;
    // The index moves on only when nothing is erased, since an erase brings the next shot to i.
    for (std::size_t i = 0; i < shots_.size();) {
        Shot& shot = shots_[i];
        shot.x += std::cos(shot.dir) * SHOT_SPEED * dt;
        shot.y += std::sin(shot.dir) * SHOT_SPEED * dt;
        shot.rotation += SHOT_SPIN * dt;
        shot.killTime -= dt;
        if (shot.killTime <= 0 && shot.target >= 0) {
            land(shot);
        }
        // A long step can do both: with 0.1 s to go and a dt of 2.5, killTime falls to -2.4, so
        // the shot lands above and is removed here.
        if (shot.killTime < -TRAIL_SECONDS) {
            frame_.hidden.push_back(shot.card);
            frame_.bCheckState = true;
            shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Creatures move after the shots, so a hit reports the place where its creature was last
    // shown.
    for (Living& l : living_) {
        l.creature.update(dt, random);
    }
    return frame_;
}
