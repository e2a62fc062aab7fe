// The effects as a player sees them: drawn with the art set's pictures by the software renderer.
#include "src/pool/cParticleEffects.h"
#include "src/pool/cParticlePool.h"

#include "framework/display/zelImage.h"
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Juggler.h"
#include "tests/support/SoftwarePicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform;

// Three effects play for 40 frames of 1/30 s, then the finished picture is measured box by box for
// light added to the background.
TEST(EffectsRender, MotesGlowOverTheSceneWhereTheEffectsAre) {
    constexpr std::uint32_t kBackground = 0x2a1a10;
    SoftwarePicture picture(kBackground);
    ASSERT_TRUE(picture.ready);
    // The atlas pages are loaded to the end before the first hand-out, because a particle taken
    // earlier would carry the placeholder square into the picture.
    cAtlas::hasContext = [] { return true; };
    cAtlas::initLoader(1024);
    while (!cAtlas::initNext()) {
    }

    cParticlePool::clearForTests();
    cParticlePool::init(1000);
    auto scene = std::make_shared<Sprite>();
    picture.stage().addChild(scene);
    auto chest = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder("coin"));
    chest->setX(800);
    chest->setY(420);
    scene->addChild(chest);
    // The map glow is added to the room's own parent, so the room needs one.
    auto map = std::make_shared<Sprite>();
    scene->addChild(map);
    auto room = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder("btnStandard"));
    room->setX(420);
    room->setY(300);
    map->addChild(room);

    double chestCounter = 0;
    double glowCounter = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Starting here leaves the sparkles 30 updates, frames 10 to 39, which is 1 s for their
        // delays to pass before the shot.
        if (frame == 10) {
            cParticleEffects::spawnScoreParticles(*scene, 80, 120, 320, 35);
        }
        // The burst above gets its first update in this same frame, while the chest and map
        // particles spawned below wait for the next.
        cParticlePool::update(1.0 / 30);
        cParticleEffects::spawnChestParticles(*scene, chestCounter, 1.0 / 30, *chest);
        cParticleEffects::spawnMapButtonParticles(glowCounter, 1.0 / 30, *room);
        Juggler::instance().advanceTime(1.0 / 30);
    }
    const Bitmap shot = picture.shot("pool_effects.png");

    EXPECT_GT(brightestGain(shot, 60, 40, 420, 140, kBackground), 40) << "score sparkles";
    EXPECT_GT(brightestGain(shot, 820, 330, 960, 480, kBackground), 40) << "chest dust";
    EXPECT_GT(brightestGain(shot, 380, 200, 560, 420, kBackground), 40) << "room glow";
    EXPECT_EQ(brightestGain(shot, 0, 520, 300, 600, kBackground), 0) << "nothing where no effect is";

    // The juggler and the pool are shared by the whole program, so leftover tweens and particles
    // would reach the next test.
    Juggler::instance().purge();
    cParticlePool::clearForTests();
}

} // namespace
