#pragma once
// The adventure's standard round. For now the card-game base's stand-in: its screen, pause and quit; play comes with
// the round.
#include "src/scenes/games/cBaseCardGame.h"

class cStandardGame : public cBaseCardGame {
public:
    cStandardGame() : cBaseCardGame("cStandardGame") {}
};
