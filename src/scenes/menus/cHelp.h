#pragma once
// The help pages. For now a stand-in that shows its scene file and leads back; the scene itself comes later.
#include "src/common/cSceneManager.h"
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
                      "",
                      "btnClassic btnAdventure btnLayouts btnMenu=main_menu btnPrevPage=prev btnNextPage=next "
                      "btnReturn=back"}) {}

    // The chooser of the help pages alone; the guides behind it come with the pages themselves.
    void init(const cSceneObject* sceneXML = nullptr) override {
        cStubScene::init(sceneXML);
        for (const char* guide : {"classic", "adventure", "preset"}) {
            if (auto layer = cSceneManager::getSpriteLayer(guide)) {
                layer->setVisible(false);
            }
        }
    }
};
