#pragma once
// The effects a card game offers every game: the refusal shake of a card (or any sprite) with its sparks,
// the undo button's wiggle when the wallet is short, the burst of sparks, and the burst with which a
// cobweb layer leaves a card. Particles come from the particle pool and go into the scene given, whose
// coordinates are those of the cards.
#include "src/pool/cParticle.h"

#include "platform/display/DisplayObjectContainer.h"

#include <memory>

class zelSprite;

class cCardEffects {
public:
    cCardEffects() = delete;

    // The refusal: "shake" plays after the delay, and the sprite turns 10 degrees either way and back to
    // where it was (0.55 s in all), unless it is already tweening (a card still in flight keeps its
    // rotation). With sparks, 50 fly from each side of it after the delay.
    static void shakeSprite(platform::DisplayObjectContainer& scene, const std::shared_ptr<zelSprite>& sprite,
                            bool bSpawnParticles = false, double delay = 0);
    // The undo button's layer wiggles when the player cannot pay: to -10 degrees, to 10 and back to 0.
    static void wiggle(const std::shared_ptr<zelSprite>& layer);

    // count sparks ("pixel", additive) thrown every way from (x, y), falling as they go.
    static void spawnParticleExplosion(platform::DisplayObjectContainer& scene, double x, double y, int count);
    // A creature of the action round dies at (x, y), turned `rotation` degrees and drawn at `scale`: its 14
    // pieces fly apart from where they lay on it, falling and spinning, `count` sparks burst, and six streaks
    // of goo splash out along its heading.
    static void spawnSpiderParticleExplosion(platform::DisplayObjectContainer& scene, double rotation, double scale,
                                             double x, double y, int count);
    // A cobweb layer leaves the card at (x, y): two crossing slashes, each with the sound "slice", and
    // eight falling chunks of web.
    static void spawnWebRemoval(platform::DisplayObjectContainer& scene, double x, double y);

    // The update rules of the bursts' particles.
    // A piece that falls, spins and fades out over its last 0.3 s.
    static bool updateFallingPiece(double dt, cParticle& p);
    // A spark that falls.
    static bool updateSpark(double dt, cParticle& p);

    // Particles of one shake, one spark burst of n, one web removal.
    static constexpr int SHAKE_SPARKS = 50;
    static constexpr int WEB_SLASHES = 2;
    static constexpr int WEB_CHUNKS = 8;
    static constexpr int CREATURE_PIECES = 14;
    static constexpr int GOO_STREAKS = 6;
};
