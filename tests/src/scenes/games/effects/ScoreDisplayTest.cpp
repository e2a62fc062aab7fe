// The points of a match fly to the score, and the score rolls up to its new value when they land.
#include "src/scenes/games/effects/cScoreDisplay.h"

#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Juggler.h"
#include "src/pool/cParticlePool.h"
#include "src/pool/cTextPool.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using platform::Juggler;

struct ScoreDisplay : ::testing::Test {
    std::shared_ptr<platform::Sprite> scene = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> gameLayer = std::make_shared<platform::Sprite>();
    std::shared_ptr<zelQuadBatch> scoreText;
    cTextPool pool;

    void SetUp() override {
        loadGameArt();
        Juggler::instance().purge();
        cParticlePool::clearForTests();
        cParticlePool::init(100);
        scene->addChild(gameLayer);
        scoreText = std::make_shared<zelQuadBatch>(200, 40, cFontManager::fntStandard.get());
        scoreText->setDefaults("left", "center", 32);
        scoreText->setX(100);
        scoreText->setY(470);
        scene->addChild(scoreText);
        pool.init(10, 120, 35, cFontManager::fntStandard.get(), 32);
    }
    void TearDown() override {
        Juggler::instance().purge();
        cParticlePool::clearForTests();
    }
    std::unique_ptr<cScoreDisplay> display() {
        return std::make_unique<cScoreDisplay>(scoreText, *gameLayer, *scene, pool, cFontManager::fntNumbers.get());
    }
    static void run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) {
            Juggler::instance().advanceTime(0.01);
        }
    }
    std::shared_ptr<zelQuadBatch> flyingLabel() const {
        for (const auto& child : gameLayer->children()) {
            if (auto label = std::dynamic_pointer_cast<zelQuadBatch>(child); label && label->visible()) {
                return label;
            }
        }
        return nullptr;
    }
};

TEST_F(ScoreDisplay, PointsFlyToTheScoreWhichThenRollsUp) {
    auto d = display();
    d->show(1000);
    EXPECT_EQ(scoreText->currentText, "1,000");
    d->floatPoints(1050, 300, 200, 2050);

    auto label = flyingLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->currentText, "1,050");
    EXPECT_EQ(label->font(), cFontManager::fntNumbers.get());
    EXPECT_EQ(label->x(), 300 - 60); // centred on the card
    EXPECT_EQ(label->y(), 200 - 35);
    EXPECT_EQ(scoreText->currentText, "1,000"); // nothing moves until the points land

    run(0.4);
    EXPECT_FALSE(label->visible());
    EXPECT_NEAR(label->x(), 100 + scoreText->textWidth / 2 - 60, 1e-9); // over the middle of the score
    EXPECT_NEAR(label->y(), 470, 1e-9);
    EXPECT_EQ(cParticlePool::updating(), static_cast<std::size_t>(cScoreDisplay::SPARKLES));

    // The roll: linear over 1.5 s, the text rounded down with commas at every step.
    run(0.75);
    EXPECT_NEAR(d->counterValue(), 1525, 1e-6);
    EXPECT_EQ(scoreText->currentText, "1,525");
    run(0.5);
    EXPECT_NEAR(d->counterValue(), 1875, 1e-6);
    EXPECT_EQ(scoreText->currentText, "1,875");
    run(0.3);
    EXPECT_EQ(d->counterValue(), 2050);
    EXPECT_EQ(scoreText->currentText, "2,050");
}

TEST_F(ScoreDisplay, AnUndoShowsTheScoreAtOnceAndAStaleLandingDoesNotUndoIt) {
    auto d = display();
    d->show(0);
    d->floatPoints(200, 500, 300, 200);
    run(0.4); // landed: rolling to 200
    run(0.3);
    EXPECT_GT(d->counterValue(), 0);
    d->show(0); // the match was taken back
    EXPECT_EQ(d->counterValue(), 0);
    EXPECT_EQ(scoreText->currentText, "0");
    run(2);
    EXPECT_EQ(d->counterValue(), 0);

    // Points still in the air when the move is undone land on the restored score.
    d->floatPoints(300, 500, 300, 300);
    d->show(0);
    run(2.5);
    EXPECT_EQ(scoreText->currentText, "0");
    EXPECT_EQ(flyingLabel(), nullptr);
}

TEST_F(ScoreDisplay, PointsInFlightWhenTheGameIsLeftLandNowhere) {
    auto d = display();
    d->show(500);
    d->floatPoints(900, 400, 300, 1400);
    auto label = flyingLabel();
    ASSERT_NE(label, nullptr);
    d.reset(); // the scene is left; its pool and layers may live on a moment longer
    run(2.5);
    EXPECT_FALSE(label->visible()); // back in the pool
    EXPECT_EQ(scoreText->currentText, "500");
    EXPECT_EQ(cParticlePool::updating(), 0u); // no sparkles for a game that is gone
}

TEST_F(ScoreDisplay, ARollEndsOnTheWholeScore) {
    auto d = display();
    d->show(0);
    d->floatPoints(150.75, 500, 300, 150.75);
    run(2);
    EXPECT_EQ(d->counterValue(), 150);
    EXPECT_EQ(scoreText->currentText, "150");
}

} // namespace
