#pragma once
// The layout editor game. For now the card-game base's stand-in: its screen, pause and quit; play comes with the game.
#include "src/scenes/games/cBaseCardGame.h"

class cEditGame : public cBaseCardGame {
public:
    cEditGame() : cBaseCardGame("cEditGame") {}
};
