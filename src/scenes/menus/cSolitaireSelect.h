#pragma once
// The Layouts chooser. For now a stand-in that shows its scene file and leads back; the scene itself comes later.
#include "src/common/cState.h"
#include "src/scenes/menus/cStubScene.h"

class cSolitaireSelect : public cStubScene {
public:
    cSolitaireSelect()
        : cStubScene({"cSolitaireSelect",
                      &cSceneData::sSelectXML,
                      cState::MENU,
                      {{"btnBack", cState::MENU}, {"btnClose", cState::MENU}},
                      false,
                      false,
                      "",
                      "btnClose=close btnNext=next btnPrev=prev"}) {}
};
