#pragma once
// The adventure's Monte round. For now the adventure's round stand-in
// (cRoundStandIn): its screen, pause and quit; play comes with the round.
#include "src/scenes/map/cRoundStandIn.h"

class cMonte : public cRoundStandIn {
public:
    cMonte() : cRoundStandIn("cMonte") {}
};
