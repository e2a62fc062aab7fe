#pragma once
// The adventure's preset and collect rounds. For now the adventure's round stand-in
// (cRoundStandIn): its screen, pause and quit; play comes with the round.
#include "src/scenes/map/cRoundStandIn.h"

class cMapPresetGame : public cRoundStandIn {
public:
    cMapPresetGame() : cRoundStandIn("cMapPresetGame") {}
};
