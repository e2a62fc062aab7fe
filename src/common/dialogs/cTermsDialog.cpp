/*
 * Puts the terms box over a scene and carries out the player's answer. show() builds the dialog on
 * its first call, shares it with the scene as gdprDialog and reuses it later. Accepting resumes
 * the scene and opts in, quitting opts out and ends the game, and the two reading buttons leave
 * the box open.
 */
#include "src/common/dialogs/cTermsDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelMain.h"
#include "framework/text/cFontManager.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/DebugLog.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"

std::string cTermsDialog::pageAddress(const std::string& path) {
    const std::string host = ZENDRAL_PUBLISHER_HOST;
    // The path is appended as it stands, so it must begin with a slash. An empty host yields an
    // empty address, which buttonPressed() tests before opening a page.
    return host.empty() ? std::string() : "https://" + host + path;
}

void cTermsDialog::show() {
    platform::debugLog("EU Country detected: yesOptIn called.");
    if (!dialog_) {
        dialog_ = zelDialog::load(
            platform::embedded::text("dialogs/gdpr.xml"), [this](const std::string& id) { buttonPressed(id); },
            cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
        // The two reading buttons stand side by side: their captions read alike.
        zelButton::captionAlike(
            {dialog_->getButtonPointer("btnTerms").get(), dialog_->getButtonPointer("btnPrivacy").get()});
        dialog_->hide();
        scene_.gdprDialog = dialog_;
    }
    scene_.dialogLayer->addChild(dialog_);
    open_ = true;
    dialog_->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(dialog_->height()),
                  static_cast<int>(zelMain::displayHeight / 2), 0.25);
    scene_.requestState(cState::DIALOG_PAUSE);
    // A confirmation still on screen is closed so that it does not compete with the terms; the
    // scene may also have none, hence the pointer test.
    if (scene_.confirmation && scene_.confirmation->visible()) {
        scene_.closeConf();
    }
}

void cTermsDialog::buttonPressed(const std::string& identifier) {
    // Identifiers are compared exactly, without the lower-casing of the options dialog, so they
    // must match the dialog file letter for letter.
    if (identifier == "btnAccept") {
        open_ = false;
        scene_.requestState(cState::RESUME);
        dialog_->close();
        scene_.bWaitingForGDPR = false;
        DARavevEDI::serviceTermsOptIn();
    } else if (identifier == "btnTerms" || identifier == "btnPrivacy") {
        const std::string address = pageAddress(identifier == "btnTerms" ? "/tos.php" : "/pp.php");
        if (address.empty()) {
            platform::debugLog("No publisher host is set: the " + identifier + " page cannot open.");
        } else {
            DARavevEDI::loadStageWebView(address, nullptr);
        }
    } else if (identifier == "btnQuitTerms") {
        // The opt-out is sent before the quit is requested. The box stays up and bWaitingForGDPR
        // is left alone, so the terms remain unanswered until the game ends.
        DARavevEDI::serviceTermsOptOut();
        DARavevEDI::requestQuit();
    }
}
