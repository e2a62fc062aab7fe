/*
 * Drives the score text from one counter. A match stores the new score at once and sends off a
 * pooled label; its landing starts a roll, which tweens the counter and rewrites the text at each
 * step. Because the roll reads the stored score only when it starts, several labels in flight all
 * lead to the newest score.
 */
#include "src/scenes/games/effects/cScoreDisplay.h"

#include "framework/text/zelQuadBatch.h"
#include "framework/utils/cNumbers.h"
#include "framework/utils/zelString.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/pool/cParticleEffects.h"
#include "src/pool/cTextPool.h"

#include <cmath>

namespace {

// The fraction is dropped before formatting, so a roll passing 1234.9 shows 1234 with its comma.
std::string withCommas(double value) {
    return zelString::addCommas(static_cast<std::int64_t>(cNumbers::truncSaturate(std::floor(value))));
}

} // namespace

// The layers and the pool are held by reference and the font by plain pointer, so they must
// outlive every use of the display.
cScoreDisplay::cScoreDisplay(std::shared_ptr<zelQuadBatch> scoreText, platform::DisplayObjectContainer& labelLayer,
                             platform::DisplayObjectContainer& scene, cTextPool& pool, zelBitmapFont* font)
    : scoreText_(std::move(scoreText)), labelLayer_(labelLayer), scene_(scene), pool_(pool), font_(font),
      counter_(std::make_shared<Counter>()), alive_(platform::makeOwnerToken()) {}

// A running roll calls back into this object, so it is taken off the juggler first.
cScoreDisplay::~cScoreDisplay() {
    platform::Juggler::instance().removeTweens(counter_.get());
}

void cScoreDisplay::showValue(double value) {
    if (scoreText_) {
        scoreText_->setText(withCommas(value));
    }
}

void cScoreDisplay::show(double score) {
    score_ = score;
    // A roll left running would overwrite the value set next. Labels in flight are not stopped;
    // they land and roll to the score stored here.
    platform::Juggler::instance().removeTweens(counter_.get());
    counter_->value = score;
    showValue(score);
}

void cScoreDisplay::floatPoints(double points, double x, double y, double score) {
    score_ = score;
    std::shared_ptr<zelQuadBatch> label = pool_.getFreeText();
    label->setDefaults("center", "center", 32, font_);
    label->setText(withCommas(points));
    label->setX(x - label->width() / 2);
    label->setY(y - LABEL_RISE);
    labelLayer_.addChild(label);

    // To the middle of the score as it reads now, at the text's height.
    const double toX = scoreText_ ? scoreText_->x() + scoreText_->textWidth / 2 - label->width() / 2 : label->x();
    const double toY = scoreText_ ? scoreText_->y() : label->y();
    auto flight = platform::Juggler::instance().tween(label, FLIGHT_SECONDS, {{"x", toX}, {"y", toY}}, "easeInBack");
    // The label tween calls back only while the label lives; the token tells whether the display does.
    zelQuadBatch* landing = label.get();
    std::weak_ptr<void> alive = alive_;
    // The label is hidden even when the display is gone, since otherwise it would stay where it
    // landed.
    flight->onComplete([this, landing, alive] {
        landing->setVisible(false);
        if (!alive.expired()) {
            landed();
        }
    });
}

void cScoreDisplay::landed() {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("score_hit_sizzle");
    }
    roll();
    if (scoreText_) {
        cParticleEffects::spawnScoreParticles(scene_, scoreText_->x(), scoreText_->y() + scoreText_->height() / 2,
                                              scoreText_->textWidth, SPARKLES);
    }
}

void cScoreDisplay::roll() {
    auto& juggler = platform::Juggler::instance();
    // One roll at a time may drive the counter. A new one goes on from the value reached: at 150
    // on the way to 200, a score of 260 rolls from 150 to 260 in the full 1.5 s.
    juggler.removeTweens(counter_.get());
    const double end = std::floor(score_);
    auto tween = platform::Tween::ofNumber(counter_, &Counter::value, score_, ROLL_SECONDS, "linear");
    // The counter belongs to the display, so these never run once it is gone.
    tween->onUpdate([this] { showValue(counter_->value); });
    // The counter ends on the whole number: for a score of 250.5 it rests at 250, while score()
    // still answers 250.5.
    tween->onComplete([this, end] {
        counter_->value = end;
        showValue(end);
    });
    juggler.add(tween);
}
