// The root object's start: construction, the wait for the services, the whole game start in one frame,
// then the frame update, the Back key and the relays of the services' events.
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelQuad.h"
#include "framework/display/zelTimer.h"
#include "framework/events/zelEvent.h"
#include "framework/language/cLanguage.h"
#include "framework/sound/zelSound.h"
#include "framework/sound/zelVolume.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/audio/Audio.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "services/facade/DARavevEDI.h"
#include "services/facade/PVEvent.h"
#include "src/audio/cSoundManager.h"
#include "src/common/CustomEvent.h"
#include "src/common/cSceneData.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cPackCredit.h"
#include "src/core/cMain.h"
#include "src/pool/cParticlePool.h"
#include "src/zelMainStub.h"

#include <memory>

// Builds the root object, brings the game from launch to the menu and then drives it frame by
// frame. The constructor starts the settings fetch, init waits on ENTER_FRAME until the services
// are ready, and initContinue does the rest in one pass that ends with a change to the menu state.
// From then on update calls whichever method updateFunc points at, which is how the pause code
// switches the game between running and standing still. Service events and the Back key go to the
// scene current at that moment.
const std::vector<std::string>& cMain::soundsList = cSoundManager::EFFECTS;
std::vector<std::string> cMain::musicList = {"menu_music_1", "0.5", "arabian_nights", "0.5"};
const char* const cMain::COPYRIGHT = "\u00a9 2026 Tarnwell Inc.";

namespace {

// The 1024 x 600 dim quad of both pause layers.
std::shared_ptr<zelQuad> dimQuad() {
    auto quad = std::make_shared<zelQuad>(zelMain::COMPILE_WIDTH, zelMain::COMPILE_HEIGHT, 0x000000);
    quad->setAlpha(0.75);
    return quad;
}

} // namespace

cMain::cMain() {
    bNeedToStopTimer = false;
    thisPtr = this;
    loadServerSettings();
    // The list is static and outlives the object. The size test lets only the first construction
    // extend it, from 4 entries to 8; a second one would otherwise add the same tracks again.
    if (musicList.size() == 4) {
        musicList.insert(musicList.end(), {"game_music_1", "0.5", "middle_eastern_soul", "0.5"});
    }
    // The resume wait (a repeating 1000 ms timer) is made when it starts: see systemResume.
}

// The listeners and timers capture a bare pointer to this object, so each one still registered
// elsewhere has to go before the object does.
cMain::~cMain() {
    if (resumeTimer != 0) {
        platform::Timers::clear(resumeTimer);
    }
    if (keyListener_ != 0) {
        platform::NativeStage::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, keyListener_);
    }
    for (const auto& [type, id] : facadeListeners_) {
        DARavevEDI::removeEventListenerStatic(type, id);
    }
    if (scene) {
        scene->removeEventListeners();
    }
    leftScenes_.clear();
    if (sounds_) {
        // The click hook captures this object, so it is cleared first; the sounds are then
        // released while the audio is still open.
        zelSound::clickFunc = nullptr;
        sounds_.reset();
        platform::Audio::close();
    }
    // Another cMain may have taken the pointer since, and its entry must stay.
    if (thisPtr == this) {
        thisPtr = nullptr;
    }
}

void cMain::init() {
    waitListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { waitForAPI(); });
}

// Polled once a frame until the services are ready. The listener is removed before initContinue,
// so the start runs only once.
void cMain::waitForAPI() {
    if (!zelMainStub::bReady) {
        return;
    }
    removeEventListener(platform::Event::ENTER_FRAME, waitListener_);
    waitListener_ = 0;
    initContinue();
}

void cMain::setupLanguage() {
    static constexpr std::pair<std::string_view, const char*> names[] = {
        {"en", "english"}, {"fr", "french"}, {"es", "spanish"}, {"de", "german"}, {"ru", "russian"}, {"it", "italian"},
    };
    const std::string code = DARavevEDI::getDeviceLanguageCode();
    // The fallback when no code matches exactly: "de" gives german, while "pt" stays english.
    const char* language = "english";
    for (const auto& [c, name] : names) {
        if (code == c) {
            language = name;
        }
    }
    cLanguage::init(language);
}

void cMain::internalInit() {
    setupLanguage();
    zelDialog::standardButton = "btnStandard";
    zelDialog::standardButtonOver = "btnStandard_over";
    zelDialog::standardButtonDown = "btnStandard_down";
    loadAdventureProgress();
    coinsSpent = 0;
    zelVolume::load();
    loadStats(false);
    loadToggles(false);
    loadSolitaireScores();
    bAllowDailyBonus = false;
    // The wallet is loaded before the two steps below, as both work on the balances, and a later
    // load would overwrite what they added in memory.
    loadMonetary();
    // The packs the store reported as owned before the wallet was read are credited now.
    cPackCredit::walletLoaded();
    // A room, level or coupon whose progress reached the disk before its coins did is paid now.
    settleOwedProgress();
    // Reported after the settling, so the figures include coins and diamonds paid at this start.
    DARavevEDI::reportGameEvent("Game Load Coins", std::to_string(coins));
    DARavevEDI::reportGameEvent("Game Load Diamonds", std::to_string(diamonds));
    cParticlePool::init(1000);
    scene = nullptr;
    preservedScene = nullptr;
    updateFunc = &cMain::updateInit;
    // The server's answer may come before or after this point; serverSettingsLoaded works the time
    // out again when it arrives.
    setChestRewardTimeFromSettings();
}

// The order matters: fonts come before the label and the dialog that draw with them, and all of
// these, with the sounds, before the change to the menu, which builds a scene and places the
// label.
void cMain::initContinue() {
    internalInit();
    if (cFontManager::getStandardFont() == nullptr) {
        cFontManager::init();
    }
    cSceneData::init();
    copyrightLabel = std::make_shared<zelQuadBatch>(275, 18, cFontManager::fntStandardHalf.get());
    zelDialog::stepLeft = 11;
    zelDialog::stepDown = 10;
    zelDialog::stepRight = 11;
    zelDialog::stepUp = 10;
    zelDialog::bUseTrackEnds = true;

    pausedSprite = std::make_shared<zelSprite>();
    pausedSprite->addChild(dimQuad());
    paused = zelDialog::load(
        platform::embedded::text("dialogs/paused.xml"), [this](const std::string& id) { pauseCallback(id); },
        cFontManager::getStandardFont(), cFontManager::getStandardFont());
    paused->setX(512);
    paused->setY(300);
    // Hidden until asked for, because a dialog pause shows the dim layer without this dialog.
    paused->hide();
    pausedSprite->addChild(paused);

    pausedDialogSprite = std::make_shared<zelSprite>();
    pausedDialogSprite->addChild(dimQuad());
    pausedDialogSprite->setTouchable(true);
    // A tap resumes at once instead of waiting for the 1000 ms timer of systemResume.
    pausedDialogSprite->addEventListener(zelEvent::MOUSE_DOWN, [this](platform::Event&) { forceSystemResume(); });

    sounds_ = std::make_unique<cSoundManager>();
    sounds_->loadSfx(soundsList, 1);
    sounds_->loadMusic(musicList);
    zelSound::clickFunc = [this](const std::string& id) { playClickSound(id); };
    updateFunc = &cMain::updateNormal;

    // The table holds pointers to the event names, so the strings must live until the loop below
    // has run; those defined here are static.
    std::vector<std::pair<const std::string*, void (cMain::*)()>> relays;
    // In this one context the pause and resume events get no listener here, so they do not reach
    // systemPause and systemResume through these relays.
    if (DARavevEDI::context != DARavevEDI::_WILDTANGENT) {
        relays.emplace_back(&PVEvent::PV_PAUSE, &cMain::systemPause);
        relays.emplace_back(&PVEvent::PV_RESUME, &cMain::systemResume);
    }
    static const std::string complete = "pvrewardcomplete", fail = "pvrewardfail", dismissed = "pvrewarddismissed",
                             successComplete = "pvsuccesscomplete", successFail = "pvsuccessfail",
                             successDismissed = "pvsuccessdismissed", submitOk = "pvsubmitok",
                             submitFailed = "pvsubmitfailed";
    relays.emplace_back(&complete, &cMain::rewardComplete);
    relays.emplace_back(&fail, &cMain::rewardFailed);
    relays.emplace_back(&dismissed, &cMain::rewardDismissed);
    relays.emplace_back(&successComplete, &cMain::rewardComplete);
    relays.emplace_back(&successFail, &cMain::rewardFailed);
    relays.emplace_back(&successDismissed, &cMain::rewardDismissed);
    relays.emplace_back(&submitOk, &cMain::submit_ok);
    relays.emplace_back(&submitFailed, &cMain::submit_failed);
    for (const auto& [type, method] : relays) {
        const platform::ListenerId id =
            DARavevEDI::addEventListenerStatic(*type, [this, m = method](platform::Event&) { (this->*m)(); });
        // The id is kept with its type because the destructor needs both to remove the listener.
        facadeListeners_.emplace_back(*type, id);
    }
    registerKeydown();

    CustomEvent toMenu(CustomEvent::STATE_CHANGE, cState::MENU);
    // Called directly, as no scene exists yet that could send the request.
    stateChanged(toMenu);
    checkIfVideoRewardAvailable();
    gameReady();
    sounds_->updateAllMusicVolume();
}

void cMain::playClickSound(const std::string&) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("mouse_click");
    }
}

void cMain::registerKeydown() {
    // systemPause and realActivate call this again; the id test keeps a second listener from
    // handling each key twice.
    if (keyListener_ == 0) {
        keyListener_ = platform::NativeStage::instance().addEventListener(
            platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& event) { keydown(event); });
    }
}

// ---- Frame update ---------------------------------------------------------------------------------------

void cMain::update(double) {
    // A scene can ask for its own replacement while its code is still running. setupStandardScene
    // therefore parks the old one in leftScenes_, and it is let go here, at the start of a later
    // frame.
    releaseLeftScenes();
    if (scene) {
        scene->updateGDPR();
    }
    (this->*updateFunc)();
}

void cMain::updateNormal() {
    // Each step looks the scene up again: one that changes the scene hands the rest to the new one.
    if (scene) {
        scene->updateStandardScene(zelTimer::dt);
    }
    if (scene) {
        scene->update(zelTimer::dt);
    }
    // The sound manager is updated even when there is no scene.
    if (cSoundManager::instance) {
        cSoundManager::instance->update(zelTimer::dt);
    }
}

// The scene gets its paused update instead of the two normal ones. The sound manager is given a
// step of 0, so it takes in the volumes without game time passing.
void cMain::updatePaused() {
    if (scene) {
        scene->updatePaused(zelTimer::dt);
    }
    if (cSoundManager::instance) {
        cSoundManager::instance->updateAllMusicVolume();
        cSoundManager::instance->update(0);
    }
}

void cMain::releaseLeftScenes() {
    leftScenes_.clear();
}

void cMain::keydown(platform::Event& event) {
    // The cast holds because this method is registered for KEY_DOWN events alone.
    auto& key = static_cast<platform::KeyboardEvent&>(event);
    if (key.keyCode != platform::KeyboardEvent::BACK) {
        return;
    }
    // The scene hears of the key before the services do. The event is then stopped, so neither the
    // platform's default action nor a later listener acts on it; other keys pass through
    // untouched.
    if (scene) {
        scene->backPressed();
    }
    DARavevEDI::backPressed();
    key.preventDefault();
    key.stopImmediatePropagation();
}

// ---- Relays ---------------------------------------------------------------------------------------------

void cMain::relay(void (cStandardScene::*hook)()) {
    // Always the scene that is current when the event comes, never the kept one.
    if (scene) {
        ((*scene).*hook)();
    }
}

// Serves both the plain and the "success" form of the event, as initContinue maps the two here.
// With no scene set, relay drops it.
void cMain::rewardComplete() {
    relay(&cStandardScene::rewardComplete);
}

void cMain::rewardFailed() {
    relay(&cStandardScene::rewardFailed);
}

void cMain::rewardDismissed() {
    relay(&cStandardScene::rewardDismissed);
}

void cMain::submit_ok() {
    relay(&cStandardScene::submit_ok);
}

void cMain::submit_failed() {
    relay(&cStandardScene::submit_failed);
}
