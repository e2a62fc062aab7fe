// The card-game effects as a player sees them, drawn by the software renderer with the game's pictures.
#include "src/scenes/games/effects/cCardEffects.h"
#include "src/scenes/games/effects/cScoreDisplay.h"

#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Juggler.h"
#include "src/deck/cCard.h"
#include "src/pool/cParticlePool.h"
#include "src/pool/cTextPool.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/SoftwarePicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace platform;

TEST(EffectsPicture, ShakeSparksBurstsWebRemovalAndFlyingPoints) {
    constexpr std::uint32_t kBackground = 0x2a1a10;
    SoftwarePicture picture(kBackground);
    ASSERT_TRUE(picture.ready);
    loadGameArt();
    Juggler::instance().purge();
    cParticlePool::clearForTests();
    cParticlePool::init(1000);
    std::mt19937 draws(7); // the same picture on every run
    cParticlePool::random = [&draws] { return std::uniform_real_distribution<double>(0, 1)(draws); };

    auto scene = std::make_shared<Sprite>();
    picture.stage().addChild(scene);
    auto gameLayer = std::make_shared<Sprite>();
    scene->addChild(gameLayer);

    // A refused card at the left, shaking with its sparks.
    auto refused = std::make_shared<cCard>(7, cCard::SPADES);
    refused->showFace();
    refused->setX(200);
    refused->setY(250);
    gameLayer->addChild(refused);
    // A webbed card in the middle losing a layer.
    auto webbed = std::make_shared<cCard>(12, cCard::HEARTS);
    webbed->showFace();
    webbed->setCoverage(1);
    webbed->setX(512);
    webbed->setY(250);
    gameLayer->addChild(webbed);
    // The score at the foot of the screen and the points of a match flying to it from the right.
    auto scoreText = std::make_shared<zelQuadBatch>(200, 40, cFontManager::fntStandard.get());
    scoreText->setDefaults("left", "center", 32);
    scoreText->setX(60);
    scoreText->setY(520);
    scene->addChild(scoreText);
    cTextPool pool;
    pool.init(10, 120, 35, cFontManager::fntStandard.get(), 32);
    cScoreDisplay display(scoreText, *gameLayer, *scene, pool, cFontManager::fntNumbers.get());
    display.show(4200);

    cCardEffects::shakeSprite(*scene, refused, true);
    webbed->updateCoverage(-1);
    cCardEffects::spawnWebRemoval(*scene, webbed->x(), webbed->y());
    cCardEffects::spawnParticleExplosion(*scene, 820, 250, 60);
    display.floatPoints(1050, 820, 400, 5250);
    for (int frame = 0; frame < 12; ++frame) { // 0.2 s
        cParticlePool::update(1.0 / 60);
        Juggler::instance().advanceTime(1.0 / 60);
    }
    const Bitmap shot = picture.shot("card_effects.png");

    EXPECT_GT(brightestGain(shot, 100, 150, 140, 350, kBackground), 40) << "sparks left of the refused card";
    EXPECT_GT(brightestGain(shot, 255, 150, 300, 350, kBackground), 40) << "sparks right of the refused card";
    // The slashes glow softly (additive, fading from 0.08 s): their tips stand out above the card.
    EXPECT_GT(brightestGain(shot, 450, 120, 580, 185, kBackground), 12) << "the slashes over the web";
    EXPECT_EQ(webbed->getCoverageCount(), 0);
    EXPECT_GT(brightestGain(shot, 740, 170, 900, 330, kBackground), 40) << "the spark burst";
    EXPECT_GT(brightestGain(shot, 700, 300, 940, 420, kBackground), 40) << "the points on their way";
    EXPECT_EQ(brightestGain(shot, 400, 440, 1000, 500, kBackground), 0) << "nothing where no effect is";
    EXPECT_LT(std::fabs(refused->rotation() - 0), 13); // turning, not spun round

    Juggler::instance().purge();
    cParticlePool::clearForTests();
}

} // namespace
