#pragma once
// The adventure's preset and collect rounds. For now the card-game base's stand-in: its screen, pause and quit; play
// comes with the round.
#include "src/scenes/games/cBaseCardGame.h"

class cMapPresetGame : public cBaseCardGame {
public:
    cMapPresetGame() : cBaseCardGame("cMapPresetGame") {}
};
