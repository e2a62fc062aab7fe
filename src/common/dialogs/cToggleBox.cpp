#include "src/common/dialogs/cToggleBox.h"

#include "framework/display/zelCheckBox.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/runtime/DebugLog.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"

#include <algorithm>
#include <cmath>

namespace {
// The header a little below the frame's top edge, so that its letters never touch it.
constexpr int kHeaderDrop = 8;
// Texts keep a few units clear of the frame's border.
constexpr int kMargin = 6;
// The tick box and its label stand as one row, centred on the box, the label this far right of the tick.
constexpr int kRowGap = 10;
constexpr int kRowY = 287;
constexpr int kLabelSlack = 12;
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
    const platform::Rect& inside = dialog_->inside();
    const int left = static_cast<int>(inside.x) + kMargin;
    const int room = static_cast<int>(inside.width) - 2 * kMargin;
    dialog_->addText(bodyText, "body", left, 60, std::min(room, 402), 200, half, 24, "center", "center");
    // The tick and its label stand as one row whose middle is the box's middle line; the label's box is as
    // wide as its text (in the room left beside the tick).
    auto tick = dialog_->addCheckBox("toggle", 0, kRowY, "check_mark", "check_box");
    dialog_->setCheckBoxState("toggle", false);
    const double tickWidth = tick->width();
    const std::string labelText = cLanguage::getText("dont_show_again");
    const int labelRoom = room - static_cast<int>(tickWidth) - kRowGap;
    zelQuadBatch measure;
    const double textWidth = half->fillQuadBatch(measure, labelRoom, 30, labelText, 24, 0xFFFFFF, "left", "center");
    // A few units more than the text, which the layout wants beyond the last letter's advance.
    const int labelWidth = std::min(labelRoom, static_cast<int>(std::ceil(textWidth)) + kLabelSlack);
    const double rowLeft = dialog_->frameWidth() / 2.0 - (tickWidth + kRowGap + textWidth) / 2;
    tick->setX(tick->x() + rowLeft + tickWidth / 2);
    dialog_->addText(labelText, "toggletext", static_cast<int>(std::lround(rowLeft + tickWidth)) + kRowGap, kRowY - 15,
                     labelWidth, 30, half, 24, "left", "center");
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
