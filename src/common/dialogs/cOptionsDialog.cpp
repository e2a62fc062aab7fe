/*
 * Fills the options box from the game's global settings and writes the player's changes back. The
 * constructor loads the dialog once and hides it; after that show() refreshes the opt-out boxes
 * and pauses the scene, and updateSliders() copies the slider positions into the volumes.
 * buttonPressed() receives every button by its identifier. The branches that close the dialog
 * clear open_, while those that only put a question over it leave it set.
 */
#include "src/common/dialogs/cOptionsDialog.h"

#include "framework/display/zelCheckBox.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/sound/zelVolume.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/utils/zelString.h"
#include "platform/embed/Embedded.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"

#include <algorithm>
#include <cctype>

cOptionsDialog::cOptionsDialog(cStandardScene& scene) : scene_(scene) {
    // The button callback holds a plain this, so this object must still exist whenever the dialog
    // reports a press.
    dialog_ = zelDialog::load(
        platform::embedded::text("dialogs/options.xml"), [this](const std::string& id) { buttonPressed(id); },
        cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
    dialog_->setSliderPos("Music", zelVolume::musicVolume);
    dialog_->setSliderPos("Sfx", zelVolume::sfxVolume);
    dialog_->hide();
    dialog_->setButtonVisibility("btnTP", true);
    dialog_->setButtonVisibility("close1", true);
    dialog_->setButtonVisibility("menu", true);
    // The button keeps the identifier "menu" under its new caption, so buttonPressed() has to ask
    // isMainMenu() again to choose between the credits and the quit question.
    if (scene_.isMainMenu()) {
        dialog_->updateButtonText(cLanguage::getText("credits"), "menu");
    }
    scene_.dialogLayer->addChild(dialog_);
}

void cOptionsDialog::show() {
    dialog_->setCheckBoxState("checkBox", cMain::bDisableVideoRewards);
    // Set although the box is hidden just below: saveChoices() reads both boxes back, so a stale
    // state here would overwrite the saved choice on close.
    dialog_->setCheckBoxState("checkBoxFreePlay", cMain::bDisableFreePlayDay);
    dialog_->setButtonVisibility("btnWhat", true);
    dialog_->setButtonVisibility("btnWhatFreePlay", false);
    for (const auto& box : dialog_->checkBoxes()) {
        box->setVisible(box->name() != "checkBoxFreePlay");
    }
    for (const auto& text : dialog_->texts()) {
        if (text->identifier == "freePlayText") {
            text->setVisible(false);
        } else if (text->identifier == "rewardText") {
            text->setVisible(true);
        }
    }
    open_ = true;
    scene_.requestState(cState::DIALOG_PAUSE);
    // Starts centred across the screen and one dialog height above its top edge, then moves to the
    // middle.
    dialog_->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(dialog_->height()),
                  static_cast<int>(zelMain::displayHeight / 2));
}

void cOptionsDialog::updateSliders() {
    // Without this check a hidden dialog would keep writing its old slider positions over the
    // volumes.
    if (!dialog_->visible()) {
        return;
    }
    zelVolume::musicVolume = dialog_->getSliderPos("Music");
    zelVolume::sfxVolume = dialog_->getSliderPos("Sfx");
    if (cSoundManager::instance) {
        cSoundManager::instance->updateAllMusicVolume();
    }
}

void cOptionsDialog::saveChoices() {
    // Each flag is assigned before its save call, which takes no argument and has to find the new
    // value in cMain.
    cMain::bDisableVideoRewards = dialog_->getCheckBoxState("checkBox");
    cMain::saveVideoRewardsState();
    cMain::bDisableFreePlayDay = dialog_->getCheckBoxState("checkBoxFreePlay");
    cMain::saveFreePlayDayState();
    cMain::saveCardInfo();
}

void cOptionsDialog::buttonPressed(const std::string& identifier) {
    std::string id = identifier;
    // Identifiers are compared in lower case from here on, so "btnWhat" arrives as "btnwhat" and
    // new branches must use lower-case names. The unsigned char parameter matters, as std::tolower
    // is undefined for negative values.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    zelVolume::save();
    const int centreX = static_cast<int>(zelMain::displayWidth / 2);
    const int centreY = static_cast<int>(zelMain::displayHeight / 2);
    // The callbacks below capture the scene and not this object, so an answer given after the
    // dialog has closed needs only the scene to be alive.
    cStandardScene& scene = scene_;
    if (id == "close1") {
        open_ = false;
        saveChoices();
        // Of the three branches that close the dialog only this one requests RESUME; the others
        // first hand over to another call on the scene.
        scene.requestState(cState::RESUME);
        dialog_->close();
    } else if (id == "menu") {
        open_ = false;
        saveChoices();
        if (scene.isMainMenu()) {
            scene.showCredits();
        } else {
            scene.setupConfirmation(
                cLanguage::getText("quit"), cLanguage::getText("quit_menu_body"),
                [&scene](const std::string& i) { scene.quitResult(i); },
                [&scene](const std::string& i) { scene.quitResult(i); }, centreX, centreY);
        }
        dialog_->close();
    } else if (id == "next" || id == "prev") {
        const std::int32_t count = std::max<std::int32_t>(1, cMain::totalCardBacks);
        // Wraps at both ends. With 5 card backs, "prev" from 0 gives -1 % 5 = -1, then (-1 + 5) %
        // 5 = 4; "next" from 4 gives 0. The second step is needed because % keeps the minus sign,
        // and the lower bound of 1 on count prevents a division by zero.
        cMain::cardBackIndex = ((cMain::cardBackIndex + (id == "next" ? 1 : -1)) % count + count) % count;
        scene.updateCardBack();
    } else if (id == "lock") {
        scene.setupConfirmation(
            cLanguage::getText("locked"), cLanguage::getText("locked_body_cards"),
            [&scene](const std::string& i) { scene.closeConf(i); }, nullptr, centreX, centreY);
    } else if (id == "btnwhat") {
        scene.setupConfirmation(
            cLanguage::getText("reward_videos"), cLanguage::getText("reward_videos_body"),
            [&scene](const std::string& i) { scene.closeConf(i); }, nullptr, centreX, centreY);
    } else if (id == "btntp") {
        open_ = false;
        scene.yesOptIn();
        dialog_->close();
    }
}
