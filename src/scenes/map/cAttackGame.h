#pragma once
// The adventure's action round. For now the card-game base's stand-in: its screen, pause and quit; play comes with the
// round.
#include "src/scenes/games/cBaseCardGame.h"

class cAttackGame : public cBaseCardGame {
public:
    cAttackGame() : cBaseCardGame("cAttackGame") {}
};
