#pragma once
// The score of a card game as the player sees it: the points of a match float up from the card and fly
// to the score text; when they land, "score_hit_sizzle" plays, sparkles rise along the text and the score
// rolls up to its new value over 1.5 s. Without points in flight the text shows the score at once (the
// start, an undo). The game keeps the score itself and tells the display each change.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Services.h"

#include <memory>

class cTextPool;
class zelBitmapFont;
class zelQuadBatch;

class cScoreDisplay {
public:
    // The value the score text rolls through.
    struct Counter {
        double value = 0;
    };

    static constexpr double LABEL_RISE = 35;      // the points appear this far above the card
    static constexpr double FLIGHT_SECONDS = 0.4; // to the score text
    static constexpr double ROLL_SECONDS = 1.5;
    static constexpr int SPARKLES = 35;

    // scoreText: the scene's text "score"; labelLayer: where the points fly (the game layer); scene: where
    // the sparkles rise; pool: the labels of the points; font: the numbers font of the points.
    cScoreDisplay(std::shared_ptr<zelQuadBatch> scoreText, platform::DisplayObjectContainer& labelLayer,
                  platform::DisplayObjectContainer& scene, cTextPool& pool, zelBitmapFont* font);
    ~cScoreDisplay();
    cScoreDisplay(const cScoreDisplay&) = delete;
    cScoreDisplay& operator=(const cScoreDisplay&) = delete;

    // The score at once, without points: the counter takes it and a roll in progress stops.
    void show(double score);
    // The points of a move fly from (x, y), centred on x and 35 above y, to the score text; the score
    // then rolls to the newest score the display was told (`score` unless a later change came first).
    void floatPoints(double points, double x, double y, double score);

    double counterValue() const { return counter_->value; }
    double score() const { return score_; }
    const std::shared_ptr<Counter>& counter() const { return counter_; }

private:
    void landed();
    void roll();
    void showValue(double value);

    std::shared_ptr<zelQuadBatch> scoreText_;
    platform::DisplayObjectContainer& labelLayer_;
    platform::DisplayObjectContainer& scene_;
    cTextPool& pool_;
    zelBitmapFont* font_;
    std::shared_ptr<Counter> counter_;
    double score_ = 0;
    // Points in flight land only while the display lives: their labels belong to the pool, which may
    // outlive it.
    platform::OwnerToken alive_;
};
