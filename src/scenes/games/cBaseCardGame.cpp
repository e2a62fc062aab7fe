#include "src/scenes/games/cBaseCardGame.h"

#include "services/facade/DARavevEDI.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"

cBaseCardGame* cBaseCardGame::thisPtr = nullptr;

cBaseCardGame::cBaseCardGame(std::string sceneName) : cStandardScene(std::move(sceneName)) {
    thisPtr = this;
}

void cBaseCardGame::init(const cSceneObject* sceneXML) {
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_PLAYING);
    initStandardScene(sceneXML ? *sceneXML : cSceneData::gameXML);
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
}

void cBaseCardGame::destroy() {}

bool cBaseCardGame::sceneButtonPressed(const std::string& identifier) {
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "yes" || identifier == "btnQuit") {
        requestState(cState::PREVIOUS_STATE);
        return true;
    }
    if (identifier == "btnPause") {
        requestState(cState::PAUSE);
        return true;
    }
    if (identifier == "btnOptions") {
        showOptionsScreen();
        return true;
    }
    return false;
}

void cBaseCardGame::initGameOver(std::int32_t, bool, bool) {}

void cBaseCardGame::rescueCheck(const std::string&) {
    closeConf();
}
