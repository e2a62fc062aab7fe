// The scene base's entry points of the shared dialogs (the dialogs themselves are in dialogs/).
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "platform/runtime/DebugLog.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cCoinShopDialog.h"
#include "src/common/dialogs/cConfirmationBox.h"
#include "src/common/dialogs/cGetCoinsDialog.h"
#include "src/common/dialogs/cOptionsDialog.h"
#include "src/common/dialogs/cTermsDialog.h"
#include "src/common/dialogs/cToggleBox.h"
#include "src/core/cMain.h"

// Does nothing while coinShop_ is null; the other entry points here guard their dialog the same
// way, so callers need no check of their own.
void cStandardScene::showCoinStore(int tab) {
    if (coinShop_) {
        coinShop_->show(tab);
    }
}

// While getCoins_ is null the closeCallback is dropped without being run, so a caller cannot count
// on it to continue its own flow.
void cStandardScene::showCoinsBox(std::function<void()> closeCallback) {
    if (getCoins_) {
        getCoins_->show(std::move(closeCallback));
    }
}

void cStandardScene::showOptionsScreen() {
    if (optionsDialog_) {
        optionsDialog_->show();
    }
}

void cStandardScene::showCredits() {
    if (confirmationBox_) {
        confirmationBox_->showCredits();
    }
}

// Both callbacks are moved on into the box. While confirmationBox_ is null neither one is run and
// no box shows.
void cStandardScene::setupConfirmation(const std::string& headerText, const std::string& bodyText,
                                       ButtonCallback yesFunc, ButtonCallback noFunc, double startX, double endY,
                                       const std::string& textYes, const std::string& textNo,
                                       const std::string& textOK) {
    if (confirmationBox_) {
        confirmationBox_->setup(headerText, bodyText, std::move(yesFunc), std::move(noFunc), startX, endY, textYes,
                                textNo, textOK);
    }
}

void cStandardScene::setupToggleBox(const std::string& headerText, const std::string& bodyText,
                                    const std::string& toggleId, std::function<void()> cbFunc, double scale) {
    if (toggleBox_) {
        toggleBox_->setup(headerText, bodyText, toggleId, std::move(cbFunc), scale);
    }
}

void cStandardScene::closeDialog(const std::shared_ptr<zelDialog>& dialog, bool bResume) {
    if (bResume) {
        requestState(cState::RESUME);
    }
    // The test comes after the request because dialog is a reference: if it names a scene field
    // that was reset while RESUME was handled, it reads as null here.
    if (dialog) {
        dialog->close();
    }
}

// The button id is ignored, so this serves as a button callback and as a plain call. It asks for
// no state; closeConfResume is the variant that also resumes.
void cStandardScene::closeConf(const std::string&) {
    if (confirmation) {
        confirmation->close();
    }
}

void cStandardScene::closeConfResume(const std::string&) {
    requestState(cState::RESUME);
    closeConf();
}

void cStandardScene::closeConfRewardFailed(const std::string&) {
    // A card game offers its rescue again in its own override.
    closeConfResume();
}

void cStandardScene::noRewardPress(const std::string&) {
    closeConf();
}

void cStandardScene::closeTeaser(const std::string&) {
    closeConfResume();
}

// Any id other than "yes", the empty one included, counts as staying: quitResult("no") requests
// RESUME and then closes the confirmation.
void cStandardScene::quitResult(const std::string& id) {
    if (id == "yes") {
        // The confirmation is not closed here, since the scene may already be left when the
        // request returns.
        requestState(cState::PREVIOUS_STATE);
    } else {
        closeConfResume();
    }
}

void cStandardScene::yesOptIn(const std::string&) {
    if (termsDialog_) {
        termsDialog_->show();
    }
}

void cStandardScene::noOptIn() {
    bWaitingForGDPR = false;
    platform::debugLog("Data consent not required: noOptIn called.");
}
