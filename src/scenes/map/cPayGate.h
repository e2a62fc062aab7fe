#pragma once
// The puzzle gate of the adventure map. For now a stand-in that shows its scene file and leads back; the scene itself
// comes later.
#include "src/common/cState.h"
#include "src/scenes/menus/cStubScene.h"

class cPayGate : public cStubScene {
public:
    cPayGate()
        : cStubScene({"cPayGate",
                      &cSceneData::paygateXML,
                      cState::PREVIOUS_STATE,
                      {{"btnBack", cState::PREVIOUS_STATE}, {"btnPass", cState::PREVIOUS_STATE}},
                      false,
                      false,
                      "playing",
                      "btnPass=skip_puzzle"}) {}
};
