#pragma once
// The adventure's speed round: a timed round of rows of its own (4, 8, 9 and 10, every row shown) against
// the clock. As the time runs out two stone slabs close in from the sides; at 20 % of the clock "low"
// sounds, and at zero the slabs meet and the round is lost on time (the time rescue draws them back).
#include "src/scenes/map/cRowRoundGame.h"

#include <memory>

class cSpeedGame : public cRowRoundGame {
public:
    cSpeedGame() : cRowRoundGame("cSpeedGame", cRowRound::speedRows()) {}

    void setupLevel(std::int32_t levelIn) override;
    void update(double dt) override;

    std::shared_ptr<zelSprite> slabLeft;
    std::shared_ptr<zelSprite> slabRight;

protected:
    cRowRoom readRoom(const cRoomData& room) const override { return cRowRoom::speed(room, bonusTime); }

private:
    void placeSlabs();
};
