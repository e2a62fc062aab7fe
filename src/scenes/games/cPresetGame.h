#pragma once
// The Layouts preset game. For now the card-game base's stand-in: its screen, pause and quit; play comes with the game.
#include "src/scenes/games/cBaseCardGame.h"

class cPresetGame : public cBaseCardGame {
public:
    cPresetGame() : cBaseCardGame("cPresetGame") {}
};
