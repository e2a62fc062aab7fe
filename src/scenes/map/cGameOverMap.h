#pragma once
// The result screen of an adventure room. For now a stand-in that shows its scene file and leads back; the scene itself
// comes later.
#include "src/common/cState.h"
#include "src/scenes/menus/cStubScene.h"

class cGameOverMap : public cStubScene {
public:
    cGameOverMap()
        : cStubScene({"cGameOverMap",
                      &cSceneData::gameOverMapXML,
                      cState::PREVIOUS_STATE,
                      {{"btnMap", cState::PREVIOUS_STATE}, {"btnClose", cState::MENU}},
                      false,
                      true,
                      "",
                      "btnMap"}) {}
};
