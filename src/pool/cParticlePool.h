#pragma once
// The pool of particles: made ahead of use (1000 at start-up) and handed out again and again, so effects
// cost no allocation while playing. When every particle is in use the pool grows by 25; it never shrinks.
// Each particle keeps its own texture handle and its own image, pointed at the picture it is handed out
// with.
#include "src/pool/cParticle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class cParticlePool {
public:
    // Makes count more particles: hidden, each showing a 32 x 32 placeholder picture.
    static void init(int count);
    // Every particle off its parent and hidden; no update function runs any more (every scene start).
    static void reset();
    // A hidden particle, prepared (see the source); the caller adds it to a parent and sets its motion.
    static std::shared_ptr<cParticle> getFreeParticle(std::string_view textureName,
                                                      cParticle::UpdateFunc updateFunc = {});
    // Takes a particle of the pool off its parent and hides it; its update function stops.
    static void killParticle(cParticle* particle);
    // Runs the update functions, in the order the particles were handed out.
    static void update(double dt);

    static std::size_t size();
    static std::size_t updating();
    // A random real in [0, 1) for the particles and their effects (tests replace it).
    static std::function<double()> random;
    // Drops every particle and picture (tests).
    static void clearForTests();
};
