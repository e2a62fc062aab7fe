// The shake, the undo button's wiggle, the spark burst and the web removal, by their tween values.
#include "src/scenes/games/effects/cCardEffects.h"

#include "framework/display/zelSprite.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/pool/cParticlePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Juggler;

struct CardEffects : ::testing::Test {
    std::unique_ptr<cSoundManager> sounds;
    std::shared_ptr<platform::Sprite> scene = std::make_shared<platform::Sprite>();

    void SetUp() override {
        Juggler::instance().purge();
        cParticlePool::clearForTests();
        cParticlePool::init(200);
        cParticlePool::random = [this] { return next(); };
        sounds = std::make_unique<cSoundManager>(); // nothing registered: only the delayed queue shows
    }
    void TearDown() override {
        sounds.reset();
        Juggler::instance().purge();
        cParticlePool::clearForTests();
        cParticlePool::random = [] { return 0.5; };
    }
    double next() {
        seq_ = (seq_ + 0.377) - std::floor(seq_ + 0.377);
        return seq_;
    }
    // Advances the tweens in steps of a millisecond.
    static void run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 1000)); ++i) {
            Juggler::instance().advanceTime(0.001);
        }
    }
    // The particles of the pool that are in the scene, in the order they were added.
    std::vector<cParticle*> particles() const {
        std::vector<cParticle*> out;
        for (const auto& child : scene->children()) {
            if (auto* p = dynamic_cast<cParticle*>(child.get()); p && p->visible()) {
                out.push_back(p);
            }
        }
        return out;
    }

private:
    double seq_ = 0.1;
};

// How far an angle lies from another, the near way round.
double apart(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

TEST_F(CardEffects, AShakeTurnsTenDegreesEachWayAndEndsExactlyWhereItBegan) {
    for (double r : {0.0, 30.0, -45.0, 175.0, -178.0, 180.0}) {
        SCOPED_TRACE(r);
        auto card = std::make_shared<zelSprite>();
        card->setRotation(r);
        cCardEffects::shakeSprite(*scene, card);
        struct Mark {
            double at, offset;
        };
        double t = 0;
        double widest = 0;
        for (const Mark m : {Mark{0.05, -10}, Mark{0.15, 10}, Mark{0.25, -10}, Mark{0.35, 10}}) {
            for (; t < m.at - 1e-9; t += 0.001) {
                run(0.001);
                widest = std::max(widest, apart(card->rotation(), r));
            }
            EXPECT_NEAR(apart(card->rotation(), r + m.offset), 0, 1e-6) << m.at;
        }
        run(0.2);
        zelSprite untouched;
        untouched.setRotation(r);
        EXPECT_EQ(card->rotation(), untouched.rotation()); // set back exactly
        EXPECT_FALSE(Juggler::instance().containsTweens(card.get()));
        // The back easing overshoots a little, but a card near 180 degrees never spins round.
        EXPECT_LT(widest, 13);
    }
}

TEST_F(CardEffects, ACardAlreadyTweeningKeepsItsRotationButStillSoundsAndSparks) {
    auto card = std::make_shared<zelSprite>();
    card->setRotation(12);
    Juggler::instance().tween(card, 0.5, {{"x", 300}}); // still in flight
    cCardEffects::shakeSprite(*scene, card, true, 0.1);
    EXPECT_EQ(sounds->delayedCount(), 1u);
    EXPECT_EQ(particles().size(), 2u * cCardEffects::SHAKE_SPARKS);
    run(0.6);
    zelSprite at12;
    at12.setRotation(12);
    EXPECT_EQ(card->rotation(), at12.rotation());

    // Two quick refusals: the second finds the card turning and leaves it to end where it began.
    auto twice = std::make_shared<zelSprite>();
    twice->setRotation(-30);
    cCardEffects::shakeSprite(*scene, twice);
    run(0.12);
    cCardEffects::shakeSprite(*scene, twice);
    run(0.6);
    zelSprite at30;
    at30.setRotation(-30);
    EXPECT_EQ(twice->rotation(), at30.rotation());
    EXPECT_EQ(sounds->delayedCount(), 3u); // every refusal sounds
}

TEST_F(CardEffects, TheUndoButtonWiggles) {
    auto layer = std::make_shared<zelSprite>();
    cCardEffects::wiggle(layer);
    run(0.05);
    EXPECT_NEAR(layer->rotation(), -10, 1e-6);
    run(0.1);
    EXPECT_NEAR(layer->rotation(), 10, 1e-6);
    run(0.2);
    EXPECT_EQ(layer->rotation(), 0);
    EXPECT_FALSE(Juggler::instance().containsTweens(layer.get()));
}

TEST_F(CardEffects, SparksFlyEveryWayAndFall) {
    cCardEffects::spawnParticleExplosion(*scene, 400, 300, 30);
    const auto sparks = particles();
    ASSERT_EQ(sparks.size(), 30u);
    for (const cParticle* p : sparks) {
        EXPECT_EQ(p->blendMode(), platform::BlendMode::Add);
        EXPECT_NEAR(p->x(), 400, 10);
        EXPECT_NEAR(p->y(), 300, 10);
        EXPECT_EQ(p->scaleX(), p->scaleY());
        EXPECT_GE(p->scaleX(), 0.75);
        EXPECT_LE(p->scaleX(), 1.5);
        EXPECT_LE(std::fabs(p->velocity.x), 300);
        EXPECT_LE(std::fabs(p->velocity.y), 300);
        EXPECT_GE(p->time, 0.5);
        EXPECT_LE(p->time, 2);
    }
    // The spark rule: it moves by its velocity and falls at 400 units per second per second.
    cParticle& p = *sparks.front();
    const double x = p.x(), y = p.y(), vx = p.velocity.x, vy = p.velocity.y, life = p.time;
    EXPECT_TRUE(cCardEffects::updateSpark(0.1, p));
    EXPECT_DOUBLE_EQ(p.x(), x + vx * 0.1);
    EXPECT_DOUBLE_EQ(p.y(), y + vy * 0.1);
    EXPECT_DOUBLE_EQ(p.velocity.y, vy + 40);
    EXPECT_DOUBLE_EQ(p.time, life - 0.1);
    EXPECT_FALSE(cCardEffects::updateSpark(life, p));
    // Every spark is done within its longest life.
    for (int frame = 0; frame < 130; ++frame) {
        cParticlePool::update(1.0 / 60);
    }
    EXPECT_TRUE(particles().empty());
}

TEST_F(CardEffects, AWebLeavesWithTwoSlashesTwoSlicesAndEightChunks) {
    cCardEffects::spawnWebRemoval(*scene, 500, 200);
    auto all = particles();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(cCardEffects::WEB_SLASHES + cCardEffects::WEB_CHUNKS));
    cParticle* first = all[0];
    cParticle* second = all[1];
    EXPECT_EQ(first->rotation(), -25);
    EXPECT_EQ(second->rotation(), 25);
    for (const cParticle* slash : {first, second}) {
        EXPECT_EQ(slash->scaleX(), 0.1);
        EXPECT_EQ(slash->alpha(), 0.8);
        EXPECT_EQ(slash->blendMode(), platform::BlendMode::Add);
        EXPECT_EQ(slash->x(), 500);
    }
    for (std::size_t i = 2; i < all.size(); ++i) {
        EXPECT_NEAR(all[i]->x(), 500, 50);
        EXPECT_NEAR(all[i]->y(), 200, 50);
        EXPECT_NE(all[i]->rotSpeed, 0);
        EXPECT_GE(all[i]->time, 0.5);
        EXPECT_LE(all[i]->time, 1.4);
    }
    // "slice" at 0.1 s and at 0.25 s.
    EXPECT_EQ(sounds->delayedCount(), 2u);
    sounds->update(0.1);
    EXPECT_EQ(sounds->delayedCount(), 1u);
    sounds->update(0.149);
    EXPECT_EQ(sounds->delayedCount(), 1u);
    sounds->update(0.002);
    EXPECT_EQ(sounds->delayedCount(), 0u);

    // The first slash opens to 1 x 5 in 0.125 s; the second 0.1 s later.
    run(0.099);
    EXPECT_EQ(second->scaleX(), 0.1);
    EXPECT_EQ(second->scaleY(), 1);
    run(0.026);
    EXPECT_NEAR(first->scaleX(), 1, 1e-9);
    EXPECT_NEAR(first->scaleY(), 5, 1e-9);
    EXPECT_GT(second->scaleX(), 0.1);
    // They fade from 0.08 s and 0.18 s over 0.25 s and are gone at the end.
    run(0.21);
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(second->visible());
    run(0.1);
    EXPECT_FALSE(second->visible());
}

TEST_F(CardEffects, AFallingPieceFadesOverItsLastThirdOfASecond) {
    auto piece = cParticlePool::getFreeParticle("chunk1", cCardEffects::updateFallingPiece);
    piece->time = 0.5;
    piece->velocity = {100, -50};
    piece->rotSpeed = 90;
    EXPECT_TRUE(cCardEffects::updateFallingPiece(0.1, *piece));
    EXPECT_DOUBLE_EQ(piece->x(), 10);
    EXPECT_DOUBLE_EQ(piece->y(), -5);
    EXPECT_DOUBLE_EQ(piece->rotation(), 9);
    EXPECT_DOUBLE_EQ(piece->velocity.y, -10);
    EXPECT_EQ(piece->alpha(), 1);
    EXPECT_TRUE(cCardEffects::updateFallingPiece(0.25, *piece));
    EXPECT_NEAR(piece->alpha(), 0.15 / 0.3, 1e-9);
    EXPECT_FALSE(cCardEffects::updateFallingPiece(0.2, *piece));
    EXPECT_EQ(piece->alpha(), 0);
}

} // namespace
