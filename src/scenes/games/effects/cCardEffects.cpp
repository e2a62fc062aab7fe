/*
 * Plays each effect by starting it and returning at once; nothing is kept here between calls.
 * Sprites are turned by tweens queued together on the juggler, each delayed until the one before
 * it ends. Particles are taken from the pool, given place, speed and life, and put into the scene.
 * Those that fly carry an update rule that moves them and ages `time`, while the goo and the
 * slashes have no rule and rely on a fade tween to retire them.
 */
#include "src/scenes/games/effects/cCardEffects.h"

#include "framework/display/zelSprite.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/pool/cParticleEffects.h"
#include "src/pool/cParticlePool.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

constexpr double kGravity = 400; // units per second per second

// A value drawn evenly from a to b, anew for each use.
double u(double a, double b) {
    return a + cParticlePool::random() * (b - a);
}

// A spin of 70 to 220 degrees a second, either way.
double spin() {
    // The size is drawn first and the sign after it, so a piece turns at -220 to -70 or 70 to 220
    // and none hangs nearly still, as an even draw from -220 to 220 would allow.
    const double speed = u(70, 220);
    return cParticlePool::random() < 0.5 ? -speed : speed;
}

// The juggler is asked about a sprite by its address as a DisplayObject, so the cast is made in
// this one place.
const platform::DisplayObject* keyOf(const zelSprite& sprite) {
    return static_cast<const platform::DisplayObject*>(&sprite);
}

// One step of a turn: the rotation goes to `to` degrees. The start is read when the step begins and
// taken the near way round from `around`, so that a card lying near 180 degrees turns by its 10 degrees
// and does not spin once round where the angle wraps.
platform::TweenPtr turn(const std::shared_ptr<zelSprite>& sprite, double around, double to, double seconds,
                        double delay, std::string_view transition) {
    auto tween = std::make_shared<platform::Tween>(sprite, seconds, transition);
    tween->animateWith(
        [around](void* t) {
            double v = static_cast<platform::DisplayObject*>(t)->rotation();
            while (v - around > 180) {
                v -= 360;
            }
            // After both loops v lies within 180 degrees of `around`. With `around` 175, a swing
            // to 185 may read back as -175; that is 350 below, so 360 is added and the next swing,
            // to 165, starts from 185 and covers 20 degrees instead of 340.
            while (v - around < -180) {
                v += 360;
            }
            return v;
        },
        [](void* t, double v) { static_cast<platform::DisplayObject*>(t)->setRotation(v); }, to);
    tween->setDelay(delay);
    platform::Juggler::instance().add(tween);
    return tween;
}

// Ends the turn exactly where it began.
void settle(const platform::TweenPtr& last, const std::shared_ptr<zelSprite>& sprite, double rotation) {
    // The tween never calls back once its sprite is gone, so the raw pointer is safe here.
    zelSprite* target = sprite.get();
    // The rotation is written once more as the plain number, so neither rounding nor the added 360
    // of a wrapped start stays on the sprite.
    last->onComplete([target, rotation] { target->setRotation(rotation); });
}

// A particle with no update rule hides when its fade ends.
void hideAfter(const platform::TweenPtr& fade, cParticle* particle) {
    // The particle has no life counter running, so without this call it would stay in the scene at
    // alpha 0 instead of going back through the pool.
    fade->onComplete([particle] { cParticlePool::killParticle(particle); });
}

void playDelayed(std::string_view sound, double delay) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playDelayedSfx(sound, delay);
    }
}

} // namespace

void cCardEffects::shakeSprite(platform::DisplayObjectContainer& scene, const std::shared_ptr<zelSprite>& sprite,
                               bool bSpawnParticles, double delay) {
    if (!sprite) {
        return;
    }
    playDelayed("shake", delay);
    // Only the turn is skipped for a sprite that is tweening; the sound and the sparks still come.
    // A second shake begun in the middle of a first would read a tilted angle as r and settle the
    // card there for good.
    if (!platform::Juggler::instance().containsTweens(keyOf(*sprite))) {
        // The resting angle is read at the call, not after the delay, and the last step puts it
        // back; a rotation set in between would be lost.
        const double r = sprite->rotation();
        // Each delay is the sum of the durations before it: the steps begin at 0, 0.05, 0.15, 0.25
        // and 0.35 s, and the last ends at 0.55. A changed duration must move every later delay,
        // or two steps write the rotation at once.
        turn(sprite, r, r - 10, 0.05, delay, "easeOutBack");
        turn(sprite, r, r + 10, 0.1, delay + 0.05, "easeOutBack");
        turn(sprite, r, r - 10, 0.1, delay + 0.15, "easeOutBack");
        turn(sprite, r, r + 10, 0.1, delay + 0.25, "easeOutBack");
        settle(turn(sprite, r, r, 0.2, delay + 0.35, "easeOutExpo"), sprite, r);
    }
    if (bSpawnParticles) {
        cParticleEffects::spawnCardShakeParticles(scene, *sprite, SHAKE_SPARKS, -std::numbers::pi, delay);
        cParticleEffects::spawnCardShakeParticles(scene, *sprite, SHAKE_SPARKS, 0, delay);
    }
}

// Unlike the shake this does not look for running tweens and takes 0 as the resting angle. A
// repeated call therefore still ends upright, but a layer that lies at another angle would be left
// at 0.
void cCardEffects::wiggle(const std::shared_ptr<zelSprite>& layer) {
    if (!layer) {
        return;
    }
    turn(layer, 0, -10, 0.05, 0, "easeOutBack");
    turn(layer, 0, 10, 0.1, 0.05, "easeOutBack");
    settle(turn(layer, 0, 0, 0.2, 0.15, "easeOutExpo"), layer, 0);
}

// `time` holds the seconds of life left. The piece moves with the speed it had before this step's
// gravity is added, and y grows downwards, so a positive velocity falls.
bool cCardEffects::updateFallingPiece(double dt, cParticle& p) {
    p.setX(p.x() + p.velocity.x * dt);
    p.setY(p.y() + p.velocity.y * dt);
    p.setRotation(p.rotation() + p.rotSpeed * dt);
    p.velocity.y += kGravity * dt;
    p.time -= dt;
    // Alpha is left alone until 0.3 s remain, then follows the time: 0.15 s left gives 0.5. The
    // step that ends the life can take `time` below 0, and the max keeps alpha from going negative
    // with it.
    if (p.time < 0.3) {
        p.setAlpha(std::max(p.time, 0.0) / 0.3);
    }
    return p.time > 0;
}

// There is no fade here: the spark keeps its alpha until the rule answers false, so its end is
// sudden.
bool cCardEffects::updateSpark(double dt, cParticle& p) {
    p.setX(p.x() + p.velocity.x * dt);
    p.setY(p.y() + p.velocity.y * dt);
    p.velocity.y += kGravity * dt;
    p.time -= dt;
    return p.time > 0;
}

void cCardEffects::spawnParticleExplosion(platform::DisplayObjectContainer& scene, double x, double y, int count) {
    for (int i = 0; i < count; ++i) {
        auto p = cParticlePool::getFreeParticle("pixel", updateSpark);
        p->setBlendMode(platform::BlendMode::Add);
        p->setScale(u(0.75, 1.5));
        p->setX(x + u(-10, 10));
        p->setY(y + u(-10, 10));
        // Both ways are drawn apart, so the burst fills a square and the fastest sparks, about 424
        // units a second, go to its corners. One thrown straight up at 300 rises for 0.75 s, some
        // 112 units, before it falls.
        p->velocity = {u(-300, 300), u(-300, 300)};
        p->time = u(0.5, 2);
        scene.addChild(p);
    }
}

void cCardEffects::spawnSpiderParticleExplosion(platform::DisplayObjectContainer& scene, double rotation, double scale,
                                                double x, double y, int count) {
    // Where each piece lies on the creature, from its centre, as the creature stands upright at scale 1.
    static constexpr std::array<std::array<double, 2>, CREATURE_PIECES> offsets = {{{-26, -45},
                                                                                    {-31, -16},
                                                                                    {-28, 4},
                                                                                    {-27, 47},
                                                                                    {25, 48},
                                                                                    {28, 24},
                                                                                    {31, -10},
                                                                                    {32, -49},
                                                                                    {-5, -8},
                                                                                    {-6, 12},
                                                                                    {-5, 29},
                                                                                    {6, 32},
                                                                                    {-7, 50},
                                                                                    {4, -9}}};
    // Picture i belongs to offset i, so both lists must be reordered together. Raising
    // CREATURE_PIECES without adding entries still compiles, but leaves an offset of 0, 0 and an
    // empty picture name.
    static constexpr std::array<std::string_view, CREATURE_PIECES> pieces = {
        "sl1", "sl2", "sl3", "sl4", "sl5", "sl6", "sl7", "sl8", "sl9", "sl10", "sl11", "sl12", "sl13", "sl14"};
    const double turn = rotation * std::numbers::pi / 180;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const double ox = offsets[i][0] * scale;
        const double oy = offsets[i][1] * scale;
        // Each offset is turned into angle and distance, so that the creature's rotation is a
        // plain addition and the same angle can aim the throw. Turned by 90 degrees at scale 1,
        // the piece at (-28, 4) starts at (x - 4, y - 28).
        const double a = std::atan2(oy, ox) + turn;
        const double d = std::hypot(ox, oy);
        auto piece = cParticlePool::getFreeParticle(pieces[i], updateFallingPiece);
        piece->setX(x + d * std::cos(a));
        piece->setY(y + d * std::sin(a));
        piece->setRotation(rotation);
        piece->setScale(scale);
        // Each component has its own speed, so the path may lean off the line from the centre, but
        // both speeds are positive and the piece still flies outwards.
        piece->velocity = {std::cos(a) * u(125, 275), std::sin(a) * u(125, 275)};
        piece->rotSpeed = spin();
        piece->time = u(0.5, 2);
        scene.addChild(piece);
    }
    spawnParticleExplosion(scene, x, y, count);
    auto& juggler = platform::Juggler::instance();
    for (int i = 0; i < GOO_STREAKS; ++i) {
        auto goo = cParticlePool::getFreeParticle("green_goo");
        goo->setX(x);
        goo->setY(y);
        goo->setRotation(rotation + u(-30, 30));
        goo->setScaleX(0.1);
        goo->setAlpha(0.3);
        // Three of the six streaks add their light to what lies below; the others are blended
        // normally.
        if (i % 2 == 0) {
            goo->setBlendMode(platform::BlendMode::Add);
        }
        scene.addChild(goo);
        juggler.tween(goo, 0.25, {{"scaleX", 4 * scale}, {"scaleY", 7 * scale}}, "easeOutSine");
        // The fade starts at 0.175 s, before the growth ends at 0.25, and retires the streak at
        // 0.675 s.
        hideAfter(juggler.tween(goo, 0.5, {{"alpha", 0}}, "linear", 0.175), goo.get());
    }
}

void cCardEffects::spawnWebRemoval(platform::DisplayObjectContainer& scene, double x, double y) {
    auto& juggler = platform::Juggler::instance();
    for (int i = 0; i < WEB_SLASHES; ++i) {
        // The second slash runs 0.1 s behind the first: they fade out by 0.33 and 0.43 s. The
        // sounds are spread wider, at 0.1 and 0.25 s.
        const double t = 0.1 * i;
        auto slash = cParticlePool::getFreeParticle("large_dust");
        slash->setX(x);
        slash->setY(y);
        slash->setRotation(i == 0 ? -25 : 25);
        slash->setScaleX(0.1);
        slash->setBlendMode(platform::BlendMode::Add);
        slash->setAlpha(0.8);
        scene.addChild(slash);
        juggler.tween(slash, 0.125, {{"scaleX", 1}, {"scaleY", 5}}, "easeOutSine", t);
        hideAfter(juggler.tween(slash, 0.25, {{"alpha", 0}}, "linear", 0.08 + t), slash.get());
        playDelayed("slice", 1.5 * t + 0.1);
    }
    static constexpr std::array<std::string_view, WEB_CHUNKS> chunks = {"chunk1", "chunk1", "chunk2", "chunk2",
                                                                        "chunk3", "chunk3", "chunk4", "chunk4"};
    for (const std::string_view picture : chunks) {
        auto chunk = cParticlePool::getFreeParticle(picture, updateFallingPiece);
        // The random offset serves twice, as the chunk's starting place and as the direction of
        // its throw, so chunks part from the middle and do not cross it.
        const double dx = u(-50, 50);
        const double dy = u(-50, 50);
        const double a = std::atan2(dy, dx);
        chunk->setX(x + dx);
        chunk->setY(y + dy);
        // Each way of the throw draws its own speed.
        chunk->velocity = {std::cos(a) * u(100, 220), std::sin(a) * u(100, 220)};
        chunk->rotSpeed = spin();
        chunk->time = u(0.5, 1.4);
        scene.addChild(chunk);
    }
}
