#pragma once
// One reusable sprite of a visual effect (sparkles, sparks, glows, dust). It comes from cParticlePool and
// carries its motion; an update function, when it has one, is called by the pool every frame until it
// answers false. A particle is in use exactly while it is visible.
#include "framework/display/zelSprite.h"
#include "platform/display/Point.h"

#include <functional>

class cParticle : public zelSprite {
public:
    // (dt in seconds, the particle): false ends the particle.
    using UpdateFunc = std::function<bool(double dt, cParticle& particle)>;

    cParticle();

    double time = 0;          // remaining life in seconds
    double maxTime;           // the life it started with, for fades (not a number until set)
    platform::Point velocity; // pixels per second
    double rotSpeed = 0;      // degrees per second; 0: no spin
    UpdateFunc updateFunc;
    double alphaVel = 0;
    double totalTime = 0;
    double delay = 0; // seconds before it starts to move and show
    double rad;       // phase of the sideways sway
    double amplitude; // size of the sideways sway, pixels per frame

private:
    friend class cParticlePool;
    int poolIndex = -1;        // its place in the pool
    bool inUpdateList = false; // the pool's update list holds it
};
