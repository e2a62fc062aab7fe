#pragma once
// The 52-pickup game. For now the card-game base's stand-in: its screen, pause and quit; play comes with the game.
#include "src/scenes/games/cBaseCardGame.h"

class c52Pickup : public cBaseCardGame {
public:
    c52Pickup() : cBaseCardGame("c52Pickup") {}
};
