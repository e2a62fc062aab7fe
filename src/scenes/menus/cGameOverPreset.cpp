// The result screen of the Layouts games: the best score kept, and the way back to the kept pre-play screen.
#include "src/scenes/menus/cGameOverPreset.h"

#include "framework/display/zelButton.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/menus/cSolitaireSelect.h"

cGameOverPreset::cGameOverPreset() : cGameOver("cGameOverPreset") {}

void cGameOverPreset::init(const cSceneObject* sceneXML) {
    cGameOver::init(sceneXML);
    cMain::saveSolitaireScore(cSolitaireSelect::currentGroup, cSolitaireSelect::currentLevelName,
                              cBaseCardGame::finalScore);
    if (auto submit = cSceneManager::getButtonPointer("btnSubmit")) {
        submit->setVisible(false);
    }
    if (!bSharing) {
        return; // the button stands in the middle already
    }
    // The gap of the hidden submit button closes.
    for (const char* id : {"btnTwitter", "btnFacebook"}) {
        if (auto b = cSceneManager::getButtonPointer(id)) {
            b->setX(b->x() + b->width() / 2 + 24);
        }
    }
    if (auto close = cSceneManager::getButtonPointer("btnClose")) {
        close->setX(close->x() - close->width() / 2);
    }
}

std::int32_t cGameOverPreset::closeState() const {
    return cState::PREVIOUS_STATE;
}
