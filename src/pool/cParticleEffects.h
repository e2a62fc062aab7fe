#pragma once
// The four standard effects of every scene, made of pool particles: sparkles rising along a score, sparks
// thrown from a shaken card, the glow behind a newly revealed map room and the dust around the chest
// button. The scene base calls the spawns and keeps the two effect counters (0 at every scene start).
// Every effect particle is additive-blended and starts invisible (alpha 0).
#include "src/pool/cParticle.h"

#include "platform/display/DisplayObjectContainer.h"

class cParticleEffects {
public:
    // count "pixel" sparkles along a label: x its left edge, y its vertical middle, width its text width.
    static void spawnScoreParticles(platform::DisplayObjectContainer& scene, double x, double y, double width,
                                    int count);
    static bool updateScoreParticle(double dt, cParticle& p);

    // count "pixel" sparks from the side of a card the direction (radians) points to.
    static void spawnCardShakeParticles(platform::DisplayObjectContainer& scene, const platform::DisplayObject& card,
                                        int count, double direction, double delay = 0);
    static bool updateShakeParticle(double dt, cParticle& p);

    // The glow of a room button, called every frame: ten highlights and twenty dust motes a second, laid
    // just under the button in its parent.
    static void spawnMapButtonParticles(double& glowCounter, double dt, platform::DisplayObject& button);
    static constexpr int MAP_GLOW_PER_SECOND = 10;
    static constexpr int MAP_DUST_PER_GLOW = 2;
    static constexpr double MAP_GLOW_LONGEST = 2.0; // seconds a highlight lives at most
    static constexpr double MAP_DUST_LONGEST = 2.5; // and a dust mote
    // The most glow particles alive at once: those spawned within the longest life, one more spawn for the
    // frame at its edge.
    static constexpr int MAP_GLOW_MOST_ALIVE =
        static_cast<int>(MAP_GLOW_PER_SECOND * MAP_GLOW_LONGEST) + 1 +
        MAP_DUST_PER_GLOW * (static_cast<int>(MAP_GLOW_PER_SECOND * MAP_DUST_LONGEST) + 1);
    // Room in the button's parent for every glow particle, made before the glow starts, so that its
    // particles come and go every frame without the parent's list of children growing now and then.
    static void makeRoomForMapButtonParticles(platform::DisplayObjectContainer& parent);
    static bool updateHighlight(double dt, cParticle& p);

    // The chest button's dust, called every frame while it shows: twenty motes a second rising from the
    // chest's lid.
    static void spawnChestParticles(platform::DisplayObjectContainer& scene, double& chestCounter, double dt,
                                    const platform::DisplayObject& chestButton);
    static bool updateChestParticle(double dt, cParticle& p);
};
