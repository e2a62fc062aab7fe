#pragma once
// The adventure's standard round. For now the adventure's round stand-in
// (cRoundStandIn): its screen, pause and quit; play comes with the round.
#include "src/scenes/map/cRoundStandIn.h"

class cStandardGame : public cRoundStandIn {
public:
    cStandardGame() : cRoundStandIn("cStandardGame") {}
};
