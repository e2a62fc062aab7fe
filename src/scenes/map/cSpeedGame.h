#pragma once
// The adventure's speed round. For now the adventure's round stand-in
// (cRoundStandIn): its screen, pause and quit; play comes with the round.
#include "src/scenes/map/cRoundStandIn.h"

class cSpeedGame : public cRoundStandIn {
public:
    cSpeedGame() : cRoundStandIn("cSpeedGame") {}
};
