/*
 * Fills the result screen from what the finished round left in static fields: the reason it ended
 * and the coins it earned. init sets the button text and callback first, then the labels, the
 * wallet and the ad bar. The bar is hidden both when the screen is kept aside and when it is
 * destroyed, and shown again on restore.
 */
#include "src/scenes/map/cGameOverMap.h"

#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cGameOverRules.h"
#include "src/scenes/games/cBaseCardGame.h"

cGameOverMap::cGameOverMap() : cStandardScene("cGameOverMap") {}

const char* cGameOverMap::headerKey(std::int32_t reason) {
    // Just these two reasons count as a loss; any other value, even an unknown one, reads as a
    // completed level.
    return reason == cGameOverRules::NO_TIME_LF || reason == cGameOverRules::NO_MATCHES_LF ? "level_failed"
                                                                                           : "level_complete_map";
}

void cGameOverMap::init(const cSceneObject* sceneXML) {
    initStandardScene(sceneXML ? *sceneXML : cSceneData::gameOverMapXML);
    cSceneManager::setButtonText({{"btnMap", cLanguage::getText("btnMap"), cFontManager::fntStandardHalf.get()}});
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    // Each label is looked up by name and skipped when the scene has none, so a scene without it
    // still opens.
    if (auto header = cSceneManager::getTextPointer("headerText")) {
        header->setText(cLanguage::getText(headerKey(cBaseCardGame::gameOverReason)));
    }
    if (auto earned = cSceneManager::getTextPointer("coinsEarned")) {
        earned->setText(cMain::addCommas(cMain::groupingCoinsEarned));
    }
    // The bonus line shows only while a bonus video is offered, and none is.
    for (const char* id : {"bonusCoins", "bonusCoinsHeader"}) {
        if (auto label = cSceneManager::getTextPointer(id)) {
            // Only the number is written here; its header keeps the text it has, and both share
            // one visibility.
            if (std::string_view(id) == "bonusCoins") {
                label->setText("0");
            }
            label->setVisible(bRewardAdAvailable);
        }
    }
    refreshWallet();
    showAdBar();
}

bool cGameOverMap::sceneButtonPressed(const std::string& identifier) {
    // The base goes first, so a button it handles never reaches the check below.
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnMap") {
        requestState(cState::PREVIOUS_STATE);
        return true;
    }
    return false;
}

void cGameOverMap::preserveDestroy() {
    hideAdBar();
}

void cGameOverMap::preserveRestore() {
    showAdBar();
}

void cGameOverMap::destroy() {
    hideAdBar();
}
