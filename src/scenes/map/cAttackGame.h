#pragma once
// The adventure's action round. For now the adventure's round stand-in
// (cRoundStandIn): its screen, pause and quit; play comes with the round.
#include "src/scenes/map/cRoundStandIn.h"

class cAttackGame : public cRoundStandIn {
public:
    cAttackGame() : cRoundStandIn("cAttackGame") {}
};
