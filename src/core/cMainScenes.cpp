// The scene state machine: the one table from state to scene class (the only file that knows the scene
// classes), the requests of the scenes, the building of a new scene and the keeping and bringing back of one.
#include "framework/display/zelDialog.h"
#include "framework/display/zelTimer.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Event.h"
#include "platform/runtime/DebugLog.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/CustomEvent.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/games/c52Pickup.h"
#include "src/scenes/games/cClassicGame.h"
#include "src/scenes/games/cEditGame.h"
#include "src/scenes/games/cPresetGame.h"
#include "src/scenes/map/cAttackGame.h"
#include "src/scenes/map/cComplete.h"
#include "src/scenes/map/cGameOverMap.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapPresetGame.h"
#include "src/scenes/map/cMonte.h"
#include "src/scenes/map/cPayGate.h"
#include "src/scenes/map/cSpeedGame.h"
#include "src/scenes/map/cStandardGame.h"
#include "src/scenes/menus/cGameOver.h"
#include "src/scenes/menus/cGameOverPreset.h"
#include "src/scenes/menus/cHelp.h"
#include "src/scenes/menus/cMenu.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/scenes/menus/cSolitaireSelect.h"

#include <array>

namespace {

using Make = std::shared_ptr<cStandardScene> (*)();

template <class Scene> std::shared_ptr<cStandardScene> make() {
    return std::make_shared<Scene>();
}

struct Row {
    Make make;             // null: the state builds no scene
    const char* gameState; // reported before the scene is built; null for none
};

// By state number.
const std::array<Row, cState::STATE_COUNT> kTable = {{
    {nullptr, nullptr},            // MAINTAIN_STATE
    {make<cMenu>, nullptr},        // MENU: the menu reports "main_menu" itself
    {make<cClassicGame>, nullptr}, // GAME: every card game reports "playing" itself
    {nullptr, nullptr},            // PAUSE
    {nullptr, nullptr},            // RESUME
    {nullptr, nullptr},            // DIALOG_PAUSE
    {make<cGameOver>, nullptr},    // GAME_OVER
    {make<cSolitaireSelect>, "level_select"},
    {make<c52Pickup>, nullptr},        // GAME_52
    {nullptr, nullptr},                // PREVIOUS_STATE
    {make<cGameOverPreset>, nullptr},  // GAME_OVER_PRESET
    {make<cEditGame>, nullptr},        // GAME_EDIT
    {make<cPresetGame>, nullptr},      // GAME_PRESET
    {make<cMap>, "level_select"},      // MAP
    {make<cMapPresetGame>, nullptr},   // GAME_MAP_PRESET
    {make<cGameOverMap>, nullptr},     // GAME_OVER_MAP
    {make<cPayGate>, "playing"},       // PAYGATE
    {make<cStandardGame>, nullptr},    // GAME_STANDARD
    {make<cSpeedGame>, nullptr},       // GAME_SPEED
    {make<cAttackGame>, nullptr},      // GAME_ACTION
    {make<cMonte>, nullptr},           // GAME_MONTE
    {make<cPrePlay>, "level_select"},  // PRE_PLAY
    {make<cHelp>, "level_select"},     // HELP
    {make<cComplete>, "level_select"}, // COMPLETE
}};

bool inTable(std::int32_t state) {
    return state >= 0 && state < cState::STATE_COUNT;
}

bool isPauseState(std::int32_t state) {
    return state == cState::PAUSE || state == cState::DIALOG_PAUSE;
}

} // namespace

void cMain::loadAdventureProgress() {
    cMap::loadMapData(false);
}

cMain::SceneFactory cMain::sceneFactory = [](std::int32_t state) { return cMain::makeScene(state); };

std::shared_ptr<cStandardScene> cMain::makeScene(std::int32_t state) {
    return inTable(state) && kTable[static_cast<std::size_t>(state)].make
               ? kTable[static_cast<std::size_t>(state)].make()
               : nullptr;
}

const char* cMain::reportedGameState(std::int32_t state) {
    const char* report = inTable(state) ? kTable[static_cast<std::size_t>(state)].gameState : nullptr;
    return report ? report : "";
}

void cMain::stateChanged(platform::Event& event) {
    auto* request = dynamic_cast<CustomEvent*>(&event);
    if (!request) {
        return;
    }
    const std::int32_t state = request->newState;
    const bool builds = inTable(state) && kTable[static_cast<std::size_t>(state)].make != nullptr;
    if (builds) {
        if (const char* report = kTable[static_cast<std::size_t>(state)].gameState) {
            DARavevEDI::reportGameState(report);
        }
        setupStandardScene(sceneFactory, state);
    } else if (state == cState::DIALOG_PAUSE || state == cState::PAUSE) {
        if (!isPauseState(sceneState)) {
            resumeFromPauseState = sceneState;
        }
        if (state == cState::DIALOG_PAUSE) {
            DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_DIALOG_UP);
        }
        DARavevEDI::hideSocialIcons();
        pause(nullptr, state == cState::PAUSE);
    } else if (state == cState::RESUME) {
        if (scene && scene->holdsPause()) {
            // Another dialog of the scene is still open (a notice under a question): the pause stays until
            // that one closes too.
            return;
        }
        DARavevEDI::reportGameState(DARavevEDI::getPrevGameState());
        if (scene && scene->isMainMenu()) {
            cMenu::displaySocialIcons();
        }
        resume();
        request->newState = resumeFromPauseState;
    } else if (state == cState::PREVIOUS_STATE) {
        if (preservedScene) {
            cState::bPreserveState = false;
            setupStandardScene(nullptr, cState::PREVIOUS_STATE);
        } else {
            setupStandardScene(sceneFactory, cState::MENU);
        }
    } else if (!inTable(state)) {
        platform::debugLog("stateChanged: unknown state " + std::to_string(state) + " ignored");
        return;
    }
    if (state != cState::PREVIOUS_STATE) {
        sceneState = request->newState;
    }
}

void cMain::setupStandardScene(const SceneFactory& factory, std::int32_t newState) {
    const bool restore = newState == cState::PREVIOUS_STATE;
    if (restore && !preservedScene) {
        return;
    }
    if (!restore && !factory) {
        return;
    }
    // 1. The outgoing scene: destroyed, or kept in the one slot.
    if (scene) {
        std::shared_ptr<cStandardScene> outgoing = scene;
        outgoing->removeFromParent();
        outgoing->removeEventListener(CustomEvent::STATE_CHANGE, stateListener_);
        outgoing->removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
        if (!cState::bPreserveState) {
            outgoing->destroy();
            outgoing->leaveScene();
            leftScenes_.push_back(outgoing);
        } else {
            outgoing->preserveDestroy();
            outgoing->leaveScene();
            if (preservedScene && preservedScene != outgoing) {
                // A second keep drops the first kept scene: it is destroyed, not forgotten.
                preservedScene->destroy();
                leftScenes_.push_back(preservedScene);
            }
            preservedScene = outgoing;
            cState::preservedState = sceneState;
        }
        scene = nullptr;
    }
    // Building the menu lets go of any kept scene: nothing waits in the slot behind the hub.
    if (newState == cState::MENU && preservedScene) {
        preservedScene->destroy();
        leftScenes_.push_back(preservedScene);
        preservedScene = nullptr;
        cState::preservedState = 0;
    }
    // 2.
    if (isPauseState(sceneState)) {
        resume();
    }
    // 3.-4.
    std::shared_ptr<cStandardScene> incoming;
    if (restore) {
        incoming = preservedScene;
        incoming->preserveRestore();
        newState = cState::preservedState;
        if (newState == cState::MAP || newState == cState::PRE_PLAY || newState == cState::HELP ||
            newState == cState::SOLITAIRE_SELECT) {
            DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_LEVEL_SELECT);
        }
        cState::preservedState = -1;
        preservedScene = nullptr;
    } else if (!(incoming = factory(newState))) {
        platform::debugLog("setupStandardScene: no scene for state " + std::to_string(newState));
        return;
    }
    // 5.-9.
    scene = incoming;
    sceneState = newState;
    addedListener_ =
        scene->addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { addedScene(); });
    addChild(scene);
    if (!scene->stage()) {
        addedScene(); // a root off the stage (tests): the scene starts all the same
    }
    // 10.-12.
    zelTimer::reset();
    if (pausedSprite && pausedSprite->parent() && paused && paused->visible()) {
        pause(nullptr, true);
    }
    if (pausedDialogSprite && pausedDialogSprite->parent()) {
        systemPause();
    }
    // 13.
    if (copyrightLabel) {
        copyrightLabel->removeFromParent();
        copyrightLabel->setText(COPYRIGHT, "right", "middle", 16);
        // Its 275 x 18 box ends at the stage's right and bottom edges (at 586 its lower 4 units, and the
        // letters' feet, would fall off the stage).
        copyrightLabel->setPos(749, 582);
        addChild(copyrightLabel);
    }
    // 14.
    zelTimer::reset();
}

void cMain::addedScene() {
    if (!scene) {
        return;
    }
    std::shared_ptr<cStandardScene> added = scene;
    added->removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
    addedListener_ = 0;
    stateListener_ =
        added->addEventListener(CustomEvent::STATE_CHANGE, [this](platform::Event& event) { stateChanged(event); });
    added->init();
}
