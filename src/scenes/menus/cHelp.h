#pragma once
// The help pages. For now a stand-in that shows its scene file and leads back; the scene itself comes later.
#include "src/common/cState.h"
#include "src/scenes/menus/cStubScene.h"

class cHelp : public cStubScene {
public:
    cHelp()
        : cStubScene({"cHelp",
                      &cSceneData::helpXML,
                      cState::MENU,
                      {{"btnMenu", cState::MENU}, {"btnReturn", cState::MENU}},
                      true,
                      false,
                      ""}) {}
};
