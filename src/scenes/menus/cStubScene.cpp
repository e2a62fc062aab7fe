#include "src/scenes/menus/cStubScene.h"

#include "services/facade/DARavevEDI.h"
#include "src/common/cSceneManager.h"

cStubScene::cStubScene(Setup setup) : cStandardScene(setup.name), setup_(std::move(setup)) {}

void cStubScene::init(const cSceneObject* sceneXML) {
    if (!setup_.gameState.empty()) {
        DARavevEDI::reportGameState(setup_.gameState);
    }
    initStandardScene(sceneXML ? *sceneXML : *setup_.sceneXML);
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
