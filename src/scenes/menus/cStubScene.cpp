/*
 * Runs a scene from the Setup given at construction: init builds it from the scene data and
 * captions its buttons, and later taps and Back become state requests. The standard scene gets
 * each tap and Back first, and the Setup is consulted when it declines. init needs a scene as its
 * argument or in the Setup, since it dereferences one of them.
 */
#include "src/scenes/menus/cStubScene.h"

#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/cSceneManager.h"

#include <sstream>

// Bases are initialised before members, so the name is read before setup is moved from.
cStubScene::cStubScene(Setup setup) : cStandardScene(setup.name), setup_(std::move(setup)) {}

void cStubScene::init(const cSceneObject* sceneXML) {
    if (!setup_.gameState.empty()) {
        DARavevEDI::reportGameState(setup_.gameState);
    }
    initStandardScene(sceneXML ? *sceneXML : *setup_.sceneXML);
    std::vector<cSceneManager::ButtonText> captions;
    std::istringstream words(setup_.captions);
    for (std::string word; words >> word;) {
        // "btnPlay=play" gives the id btnPlay and the key play; without an equals sign substr
        // takes the whole word and it serves as both.
        const std::size_t equals = word.find('=');
        const std::string id = word.substr(0, equals);
        const std::string key = equals == std::string::npos ? id : word.substr(equals + 1);
        captions.push_back({id, cLanguage::getText(key), cFontManager::fntStandardHalf.get()});
    }
    cSceneManager::setButtonText(captions);
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
}

void cStubScene::destroy() {}

bool cStubScene::backPressed() {
    if (cStandardScene::backPressed()) {
        return true;
    }
    requestState(setup_.backState);
    return false;
}

bool cStubScene::sceneButtonPressed(const std::string& identifier) {
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    for (const auto& [id, state] : setup_.buttons) {
        if (id == identifier) {
            requestState(state);
            return true;
        }
    }
    return false;
}
