#pragma once
// The adventure's standard round: one untimed round of the Classic rows (the hidden row waiting at the
// top, the cycle 6, 3, 6, 9), dealt from the room's data; no clock, no score, no hint arrow.
#include "src/scenes/map/cRowRoundGame.h"

class cStandardGame : public cRowRoundGame {
public:
    cStandardGame() : cRowRoundGame("cStandardGame", cRowRound::classicRows()) {}

protected:
    cRowRoom readRoom(const cRoomData& room) const override { return cRowRoom::standard(room); }
};
