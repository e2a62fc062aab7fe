/*
 * Exercises the shared particle pool and the effects that draw from it: reuse, growth, the
 * frame-by-frame walk of update functions, and spawn rates. A particle goes from getFreeParticle
 * into a parent's children, is stepped by update while its function answers true, and comes back
 * through a false answer, killParticle or reset. The pool is static, so the fixture clears it
 * around each test and the test then sizes it with init. Pools of one to four particles are used
 * where a test must know which particle it gets back.
 */
#include "src/pool/cParticleEffects.h"
#include "src/pool/cParticlePool.h"

#include "framework/display/zelImage.h"
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/DebugLog.h"
#include "platform/tween/Juggler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Holds what a test shares with the pool: the random walk, the captured pool messages and a scene
// to parent particles to.
class ParticlePool : public ::testing::Test {
protected:
    void SetUp() override {
        cParticlePool::clearForTests();
        cParticlePool::random = [this] { return next(); };
        // Only the pool's own lines: without loaded atlases every picture is the missing-picture square.
        platform::setDebugLogObserver([this](std::string_view line) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (line.rfind("Out of", 0) == 0) {
                log.emplace_back(line);
            }
        });
        scene = std::make_shared<platform::Sprite>();
    }
    void TearDown() override {
        // The observer captures this fixture, so it must be gone before the fixture is destroyed.
        platform::setDebugLogObserver(nullptr);
        platform::Juggler::instance().purge();
        cParticlePool::clearForTests();
    }
    // A fixed walk through [0, 1) so that every run draws the same effects.
    double next() {
        // Subtracting the whole part keeps the value below 1: from 0.1 it goes 0.477, 0.854, then
        // 1.231 becomes 0.231.
        seq_ = (seq_ + 0.377) - static_cast<int>(seq_ + 0.377);
        return seq_;
    }
    // The returned function records its id and gives a fixed answer. It holds the vector by
    // reference, so the pool must not run it after the test's vector is gone.
    static cParticle::UpdateFunc counting(std::vector<int>& calls, int id, bool answer) {
        return [&calls, id, answer](double, cParticle&) {
            calls.push_back(id);
            return answer;
        };
    }

    std::vector<std::string> log;
    std::shared_ptr<platform::Sprite> scene;

private:
    double seq_ = 0.1;
};

TEST_F(ParticlePool, GrowsByTwentyFiveWhenEveryParticleIsInUse) {
    cParticlePool::init(1000);
    std::vector<std::shared_ptr<cParticle>> inUse;
    for (int i = 0; i < 1000; ++i) {
        inUse.push_back(cParticlePool::getFreeParticle("pixel"));
    }
    EXPECT_EQ(cParticlePool::size(), 1000u);
    EXPECT_TRUE(log.empty());
    const std::shared_ptr<cParticle> extra = cParticlePool::getFreeParticle("pixel");
    EXPECT_EQ(cParticlePool::size(), 1025u);
    EXPECT_EQ(log, (std::vector<std::string>{"Out of particles, making more"}));
    // Growth has to supply a new particle; taking one that is still in use would break the effect
    // that owns it.
    for (const auto& p : inUse) {
        EXPECT_NE(p, extra);
    }
}

// With a, b and c on places 1 to 3 and place 1 freed, the search begins at 3, finds it in use and
// takes 4. The next search begins at 4, wraps and takes 1, so nothing needs to grow.
TEST_F(ParticlePool, SearchStartsAtTheLastOneHandedOutAndWraps) {
    cParticlePool::init(4);
    auto a = cParticlePool::getFreeParticle("pixel");
    auto b = cParticlePool::getFreeParticle("pixel");
    auto c = cParticlePool::getFreeParticle("pixel");
    cParticlePool::killParticle(a.get());
    auto d = cParticlePool::getFreeParticle("pixel"); // the fourth, not the freed first
    EXPECT_NE(d, a);
    auto e = cParticlePool::getFreeParticle("pixel"); // wraps round to the first
    EXPECT_EQ(e, a);
    EXPECT_EQ(cParticlePool::size(), 4u);
}

TEST_F(ParticlePool, HandedOutParticleIsPrepared) {
    // A pool of one forces the second hand-out to return the same particle, which makes leftovers
    // from the first use visible.
    cParticlePool::init(1);
    auto p = cParticlePool::getFreeParticle("pixel");
    scene->addChild(p);
    p->setAlpha(0.2);
    p->setScaleX(3);
    p->setRotation(45);
    p->setX(10);
    p->setBlendMode(platform::BlendMode::Add);
    p->delay = 2;
    p->time = 3;
    p->maxTime = 4;
    p->velocity = {5, 6};
    p->rotSpeed = 120;
    p->rad = 1.25;
    cParticlePool::killParticle(p.get());
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(p->parent(), nullptr);

    auto q = cParticlePool::getFreeParticle("dust");
    ASSERT_EQ(q, p);
    EXPECT_TRUE(q->visible());
    EXPECT_EQ(q->alpha(), 1);
    EXPECT_EQ(q->scaleX(), 1);
    EXPECT_EQ(q->rotation(), 0);
    EXPECT_EQ(q->x(), 0);
    EXPECT_EQ(q->delay, 0);
    EXPECT_EQ(q->time, 0);
    EXPECT_EQ(q->velocity.x, 0);
    EXPECT_EQ(q->blendMode(), platform::BlendMode::Normal);
    EXPECT_FALSE(q->touchable());
    // What the hand-out does not touch carries over from the previous use.
    EXPECT_EQ(q->maxTime, 4);
    EXPECT_EQ(q->rotSpeed, 120);
    EXPECT_EQ(q->rad, 1.25);
    // Its image is centred on it.
    ASSERT_EQ(q->numChildren(), 1);
    const auto image = q->getChildAt(0);
    // Half the size to the left and up puts the picture's middle on the particle's origin, so
    // rotation and scale work about the middle.
    EXPECT_EQ(image->x(), -image->width() / 2);
    EXPECT_EQ(image->y(), -image->height() / 2);
}

TEST_F(ParticlePool, EveryEffectPictureIsInTheArtSet) {
    cParticlePool::init(1);
    // Handed out before the atlas pages are loaded, a particle shows the missing-picture square; once they
    // are, the same name finds its picture.
    auto early = cParticlePool::getFreeParticle("pixel");
    const auto earlyImage = std::dynamic_pointer_cast<zelImage>(early->getChildAt(0));
    ASSERT_NE(earlyImage, nullptr);
    EXPECT_EQ(earlyImage->zeltexture()->textureData, zelTexture::placeholder()->textureData);
    // The loop's first pass gets this same particle back under the same name, so the hand-out must
    // look the picture up again instead of keeping the placeholder.
    cParticlePool::killParticle(early.get());

    cAtlas::hasContext = [] { return true; };
    cAtlas::initLoader(1024);
    while (!cAtlas::initNext()) {
    }
    for (const char* name : {"pixel", "dust", "button_highlight"}) {
        const auto picture = zelTexture::fromLinkage(name);
        ASSERT_TRUE(picture) << name;
        auto p = cParticlePool::getFreeParticle(name);
        const auto image = std::dynamic_pointer_cast<zelImage>(p->getChildAt(0));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->zeltexture()->textureData, picture->textureData) << name;
        EXPECT_EQ(image->x(), -picture->width() / 2.0) << name;
        cParticlePool::killParticle(p.get());
    }
}

TEST_F(ParticlePool, FalseAnswerRemovesTheParticleInTheSameFrameAndTheNextStillRuns) {
    cParticlePool::init(10);
    std::vector<int> calls;
    auto a = cParticlePool::getFreeParticle("pixel", counting(calls, 1, true));
    auto b = cParticlePool::getFreeParticle("pixel", counting(calls, 2, false));
    auto c = cParticlePool::getFreeParticle("pixel", counting(calls, 3, true));
    auto plain = cParticlePool::getFreeParticle("pixel");
    // Only b gets a parent, so that the null parent checked after the update proves it was taken
    // off the display list.
    scene->addChild(b);
    EXPECT_EQ(cParticlePool::updating(), 3u);
    cParticlePool::update(1.0 / 60);
    // Removing b in the middle of the walk must not make the walk skip c. The plain particle has
    // no function and is not among the 3 counted above.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(b->visible());
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(cParticlePool::updating(), 2u);
    EXPECT_TRUE(plain->visible()); // no update function: its owner ends it
    calls.clear();
    cParticlePool::update(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(ParticlePool, ParticlesHandedOutDuringTheWalkStartNextFrame) {
    cParticlePool::init(10);
    std::vector<int> calls;
    cParticlePool::getFreeParticle("pixel", [&](double, cParticle&) {
        calls.push_back(1);
        // Only the first call hands out another particle. It must wait for the second frame, which
        // gives 1 and then, after the next 1, the new 2; otherwise a function that keeps spawning
        // could prolong its own walk.
        if (calls.size() == 1) {
            cParticlePool::getFreeParticle("pixel", counting(calls, 2, true));
        }
        return true;
    });
    cParticlePool::update(0.1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    cParticlePool::update(0.1);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
}

TEST_F(ParticlePool, ResetFromInsideAnUpdateEndsTheWalk) {
    cParticlePool::init(10);
    std::vector<int> calls;
    cParticlePool::getFreeParticle("pixel", counting(calls, 1, true));
    cParticlePool::getFreeParticle("pixel", [&](double, cParticle&) {
        calls.push_back(2);
        // The reset drops all three entries while the second is still running. The third must not
        // be called, the true answer below must not put the second back, and the particle handed
        // out next waits for the following frame.
        cParticlePool::reset(); // a scene starts from inside an effect
        cParticlePool::getFreeParticle("pixel", counting(calls, 4, true));
        return true;
    });
    cParticlePool::getFreeParticle("pixel", counting(calls, 3, true));
    cParticlePool::update(0.1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(cParticlePool::updating(), 1u); // only what the new scene handed out
    calls.clear();
    cParticlePool::update(0.1);
    EXPECT_EQ(calls, (std::vector<int>{4}));
}

TEST_F(ParticlePool, KilledParticleReusedElsewhereIsNotTouchedByItsOldUpdate) {
    cParticlePool::init(1);
    std::vector<int> calls;
    // The function answers false on purpose: if the old entry still ran after the reuse, it would
    // both record a call and hide the particle from its new owner.
    auto p = cParticlePool::getFreeParticle("pixel", counting(calls, 1, false));
    cParticlePool::killParticle(p.get()); // its owner ends it before its update does
    auto reused = cParticlePool::getFreeParticle("dust");
    ASSERT_EQ(reused, p);
    scene->addChild(reused);
    cParticlePool::update(0.1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(reused->visible());
    EXPECT_EQ(reused->parent(), scene.get());

    // Handed out again with a function while its old entry is listed: updated once a frame, not twice.
    cParticlePool::killParticle(reused.get());
    auto again = cParticlePool::getFreeParticle("pixel", counting(calls, 2, true));
    cParticlePool::killParticle(again.get());
    again = cParticlePool::getFreeParticle("pixel", counting(calls, 3, true));
    // The one particle has been through functions 2 and 3 since the last update; only the latest
    // may run, and only once.
    cParticlePool::update(0.1);
    EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST_F(ParticlePool, KillIgnoresParticlesOfNoPool) {
    cParticlePool::init(1);
    // This particle never came from the pool, so killing it must leave its visibility alone; a
    // null pointer is accepted too.
    cParticle stranger;
    stranger.setVisible(true);
    cParticlePool::killParticle(&stranger);
    cParticlePool::killParticle(nullptr);
    EXPECT_TRUE(stranger.visible());
}

TEST_F(ParticlePool, ResetHidesEverythingAndStopsTheUpdates) {
    cParticlePool::init(50);
    cParticleEffects::spawnScoreParticles(*scene, 100, 50, 200, 35);
    EXPECT_EQ(scene->numChildren(), 35);
    cParticlePool::reset();
    EXPECT_EQ(scene->numChildren(), 0);
    EXPECT_EQ(cParticlePool::updating(), 0u);
    auto p = cParticlePool::getFreeParticle("pixel");
    EXPECT_TRUE(p->visible());
}

TEST_F(ParticlePool, DelayedSparkleStaysInvisibleAndStillThenFadesIn) {
    cParticlePool::init(1);
    auto p = cParticlePool::getFreeParticle("pixel", cParticleEffects::updateScoreParticle);
    p->setAlpha(0);
    p->delay = 0.5;
    // Both are set because the hand-out zeroes time and leaves maxTime from an earlier use.
    p->time = p->maxTime = 1.5;
    p->velocity = {0, -30};
    p->setX(200);
    p->setY(100);
    for (int frame = 0; frame < 29; ++frame) { // 29 frames of 1/60 s: still inside the delay
        cParticlePool::update(1.0 / 60);
    }
    EXPECT_EQ(p->alpha(), 0);
    EXPECT_EQ(p->x(), 200);
    EXPECT_EQ(p->y(), 100);
    // The 29 frames reach 0.483 s, short of the 0.5 s delay; three more reach 0.533 s, so the
    // particle has begun to fade in and move up.
    for (int frame = 0; frame < 3; ++frame) {
        cParticlePool::update(1.0 / 60);
    }
    EXPECT_GT(p->alpha(), 0);
    EXPECT_LT(p->y(), 100);
}

TEST_F(ParticlePool, EffectRatesAtThirtyFramesASecond) {
    cParticlePool::init(1000);
    auto chest = std::make_shared<platform::Sprite>();
    scene->addChild(chest);
    double chestCounter = 0;
    // The counter lives outside the loop because a frame of 0.033 s is shorter than the 0.05 s
    // between motes at about 20 a second, so the remainder must carry over. The pool is not
    // updated here, so nothing expires and the child count equals what was spawned, plus the
    // chest.
    for (int frame = 0; frame < 30; ++frame) {
        cParticleEffects::spawnChestParticles(*scene, chestCounter, 1.0 / 30, *chest);
    }
    const int dust = scene->numChildren() - 1;
    EXPECT_GE(dust, 19);
    EXPECT_LE(dust, 20);

    auto map = std::make_shared<platform::Sprite>();
    auto button = std::make_shared<platform::Sprite>();
    map->addChild(button);
    double glowCounter = 0;
    for (int frame = 0; frame < 30; ++frame) {
        cParticleEffects::spawnMapButtonParticles(glowCounter, 1.0 / 30, *button);
    }
    const int motes = map->numChildren() - 1;
    EXPECT_GE(motes, 27); // about 10 highlights and 20 dust motes
    EXPECT_LE(motes, 30);
    // The button stays above its glow.
    EXPECT_EQ(map->getChildIndex(button.get()), map->numChildren() - 1);
}

// The map's glow adds and removes particles under its button every frame: with the room made for it before
// it starts, the parent's list of children never grows while it plays (a frame of the map allocated
// nothing), even when every particle lives its longest, at any frame rate.
TEST_F(ParticlePool, MapGlowStaysInTheRoomMadeForIt) {
    cParticlePool::random = [] { return 0.999; };
    // At 0.25 s a single call has to catch up on several spawns, about 2 or 3 highlights and 5
    // motes.
    for (const double dt : {1.0 / 60, 1.0 / 30, 0.25}) {
        SCOPED_TRACE(dt);
        cParticlePool::clearForTests();
        cParticlePool::init(1000);
        // A floor's worth of rooms and hallways, as many as fill the list's storage to the brim.
        auto map = std::make_shared<platform::Sprite>();
        // With the button this makes 256 children, a full block where storage grows by doubling,
        // so one more child without reserved room would move the list.
        for (int i = 0; i < 255; ++i) {
            map->addChild(std::make_shared<platform::Sprite>());
        }
        auto button = std::make_shared<platform::Sprite>();
        map->addChild(button);
        const int floorChildren = map->numChildren();
        cParticleEffects::makeRoomForMapButtonParticles(*map);
        // Taken after the room is made, since making it may itself move the storage; from here on
        // a changed address means a reallocation.
        const auto* storage = map->children().data();
        double glowCounter = 0;
        int most = 0;
        for (double t = 0; t < 30; t += dt) {
            // Expired particles leave before new ones join, and the count is taken right after the
            // spawn, when it is at its highest.
            cParticlePool::update(dt);
            cParticleEffects::spawnMapButtonParticles(glowCounter, dt, *button);
            most = std::max(most, map->numChildren() - floorChildren);
        }
        EXPECT_LE(most, cParticleEffects::MAP_GLOW_MOST_ALIVE);
        EXPECT_GE(most, cParticleEffects::MAP_GLOW_MOST_ALIVE * 3 / 4); // the bound is not loose
        EXPECT_EQ(map->children().data(), storage);
    }
}

TEST_F(ParticlePool, ReusedDustKeepsItsSpinFromTheMapGlow) {
    cParticlePool::init(3);
    auto map = std::make_shared<platform::Sprite>();
    auto button = std::make_shared<platform::Sprite>();
    map->addChild(button);
    double glowCounter = 0;
    // The glow uses up the whole pool of three, so whichever particle the chest gets later has
    // been in the glow before.
    cParticleEffects::spawnMapButtonParticles(glowCounter, 0.11, *button); // one glow and two dust motes
    ASSERT_EQ(map->numChildren(), 4);
    cParticlePool::reset();

    auto chest = std::make_shared<platform::Sprite>();
    double chestCounter = 0;
    cParticleEffects::spawnChestParticles(*scene, chestCounter, 0.06, *chest);
    ASSERT_EQ(scene->numChildren(), 1);
    auto dust = std::dynamic_pointer_cast<cParticle>(scene->getChildAt(0));
    ASSERT_NE(dust, nullptr);
    EXPECT_GT(dust->rotSpeed, 0);
    // With its tweens removed, only the pool's update can turn the dust, by the rotSpeed left over
    // from the glow.
    platform::Juggler::instance().removeTweens(static_cast<platform::DisplayObject*>(dust.get()));
    const double before = dust->rotation();
    cParticlePool::update(0.1);
    EXPECT_NE(dust->rotation(), before);
}

TEST_F(ParticlePool, ShakeSparksFallUnderGravity) {
    cParticlePool::init(10);
    auto card = std::make_shared<platform::Sprite>();
    cParticleEffects::spawnCardShakeParticles(*scene, *card, 1, 0, 0.1);
    auto spark = std::dynamic_pointer_cast<cParticle>(scene->getChildAt(0));
    ASSERT_NE(spark, nullptr);
    cParticlePool::update(0.05); // still in its delay
    EXPECT_EQ(spark->alpha(), 0);
    // The starting speed is drawn at random, so the test compares the gain over the next step;
    // positive y points down.
    const double vy = spark->velocity.y;
    cParticlePool::update(0.1);
    EXPECT_EQ(spark->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(spark->velocity.y, vy + 40);
}

} // namespace
