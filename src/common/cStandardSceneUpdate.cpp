// The scene base each frame: the data-consent check of a new scene, the options sliders, the periodic
// rewarded-video check and the chest button; and the reward hint bar, the ad bar and the particles.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cStandardScene.h"
#include "src/common/dialogs/cOptionsDialog.h"
#include "src/core/cMain.h"
#include "src/pool/cParticleEffects.h"
#include "src/pool/cParticlePool.h"

// Asks about data consent at most once for each time bCheckGDPR is raised. Both flags change
// before the request goes out: an answer that comes inside the call finds them already set, and
// nothing after the call overwrites what yesOptIn or noOptIn did.
void cStandardScene::updateGDPR() {
    if (!bCheckGDPR) {
        return;
    }
    bWaitingForGDPR = true;
    bCheckGDPR = false;
    // The answer may come at once or frames later, when this scene may be gone.
    DARavevEDI::requiresDataConsentOptIn(bound([this] { yesOptIn(); }), bound([this] { noOptIn(); }));
}

void cStandardScene::updateStandardScene(double dt) {
    // Particles and option sliders advance in every scene, so they come before the return that
    // ends the frame for scenes without chest and video checks.
    cParticlePool::update(dt);
    if (optionsDialog_) {
        optionsDialog_->updateSliders();
    }
    if (!checksChestAndVideo()) {
        return;
    }
    // The timer counts down by dt and restarts at 60 whatever it had run below zero. The same
    // frame's dt is then taken off, so a frame of 0.5 leaves 59.5.
    if (checkRewardTime <= 0) {
        cMain::checkIfVideoRewardAvailable();
        checkRewardTime = 60;
    }
    checkRewardTime -= dt;
    updateChest(dt);
}

void cStandardScene::updateChest(double dt) {
    if (!chestPopupButton) {
        return;
    }
    auto& juggler = platform::Juggler::instance();
    // A forceChestCount of 5 or more overrides the timer: the check then runs on each frame for as
    // long as the count stays there, even though checkChestTime is set back to 5.
    if (checkChestTime <= 0 || cMain::forceChestCount >= 5) {
        const bool shown = chestPopupButton->visible();
        if (!shown && cMain::chestAvailable()) {
            if (cSoundManager::instance) {
                cSoundManager::instance->playSfx("chest_appear");
            }
            // The chest is placed flush right and 10 units below the bottom edge before it becomes
            // visible, so it never flashes at its old place. With a display height of 600 and a
            // button height of 80, y runs from 610 to 520.
            chestPopupButton->setX(zelMain::displayWidth - chestPopupButton->width());
            chestPopupButton->setY(zelMain::displayHeight + 10);
            chestPopupButton->setVisible(true);
            juggler.removeTweens(chestPopupButton.get());
            juggler.tween(chestPopupButton, 0.7, {{"y", zelMain::displayHeight - chestPopupButton->height()}},
                          "easeOutElastic");
        } else if (shown && !cMain::chestAvailable() && !juggler.containsTweens(chestPopupButton.get())) {
            // The button stays visible until the slide out ends, so later checks still see it as
            // shown; the containsTweens test keeps them from starting a second slide. It also
            // holds back a departure while the entrance is still running, until a later check.
            juggler.tween(chestPopupButton, 0.4, {{"y", zelMain::displayHeight + 10}}, "easeInExpo", 0,
                          bound([this] { chestPopupButton->setVisible(false); }));
        }
        checkChestTime = 5;
    }
    if (chestPopupButton->visible()) {
        cParticleEffects::spawnChestParticles(*this, chestParticleCounter_, dt, *chestPopupButton);
    }
    checkChestTime -= dt;
}

void cStandardScene::resumeDialogTweens() {
    // A frozen pause stops every tween but these two message boxes' drops.
    auto& juggler = platform::Juggler::instance();
    juggler.thaw(toggleBox.get());
    juggler.thaw(confirmation.get());
}

void cStandardScene::displayRewardVideoInfo(const std::string& text) {
    // Taken out and added again, the bar becomes the scene's last child and is drawn over those
    // added before it.
    rewardSprite->removeFromParent();
    rewardSprite->setX(0);
    rewardSprite->setY(zelMain::displayHeight - rewardSprite->height());
    addChild(rewardSprite);
    rewardText->setText(text);
}

void cStandardScene::removeRewardHint() {
    rewardSprite->removeFromParent();
    // displayRewardVideoInfo does not touch alpha, so a bar that was faded out must be made opaque
    // here or its next showing would keep the fade.
    rewardSprite->setAlpha(1);
}

void cStandardScene::showAdBar(double x, double y, double spacing) {
    // The bar hangs in zelMain's overlay container, not in this scene, and its position loses any
    // fraction: 12.9 becomes 12.
    DARavevEDI::load100x100AdBar(&zelMain::zelMainPtr->overlayContainer(), static_cast<std::int32_t>(x),
                                 static_cast<std::int32_t>(y), spacing);
}

void cStandardScene::hideAdBar() {
    DARavevEDI::hideAdBar();
}

void cStandardScene::spawnScoreParticles(double x, double y, double width, int count) {
    cParticleEffects::spawnScoreParticles(*this, x, y, width, count);
}

void cStandardScene::spawnCardShakeParticles(const platform::DisplayObject& sprite, int count, double direction,
                                             double delay) {
    cParticleEffects::spawnCardShakeParticles(*this, sprite, count, direction, delay);
}

void cStandardScene::spawnMapButtonParticles(double dt, platform::DisplayObject& button) {
    // The map glow has its own counter, so its spawn timing does not mix with the chest's.
    cParticleEffects::spawnMapButtonParticles(mapGlowCounter_, dt, button);
}
