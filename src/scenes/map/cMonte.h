#pragma once
// The adventure's Monte round. For now the card-game base's stand-in: its screen, pause and quit; play comes with the
// round.
#include "src/scenes/games/cBaseCardGame.h"

class cMonte : public cBaseCardGame {
public:
    cMonte() : cBaseCardGame("cMonte") {}
};
