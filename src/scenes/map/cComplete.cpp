/*
 * Builds the final screen from the scene passed in, or from completeXML when none is, and plays
 * its sound once on entry. Button presses reach sceneButtonPressed through the callback set in
 * init, which ignores the returned bool.
 */
#include "src/scenes/map/cComplete.h"

#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"

cComplete::cComplete() : cStandardScene("cComplete") {}

void cComplete::init(const cSceneObject* sceneXML) {
    initStandardScene(sceneXML ? *sceneXML : cSceneData::completeXML);
    cSceneManager::setButtonText({{"btnClose", cLanguage::getText("main_menu"), cFontManager::fntStandardHalf.get()}});
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("level_success");
    }
}

bool cComplete::sceneButtonPressed(const std::string& identifier) {
    // The chest is the scene base's own button, not one of this screen's.
    if (identifier == "chestButton") {
        // The base's answer is passed on as it is. Other identifiers never reach the base from
        // here, and fall through to false.
        return cStandardScene::sceneButtonPressed(identifier);
    }
    if (identifier == "btnClose") {
        requestState(cState::MENU);
        return true;
    }
    return false;
}
