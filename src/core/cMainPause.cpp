// The two pauses of the root object: the dialog pause of a scene (under the dim overlay, with or without
// the paused dialog) and the system pause while the game is in the background (engine stopped, sound
// silent, 5 frames a second, back 1000 ms after the last resume or at a tap on the dim layer).
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelS3DInit.h"
#include "framework/display/zelTimer.h"
#include "framework/sound/zelVolume.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cStandardScene.h"
#include "src/core/cMain.h"

namespace {

void musicVolumesAndSound() {
    if (cSoundManager::instance) {
        cSoundManager::instance->updateAllMusicVolume();
        cSoundManager::instance->update(0);
    }
}

} // namespace

void cMain::pause(platform::Event*, bool bShowResume) {
    if (!scene || !pausedSprite) {
        return;
    }
    if (bPauseTweens) {
        // Running tweens stand still; the message boxes' drops and every tween added from now on run.
        platform::Juggler::instance().freezeAll();
        scene->resumeDialogTweens();
    }
    const double sx = scene->scaleX() != 0 ? scene->scaleX() : 1;
    pausedSprite->setScaleX(1 / sx);
    pausedSprite->setX(-scene->x() / sx);
    if (scene->pauseLayer) {
        scene->pauseLayer->addChild(pausedSprite);
    }
    if (bShowResume) {
        paused->setVisible(true);
    } else {
        paused->hide();
    }
    updateFunc = &cMain::updatePaused;
}

void cMain::resume() {
    if (paused && paused->visible()) {
        return; // only the paused dialog's own button ends that pause
    }
    bPauseTweens = false;
    platform::Juggler::instance().thawAll();
    zelTimer::reset();
    zelVolume::volumeMult = 1;
    if (cSoundManager::instance) {
        cSoundManager::instance->updateAllMusicVolume();
    }
    if (pausedSprite) {
        pausedSprite->removeFromParent();
    }
    updateFunc = &cMain::updateNormal;
}

void cMain::pauseCallback(const std::string&) {
    paused->hide();
    resume();
}

void cMain::systemPause() {
    registerKeydown();
    // A resume still waiting from an earlier return must not wake the game in the background.
    if (resumeTimer != 0) {
        platform::Timers::clear(resumeTimer);
        resumeTimer = 0;
        bNeedToStopTimer = false;
    }
    if (pausedDialogSprite) {
        addChild(pausedDialogSprite); // on top of everything
    }
    if (cSoundManager* sounds = cSoundManager::instance) {
        if (!cStandardScene::currentMusic.empty()) {
            sounds->stopMusic(cStandardScene::currentMusic);
        }
        sounds->stopAllMusic();
    }
    cStandardScene::currentMusic.clear();
    zelVolume::volumeMult = 0;
    musicVolumesAndSound();
    platform::NativeStage::instance().setFrameRate(5);
    updateFunc = &cMain::updatePaused;
    // The engine stops once the dim layer has been drawn: one frame more (paused, so no scene update runs),
    // and the window shows the game dimmed while it is in the background.
    platform::post(
        [this] {
            platform::post(
                [this] {
                    platform::Engine* engine = platform::Engine::current();
                    if (bSystemPaused && engine) {
                        engine->stop();
                    }
                },
                token_);
        },
        token_);
    if (cSoundManager::instance) {
        cSoundManager::instance->stopAllSfx();
    }
    pauseSystem();
    bSystemPaused = true;
}

void cMain::systemResume() {
    if (resumeTimer != 0 && bNeedToStopTimer) {
        platform::Timers::clear(resumeTimer);
        resumeTimer = 0;
    }
    resumeTimer = platform::Timers::setInterval(1000, [this] { realActivate(); });
    bNeedToStopTimer = true;
}

void cMain::forceSystemResume() {
    realActivate();
}

void cMain::realActivate() {
    registerKeydown();
    bSystemPaused = false;
    if (resumeTimer != 0) {
        platform::Timers::clear(resumeTimer);
        resumeTimer = 0;
    }
    bNeedToStopTimer = false;
    if (platform::Engine* engine = platform::Engine::current()) {
        engine->start();
    }
    platform::NativeStage::instance().setFrameRate(zelS3DInit::optimalFrameRate);
    if (pausedDialogSprite) {
        pausedDialogSprite->removeFromParent();
    }
    zelTimer::reset();
    if (!pausedSprite || !pausedSprite->parent()) {
        updateFunc = &cMain::updateNormal;
    }
    zelVolume::volumeMult = 1;
    playQueuedResumeSfx();
    checkForDailyBonus();
    if (scene) {
        std::shared_ptr<cStandardScene> current = scene;
        current->engineResumed();
        current->musicComplete(nullptr);
    }
    musicVolumesAndSound();
    resumeSystem();
}
