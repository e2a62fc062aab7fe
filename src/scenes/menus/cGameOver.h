#pragma once
// The game-over screen of Classic and 52-pickup. For now a stand-in that shows its scene file and leads back
// to the main menu; the screen itself comes later.
#include "src/common/cState.h"
#include "src/scenes/menus/cStubScene.h"

class cGameOver : public cStubScene {
public:
    cGameOver()
        : cGameOver({"cGameOver",
                     &cSceneData::gameOverXML,
                     cState::MENU,
                     {{"btnClose", cState::MENU}},
                     true,
                     true,
                     "",
                     "btnClose=main_menu btnSubmit btnFacebook btnTwitter"}) {}

protected:
    explicit cGameOver(Setup setup) : cStubScene(std::move(setup)) {}
};
