/*
 * Spawns short-lived particles around score texts, shaken cards, map buttons and the chest, and
 * moves them frame by frame. Each spawner takes a particle from the pool with an update function
 * attached, adds it to the display list and then sets its place, speed and life. The pool calls
 * the update with the frame's seconds until it returns false. The continuous effects keep their
 * spawn counter with the caller, so fractions of a particle carry over between frames.
 */
#include "src/pool/cParticleEffects.h"

#include "src/pool/cParticlePool.h"

#include "platform/tween/Juggler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double r() {
    return cParticlePool::random();
}

// Additive, invisible until its update fades it in.
std::shared_ptr<cParticle> effectParticle(std::string_view picture, cParticle::UpdateFunc update) {
    std::shared_ptr<cParticle> p = cParticlePool::getFreeParticle(picture, std::move(update));
    p->setBlendMode(platform::BlendMode::Add);
    p->setAlpha(0);
    return p;
}

// time counts down while maxTime stays put, so the updates can fade by the fraction of life left.
void setLife(cParticle& p, double seconds) {
    p.time = seconds;
    p.maxTime = seconds;
}

// Call after setLife: the tween lasts as long as p->time is at this moment.
void spinTo(const std::shared_ptr<cParticle>& p, double degrees) {
    platform::Juggler::instance().tween(p, p->time, {{"rotation", degrees}}, "linear");
}

// Puts the particle into the button's parent, taking the button's place in the drawing order.
void layUnder(const std::shared_ptr<cParticle>& p, platform::DisplayObject& button) {
    platform::DisplayObjectContainer* parent = button.parent();
    if (parent == nullptr) {
        return;
    }
    parent->addChild(p);
    // The new child is last in the list, so the swap also brings the button to the top: [button,
    // A, p] becomes [p, A, button].
    parent->swapChildrenAt(parent->getChildIndex(p.get()), parent->getChildIndex(&button));
}

// The rising, swaying, fading mote shared by the score sparkles and the dust.
bool rise(double dt, cParticle& p, double fadeInRate, bool spin) {
    // Life does not run down during the delay.
    p.delay -= dt;
    if (p.delay > 0) {
        return true;
    }
    // Fades in during the first quarter of life, holds, then fades out at 2 per second from
    // half-life. With a life of 2 s and a rate of 4, alpha climbs by 8 per second and reaches the
    // 0.75 cap in about 0.09 s.
    if (p.alpha() < 1 && p.time > 0.75 * p.maxTime) {
        p.setAlpha(std::min(p.alpha() + dt * fadeInRate * p.maxTime, 0.75));
    } else if (p.time <= 0.5 * p.maxTime) {
        p.setAlpha(std::max(p.alpha() - 2 * dt, 0.0));
    }
    // The sway is per frame, not per second.
    p.setY(p.y() + p.velocity.y * dt);
    p.setX(p.x() + p.velocity.x * dt + std::cos(p.rad) * p.amplitude);
    const double before = std::cos(p.rad);
    p.rad += dt;
    const double after = std::cos(p.rad);
    // A new amplitude is drawn only where the cosine changes sign. The sway is near zero there, so
    // the path does not jump.
    if ((before <= 0 && after > 0) || (before >= 0 && after < 0)) {
        p.amplitude = r() + 0.5;
    }
    if (spin && p.rotSpeed != 0) {
        p.setRotation(p.rotation() + p.rotSpeed * dt);
    }
    p.time -= dt;
    // A mote whose time has run out stays until it has also faded completely, so it never vanishes
    // half visible.
    return p.time > 0 || p.alpha() > 0;
}

double moteScale() {
    return (r() * 0.75 + 0.75) * 0.5;
}

} // namespace

void cParticleEffects::spawnScoreParticles(platform::DisplayObjectContainer& scene, double x, double y, double width,
                                           int count) {
    for (int i = 0; i < count; ++i) {
        auto p = effectParticle("pixel", updateScoreParticle);
        scene.addChild(p);
        p->setX(x + r() * width);
        p->setY(y + r() * 10 - 5);
        p->setScale(moteScale());
        p->velocity = {0, -(r() * 40 + 15)};
        // Staggers the start: of 20 particles the last waits 19 * 0.0375 = 0.7125 s.
        p->delay = i * 0.0375;
        setLife(*p, r() * 1.5 + 0.5);
        spinTo(p, r() * 360 + 540);
    }
}

bool cParticleEffects::updateScoreParticle(double dt, cParticle& p) {
    return rise(dt, p, 4, false);
}

void cParticleEffects::spawnCardShakeParticles(platform::DisplayObjectContainer& scene,
                                               const platform::DisplayObject& card, int count, double direction,
                                               double delay) {
    for (int i = 0; i < count; ++i) {
        auto p = effectParticle("pixel", updateShakeParticle);
        scene.addChild(p);
        // The card's position counts as its centre. Direction 0 puts the dust a third of the width
        // to the right, pi to the left.
        p->setX(card.x() + std::cos(direction) * card.width() / 3);
        p->setY(card.y() - card.height() / 2 + r() * card.height());
        p->velocity = {std::cos(direction) * r() * 200 - 20, -(r() * 50) - 10};
        p->time = r() * 0.75 + 0.5;
        p->setScaleX(r() * 0.5 + 0.35);
        p->setScaleY(r() * 0.5 + 0.35);
        p->delay = delay;
    }
}

bool cParticleEffects::updateShakeParticle(double dt, cParticle& p) {
    p.delay -= dt;
    if (p.delay > 0) {
        p.setAlpha(0);
        return true;
    }
    // No fade here, so maxTime is not needed: the particle shows at half alpha until its time is
    // up.
    p.setAlpha(0.5);
    p.setX(p.x() + p.velocity.x * dt);
    p.setY(p.y() + p.velocity.y * dt);
    p.velocity.y += 400 * dt; // gravity
    p.time -= dt;
    return p.time > 0;
}

void cParticleEffects::spawnMapButtonParticles(double& glowCounter, double dt, platform::DisplayObject& button) {
    glowCounter += MAP_GLOW_PER_SECOND * dt;
    const double cx = button.x() + button.width() / 2;
    const double cy = button.y() + button.height() / 2;
    constexpr double kGlowShortest = 0.5;
    constexpr double kDustShortest = 1.0;
    // A long frame can owe several glows, so this loops until at most one is left in the counter.
    while (glowCounter > 1) {
        auto glow = effectParticle("button_highlight", updateHighlight);
        glow->setX(cx);
        glow->setY(cy);
        glow->setScale(moteScale());
        layUnder(glow, button);
        glow->velocity = {0, -(r() * 20 + 15)};
        setLife(*glow, r() * (MAP_GLOW_LONGEST - kGlowShortest) + kGlowShortest);
        glow->setRotation(r() * 360);

        for (int k = 0; k < MAP_DUST_PER_GLOW; ++k) {
            auto dust = effectParticle("dust", updateChestParticle);
            dust->setX(cx + r() * 70 - 35);
            dust->setY(cy + r() * 70 - 35);
            dust->setScale(moteScale());
            layUnder(dust, button);
            dust->velocity = {0, -(r() * 20 + 15)};
            setLife(*dust, r() * (MAP_DUST_LONGEST - kDustShortest) + kDustShortest);
            dust->setRotation(r() * 360);
            // rise() turns the dust by this speed, so it gets no rotation tween as well.
            dust->rotSpeed = r() * 200 + 50;
        }
        glowCounter -= 1;
    }
}

void cParticleEffects::makeRoomForMapButtonParticles(platform::DisplayObjectContainer& parent) {
    // The room comes on top of the children present now, so call this once the parent's other
    // children are in.
    parent.reserveChildren(parent.numChildren() + MAP_GLOW_MOST_ALIVE);
}

bool cParticleEffects::updateHighlight(double dt, cParticle& p) {
    // Both halves meet at 0.125: the rise is capped there, and 0.25 * time / maxTime gives the
    // same value at half-life.
    if (p.time < p.maxTime / 2) {
        p.setAlpha(0.25 * p.time / p.maxTime);
    } else {
        p.setAlpha(std::min(p.alpha() + dt, 0.125));
    }
    p.setScaleY(p.scaleY() + 0.3 * dt);
    p.time -= dt;
    return p.time > 0;
}

void cParticleEffects::spawnChestParticles(platform::DisplayObjectContainer& scene, double& chestCounter, double dt,
                                           const platform::DisplayObject& chestButton) {
    // Twenty per second at any frame rate: at 0.016 s a frame adds 0.32, so from 0 the fourth
    // frame reaches 1.28, spawns one and leaves 0.28.
    chestCounter += 20 * dt;
    // The lid's edge: from (52, 61) of the button, 76 across and 20 up.
    const double angle = std::atan2(-20.0, 76.0);
    const double length = std::sqrt(76.0 * 76 + 20 * 20);
    while (chestCounter > 1) {
        auto p = effectParticle("dust", updateChestParticle);
        scene.addChild(p);
        // A random distance along the lid's edge; the full length lands at (128, 41) of the
        // button.
        const double d = r() * length;
        p->setX(chestButton.x() + 52 + std::cos(angle) * d);
        p->setY(chestButton.y() + 61 + std::sin(angle) * d);
        p->setScale(moteScale());
        p->velocity = {0, -(r() * 40 + 15)};
        setLife(*p, r() * 1.5 + 0.5);
        spinTo(p, r() * 360 + 540);
        chestCounter -= 1;
    }
}

bool cParticleEffects::updateChestParticle(double dt, cParticle& p) {
    // Fades in three times as fast as the score sparkles, and turns particles that have a
    // rotSpeed.
    return rise(dt, p, 12, true);
}
