#include "src/scenes/games/cBaseCardGame.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/textures/zelTexture.h"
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
    // The tomb wall behind the cards (the games choose their own picture for it).
    if (auto background = cSceneManager::getSpriteLayer("background"); background && background->numChildren() == 0) {
        background->addChild(std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder("background4")));
    }
    // The hint arrow shows only when the game points at a card.
    if (auto hint = cSceneManager::getSpriteLayer("hintArrow")) {
        hint->setVisible(false);
    }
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
