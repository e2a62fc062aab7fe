#pragma once
// The adventure's speed round. For now the card-game base's stand-in: its screen, pause and quit; play comes with the
// round.
#include "src/scenes/games/cBaseCardGame.h"

class cSpeedGame : public cBaseCardGame {
public:
    cSpeedGame() : cBaseCardGame("cSpeedGame") {}
};
