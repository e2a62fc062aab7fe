#pragma once
// The final screen of the adventure. For now a stand-in that shows its scene file and leads back; the scene itself
// comes later.
#include "src/common/cState.h"
#include "src/scenes/menus/cStubScene.h"

class cComplete : public cStubScene {
public:
    cComplete()
        : cStubScene(
              {"cComplete", &cSceneData::completeXML, cState::MENU, {{"btnClose", cState::MENU}}, false, true, ""}) {}
};
