#include "src/scenes/menus/cPrePlay.h"

#include "framework/display/zelButton.h"
#include "framework/text/zelQuadBatch.h"
#include "src/Settings.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cDeck.h"
#include "src/rand/SeededRand.h"
#include "src/scenes/menus/cSolitaireSelect.h"

namespace {

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

std::string cPrePlay::levelName;
std::string cPrePlay::groupName;
std::int32_t cPrePlay::index = 0;
double cPrePlay::levelCost = 0;
std::int32_t cPrePlay::startLevel = 1;
double cPrePlay::startScore = 0;
bool cPrePlay::bCustomLayouts = false;
bool cPrePlay::bPresetPowerupPrices = false;
std::optional<std::vector<double>> cPrePlay::bonusArray;

double cPrePlay::calculateBonusAmount(std::int32_t bonusId, bool bSetAsUsed) {
    double total = 0;
    if (bonusArray) {
        std::vector<double>& list = *bonusArray;
        for (std::size_t i = 0; i + BONUS_COST < list.size(); i += 3) {
            if (list[i + BONUS_ID] == bonusId) {
                total += list[i + BONUS_AMOUNT];
                if (bSetAsUsed) {
                    list[i + BONUS_ID] = BONUS_USED;
                }
            }
        }
    }
    return total == 0 && bonusId == BONUS_STREAK ? 1 : total;
}

cPrePlay::cPrePlay()
    : cStubScene({"cPrePlay",
                  &cSceneData::prePlayXML,
                  cState::MENU,
                  {},
                  true,
                  true,
                  "level_select",
                  "btnPlay btnPlayTimed btnPlayUntimed=btnPlayUnTimed"}) {}

void cPrePlay::init(const cSceneObject* sceneXML) {
    cStubScene::init(sceneXML);
    bonusArray.emplace();
    // The price: the second "cost" label (the first is its heading).
    if (cSceneManager::texts) {
        int seen = 0;
        for (const auto& label : *cSceneManager::texts) {
            if (label->identifier == "cost" && ++seen == 2) {
                label->setText(cMain::addCommas(levelCost));
            }
        }
    }
    // Classic and the speed rooms are played timed or untimed; every other game has one Play.
    const std::string name = lower(levelName);
    const bool choice = !bCustomLayouts && (name == "classic" || name == "speed");
    for (const auto& [id, shown] :
         {std::pair{"btnPlay", !choice}, {"btnPlayTimed", choice}, {"btnPlayUntimed", choice}}) {
        if (auto button = cSceneManager::getButtonPointer(id)) {
            button->setVisible(shown);
        }
    }
}

std::int32_t cPrePlay::gameState() {
    const std::string name = lower(levelName);
    if (bCustomLayouts) {
        // The numbered deals and the plain deal of the other group are Classic games.
        if (groupName != "random" || index == 0) {
            return cState::GAME;
        }
        return index == 1 ? cState::GAME_52 : cState::GAME_PRESET;
    }
    static const std::pair<const char*, std::int32_t> rooms[] = {
        {"standard", cState::GAME_STANDARD}, {"speed", cState::GAME_SPEED},       {"action", cState::GAME_ACTION},
        {"monte", cState::GAME_MONTE},       {"preset", cState::GAME_MAP_PRESET}, {"collect", cState::GAME_MAP_PRESET},
    };
    for (const auto& [room, state] : rooms) {
        if (name == room) {
            return state;
        }
    }
    return cState::GAME;
}

void cPrePlay::play(bool bTimedGame) {
    cMain::bTimed = bTimedGame;
    if (lower(levelName) == "classic") {
        startLevel = 1;
        startScore = 0;
    }
    const std::int32_t state = gameState();
    if (bCustomLayouts) {
        // Every start of a numbered deal deals it afresh from its seed; the other games shuffle freely.
        cDeck::rand = groupName == "preset" ? std::make_shared<SeededRand>(cSolitaireSelect::currentSeed) : nullptr;
        if (state == cState::GAME_PRESET) {
            cSolitaireSelect::currentLayout =
                Settings::getInstance().getSolitaireLevelValue(groupName, levelName, "layout");
        }
    }
    // A Layouts game keeps this screen for its way back; the plain Classic deal of the group ends on the
    // Classic result screen, which leads to the menu, so nothing would ever bring a kept screen back.
    const bool keep = bCustomLayouts && !(groupName == "random" && index == 0);
    if (keep) {
        cState::bPreserveState = true;
    }
    requestState(state);
    if (keep) {
        cState::bPreserveState = false;
    }
}

void cPrePlay::exitScreen() {
    if (bCustomLayouts) {
        requestState(cState::SOLITAIRE_SELECT);
    } else if (cState::preservedState == cState::MAP) {
        requestState(cState::PREVIOUS_STATE);
    } else {
        requestState(cState::MENU);
    }
}

bool cPrePlay::backPressed() {
    if (cStandardScene::backPressed()) {
        return true;
    }
    exitScreen();
    return false;
}

bool cPrePlay::sceneButtonPressed(const std::string& identifier) {
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnExit") {
        exitScreen();
    } else if (identifier == "btnPlayTimed" || identifier == "btnPlay") {
        play(identifier == "btnPlayTimed" || lower(levelName) == "speed");
    } else if (identifier == "btnPlayUntimed") {
        play(false);
    } else {
        return false;
    }
    return true;
}
