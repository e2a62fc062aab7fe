/*
 * Gives each particle a random sway phase and amplitude, and a not-a-number life until set.
 */
#include "src/pool/cParticle.h"

#include "src/pool/cParticlePool.h"

#include <cmath>
#include <limits>
#include <numbers>

cParticle::cParticle()
    : maxTime(std::numeric_limits<double>::quiet_NaN()), rad(cParticlePool::random() * 2 * std::numbers::pi),
      amplitude(cParticlePool::random()) {}
