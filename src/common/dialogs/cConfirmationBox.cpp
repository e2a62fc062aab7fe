#include "src/common/dialogs/cConfirmationBox.h"

#include "framework/display/zelButton.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"

#include <algorithm>

namespace {
// The header a little below the frame's top edge, so that its letters never touch it.
constexpr int kHeaderDrop = 8;
// The body's box: centred on the box and as wide as the room inside the frame's border allows, a few units
// clear of it, so that no letter of a long line lies on the border.
constexpr int kBodyMargin = 6;
constexpr int kBodyWidth = 402;

int bodyWidth(const zelDialog& box) {
    return std::min(kBodyWidth, static_cast<int>(box.inside().width) - 2 * kBodyMargin);
}
} // namespace

const char* const cConfirmationBox::CREDITS = "Game Design:\nTarnwell Inc.\n\n"
                                              "Programming:\nTarnwell Inc.\n\n"
                                              "Sound Effects:\nThe Zendral sound studio\n\n"
                                              "Graphics:\nThe Zendral art workshop";

cConfirmationBox::cConfirmationBox(cStandardScene& scene) : scene_(scene) {
    dialog_ = std::make_shared<zelDialog>(WIDTH, HEIGHT);
    dialog_->hide();
    scene_.dialogLayer->addChild(dialog_);
}

void cConfirmationBox::setup(const std::string& headerText, const std::string& bodyText, ButtonCallback yesFunc,
                             ButtonCallback noFunc, double startX, double endY, const std::string& textYes,
                             const std::string& textNo, const std::string& textOK) {
    scene_.requestState(cState::DIALOG_PAUSE);
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    dialog_->setHeader(headerText, cFontManager::getStandardFont(), 42, kHeaderDrop);
    dialog_->removeButtons();
    dialog_->removeText();
    // A box filled anew keeps no text field of the box before it (the coupon entry adds its own after).
    dialog_->removeInputBox();
    const int w = dialog_->frameWidth();
    const int h = dialog_->frameHeight();
    dialog_->addText(bodyText, "body", w / 2, h / 2, bodyWidth(*dialog_), 175, half, 38, "center", "center", true);
    const std::string& up = zelDialog::standardButton;
    const std::string& over = zelDialog::standardButtonOver;
    const std::string& down = zelDialog::standardButtonDown;
    if (!noFunc) {
        dialog_->addButton(cLanguage::getText(textOK), "yes", up, over, down, half, w / 2, h - 60, 0.7,
                           std::move(yesFunc));
    } else {
        dialog_->addButton(cLanguage::getText(textYes), "yes", up, over, down, half, w - 115, h - 60, 0.7,
                           std::move(yesFunc));
        dialog_->addButton(cLanguage::getText(textNo), "no", up, over, down, half, 115, h - 60, 0.7, std::move(noFunc));
    }
    // Above every other dialog of the scene: a question asked over a notice shows over it.
    scene_.dialogLayer->addChild(dialog_);
    dialog_->init(static_cast<int>(startX), -static_cast<int>(dialog_->height()), static_cast<int>(endY));
}

void cConfirmationBox::showCredits() {
    cStandardScene& scene = scene_;
    setup(
        cLanguage::getText("credits"), CREDITS,
        [&scene](const std::string&) {
            scene.requestState(cState::RESUME);
            scene.confirmation->close();
        },
        nullptr, 512, 300, "yes", "no", "close_credits");
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    dialog_->setHeader("", half, 12);
    // The credits take the room of the header: a taller body, from the frame's border down to the button.
    dialog_->removeText();
    const int w = dialog_->frameWidth();
    const int top = static_cast<int>(dialog_->inside().y) + kBodyMargin;
    const auto button = dialog_->getButtonPointer("yes");
    const int bottom = static_cast<int>(button->y()) - kBodyMargin;
    const int height = std::min(275, bottom - top);
    dialog_->addText(CREDITS, "body", w / 2 - bodyWidth(*dialog_) / 2, top + (bottom - top - height) / 2,
                     bodyWidth(*dialog_), height, half, 38, "center", "center");
}
