#pragma once
// The Classic game. For now the card-game base's stand-in: its screen, pause and quit; play comes with the game.
#include "src/scenes/games/cBaseCardGame.h"

class cClassicGame : public cBaseCardGame {
public:
    cClassicGame() : cBaseCardGame("cClassicGame") {}
};
