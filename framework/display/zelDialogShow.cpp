// Showing and hiding a dialog, and its text-input box.
#include "framework/display/zelDialog.h"

#include "framework/display/zelCustomInput.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMouse.h"
#include "framework/display/zelSprite.h"
#include "framework/events/zelEvent.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/zelHighScores.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/tween/Juggler.h"

#include <cmath>

namespace {

constexpr double kDropSeconds = 0.5;
constexpr int kPlaceholderTextSize = 24;

} // namespace

// Puts the dialog at its start position at once and then slides only y; the end of the tween sets
// both coordinates again so that it rests exactly on target. The dialog must already be owned by a
// shared_ptr, since shared_from_this throws otherwise.
void zelDialog::init(int startX, int startY, int endY, double delay) {
    // A dialog dropped in again while it drops out must not be hidden by the earlier tween's end.
    platform::Juggler::instance().removeTweens(this);
    setVisible(true);
    setX(startX);
    setY(startY);
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    platform::Juggler::instance().tween(self, kDropSeconds, {{"y", static_cast<double>(endY)}}, "easeOut", delay,
                                        [this, startX, endY] {
                                            setX(std::trunc(static_cast<double>(startX)));
                                            setY(std::trunc(static_cast<double>(endY)));
                                        });
}

void zelDialog::close() {
    zelMouse::bMouseClick = false;
    platform::Juggler::instance().removeTweens(this);
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    // A dialog 200 high moves to y 700, so with its origin at mid height its top edge ends at 600.
    // Hiding waits for the end of the tween, and the input box stays until then.
    platform::Juggler::instance().tween(self, kDropSeconds, {{"y", 600 + height() / 2}}, "easeInBack", 0,
                                        [this] { hide(); });
}

void zelDialog::hide() {
    setVisible(false);
    removeInputBox();
}

// The input sits in the engine's overlay, not among the dialog's children, so it does not inherit
// the dialog's position. inputX and inputY stay in dialog units and are converted anew on each
// call.
void zelDialog::placeInput() {
    if (!input) {
        return;
    }
    const auto centre = localToGlobal({inputX, inputY});
    input->placeAtStagePoint(centre.x, centre.y);
}

// The input and its drawn placeholder are created together on the first call and reused later, so
// the code after the creation blocks can rely on both. The placeholder shows first; the real field
// appears when it is pressed.
void zelDialog::enableInputBox(double x, double y, const std::string& defaultText, bool bPlayerNameBox) {
    const bool first = !input;
    if (first) {
        input = std::make_shared<zelCustomInput>();
        if (bPlayerNameBox) {
            input->setInputName(zelHighScores::loadName());
        }
    }
    if (bPlayerNameBox) {
        input->onEnter = [](const std::string& name) { zelHighScores::writeName(name); };
    } else {
        input->onEnter = nullptr; // what is typed here (a coupon code) is never kept as the player's name
    }
    input->setInputName(defaultText);
    inputX = x;
    inputY = y;
    defaultInputText = defaultText;

    placeInput();
    // removeInputBox detaches the input, so a later call has to attach it again; the parent test
    // keeps a repeated call from adding it twice.
    if (auto* engine = platform::Engine::current(); engine != nullptr && input->parent() == nullptr) {
        engine->overlay().addChild(input);
    }
    bInputEnabled = true;

    const int w = static_cast<int>(input->fieldWidth());
    const int h = static_cast<int>(input->fieldHeight());
    if (first) {
        // Two units of white border: a single one fades away where the window shows the stage at half size.
        constexpr int kBorder = 2;
        platform::Bitmap box(w, h, 0xFFFFFFFFu);
        box.fillRect(kBorder, kBorder, w - 2 * kBorder, h - 2 * kBorder, 0xFF000000u);
        placeholderTexture = zelTexture::fromBitmapData(std::move(box));
        placeholder = std::make_shared<zelSprite>();
        placeholder->addChild(std::make_shared<zelImage>(placeholderTexture));
        placeholderLabel = std::make_shared<zelQuadBatch>(w, h, cFontManager::getStandardFont());
        placeholderLabel->setDefaults("center", "center", kPlaceholderTextSize, cFontManager::getStandardFont());
        placeholderLabel->setTouchable(false);
        placeholder->addChild(placeholderLabel);
        // The field is centred on x and y, so the top-left corner lies half a size back: x 300 and
        // width 200 give 200.
        placeholder->setX(x - w / 2.0);
        placeholder->setY(y - h / 2.0);
        addChild(placeholder);
        placeholder->setTouchable(true);
        placeholderListener =
            placeholder->addEventListener(zelEvent::MOUSE_DOWN, [this](platform::Event&) { onPlaceholderDown(); });
    }
    placeholderLabel->setText(defaultText);

    input->setVisible(false);
    placeholder->setVisible(true);
}

void zelDialog::onPlaceholderDown() {
    // bInputEnabled is false once the box has been removed, so a press after that does not bring
    // the field back.
    if (!input || !bInputEnabled) {
        return;
    }
    input->setVisible(true);
    placeholder->setVisible(false);
    placeInput();
    input->takeFocus();
    // The release of this press lands on the field, which selects its whole text.
    input->pressed();
}

// Detaches the field but keeps the object, so getInputName can still read it after the dialog has
// closed. The flag makes a second call do nothing.
void zelDialog::removeInputBox() {
    if (!input || !bInputEnabled) {
        return;
    }
    bInputEnabled = false;
    if (placeholder) {
        placeholder->setVisible(false);
    }
    input->dropFocus();
    input->removeFromParent();
}

void zelDialog::setInputBoxVisiblity(bool visible) {
    if (input) {
        input->setVisible(visible);
    }
}

void zelDialog::setInputName(const std::string& text) {
    if (input) {
        input->setInputName(text);
    }
}

std::string zelDialog::getInputName() const {
    return input ? input->inputName() : DEFAULT_INPUT_NAME;
}

void zelDialog::update(double) {
    // Repeated on each update so that the overlay field follows the dialog while a tween moves it.
    placeInput();
}
