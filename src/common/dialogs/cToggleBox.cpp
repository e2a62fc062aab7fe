#include "src/common/dialogs/cToggleBox.h"

#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "platform/runtime/DebugLog.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"

namespace {
// The header a little below the frame's top edge, so that its letters never touch it.
constexpr int kHeaderDrop = 8;
} // namespace

cToggleBox::cToggleBox(cStandardScene& scene) : scene_(scene) {
    dialog_ = std::make_shared<zelDialog>(WIDTH, HEIGHT);
    dialog_->hide();
    scene_.dialogLayer->addChild(dialog_);
}

void cToggleBox::setup(const std::string& headerText, const std::string& bodyText, const std::string& toggleId,
                       std::function<void()> cbFunc, double scale) {
    platform::debugLog("toggle box: " + toggleId);
    scene_.requestState(cState::DIALOG_PAUSE);
    toggleCallback_ = std::move(cbFunc);
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    dialog_->setHeader(headerText, cFontManager::getStandardFont(), 42, kHeaderDrop);
    dialog_->removeButtons();
    dialog_->removeText();
    dialog_->removeCheckBoxes();
    dialog_->addText(bodyText, "body", 22, 60, 402, 200, half, 24, "center", "center");
    dialog_->addCheckBox("toggle", 120, 287, "check_mark", "check_box");
    dialog_->setCheckBoxState("toggle", false);
    dialog_->addText(cLanguage::getText("dont_show_again"), "toggletext", 150, 272, 300, 30, half, 24, "left",
                     "center");
    dialog_->addButton(cLanguage::getText("ok"), "ok", zelDialog::standardButton, zelDialog::standardButtonOver,
                       zelDialog::standardButtonDown, half, dialog_->frameWidth() / 2, dialog_->frameHeight() - 44, 0.5,
                       [this](const std::string& id) { closeToggle(id); });
    open_ = true;
    const int centreX = static_cast<int>(zelMain::displayWidth / 2);
    const int centreY = static_cast<int>(zelMain::displayHeight / 2);
    dialog_->init(centreX, -static_cast<int>(dialog_->height()), centreY);
    dialog_->setScale(scale);
    currentToggleId_ = toggleId;
}

void cToggleBox::closeToggle(const std::string&) {
    if (dialog_->getCheckBoxState("toggle")) {
        cMain::saveToggle(currentToggleId_, true);
        platform::debugLog("toggle box: " + currentToggleId_ + " switched off");
    }
    open_ = false;
    auto callback = std::move(toggleCallback_);
    toggleCallback_ = nullptr;
    scene_.requestState(cState::RESUME);
    dialog_->close();
    if (callback) {
        callback();
    }
}
