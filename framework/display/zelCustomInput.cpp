/*
 * Runs a one-line text field by sending typed text, editing keys and presses to one text editor,
 * then rebuilding the picture from it in redraw(). takeFocus() hooks up three outside sources, the
 * text input, the key-down listener and the frame poller, and dropFocus() unhooks them; an id of 0
 * means not registered. The callbacks hold a bare this pointer, so the focus has to be dropped
 * before the field goes. Enter takes another way out: it ends the focus and hands the text to
 * onEnter.
 */
#include "framework/display/zelCustomInput.h"

#include "framework/text/cFontManager.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <algorithm>

namespace {

constexpr int kPadding = 10;
constexpr std::int64_t kBlinkMs = 530;

} // namespace

zelCustomInput::zelCustomInput() {
    // Drawn in stage units inside a body that is scaled to the window, centred on the field's origin.
    body = std::make_shared<platform::Sprite>();
    auto edge = std::make_shared<platform::Quad>(FIELD_WIDTH, FIELD_HEIGHT, 0xFFFFFF);
    // Four units smaller each way and moved in by 2, so the white quad behind shows as a border 2
    // units thick.
    auto inside = std::make_shared<platform::Quad>(FIELD_WIDTH - 4, FIELD_HEIGHT - 4, 0x101018);
    inside->setX(2);
    inside->setY(2);
    selection = std::make_shared<platform::Quad>(1, TEXT_SIZE, 0x2d56a8);
    selection->setX(kPadding);
    selection->setY((FIELD_HEIGHT - TEXT_SIZE) / 2.0);
    label = std::make_shared<zelQuadBatch>(FIELD_WIDTH - 2 * kPadding, FIELD_HEIGHT, cFontManager::getStandardFont());
    label->setDefaults("left", "center", TEXT_SIZE, cFontManager::getStandardFont());
    label->setX(kPadding);
    label->setTouchable(false);
    caret = std::make_shared<platform::Quad>(3, TEXT_SIZE, 0xFFFFFF);
    caret->setY((FIELD_HEIGHT - TEXT_SIZE) / 2.0);
    caret->setVisible(false);
    body->addChild(edge);
    body->addChild(inside);
    body->addChild(selection);
    body->addChild(label);
    body->addChild(caret);
    // Half the size back, (-180, -27), so scaling the field grows it evenly round the point it was
    // placed at.
    body->setX(-FIELD_WIDTH / 2.0);
    body->setY(-FIELD_HEIGHT / 2.0);
    addChild(body);
    touchListener = addEventListener(platform::Event::TOUCH, [this](platform::Event& event) {
        auto& touches = static_cast<platform::TouchEvent&>(event);
        if (touches.getTouch(this, platform::TouchPhase::Began) ||
            touches.getTouch(this, platform::TouchPhase::Ended)) {
            pressed();
        }
    });
    redraw();
}

zelCustomInput::~zelCustomInput() {
    dropFocus();
}

// May run before the destructor: the ids are zeroed as they are released, so the second
// dropFocus() finds no listener or poller to remove.
void zelCustomInput::dispose() {
    dropFocus();
    if (touchListener != 0) {
        removeEventListener(platform::Event::TOUCH, touchListener);
        touchListener = 0;
    }
    platform::Sprite::dispose();
}

void zelCustomInput::setInputName(const std::string& text) {
    editor.setText(text);
    redraw();
}

// Stage to window: scale first, then add the viewport's corner. With scale 2 and a viewport at x =
// 100, stage x 300 lands at 700. Without an engine the point is used unchanged.
void zelCustomInput::placeAtStagePoint(double stageX, double stageY) {
    double scale = 1, offsetX = 0, offsetY = 0;
    if (auto* engine = platform::Engine::current()) {
        scale = engine->contentScaleFactor();
        offsetX = engine->viewPort().x;
        offsetY = engine->viewPort().y;
    }
    setScale(scale);
    setX(offsetX + stageX * scale);
    setY(offsetY + stageY * scale);
}

void zelCustomInput::pressed() {
    editor.selectAll();
    redraw();
}

bool zelCustomInput::hasFocus() const {
    return platform::textinput::hasFocus(focus);
}

void zelCustomInput::takeFocus() {
    // A second registration would overwrite the stored ids, and the first listener and poller
    // could then no longer be removed.
    if (hasFocus()) {
        return;
    }
    focus = platform::textinput::takeFocus(
        [this](std::string_view typed) {
            if (editor.insert(typed)) {
                redraw();
            }
        },
        [this] { dropFocus(); });
    keyListener = platform::NativeStage::instance().addEventListener(
        platform::KeyboardEvent::KEY_DOWN,
        [this](platform::Event& event) { onKey(static_cast<platform::KeyboardEvent&>(event).keyCode); });
    blinkPoller = platform::addFramePoller([this] { blink(); });
    redraw();
}

// Can be called at any time, also by the text input itself through the second callback given in
// takeFocus().
void zelCustomInput::dropFocus() {
    platform::textinput::releaseFocus(focus);
    focus = 0;
    if (keyListener != 0) {
        platform::NativeStage::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, keyListener);
        keyListener = 0;
    }
    if (blinkPoller != 0) {
        platform::removeFramePoller(blinkPoller);
        blinkPoller = 0;
    }
    if (caret) {
        caret->setVisible(false);
    }
}

void zelCustomInput::onKey(int keyCode) {
    switch (keyCode) {
    case platform::key::ENTER: {
        dropFocus();
        if (onEnter) {
            // Runs a copy, so the handler may replace or clear onEnter while it is being called.
            auto enter = onEnter;
            enter(editor.text());
        }
        return;
    }
    case platform::key::BACKSPACE:
        editor.backspace();
        break;
    case platform::key::DELETE:
        editor.deleteForward();
        break;
    case platform::key::LEFT:
        editor.caretLeft();
        break;
    case platform::key::RIGHT:
        editor.caretRight();
        break;
    default:
        return;
    }
    redraw();
}

void zelCustomInput::blink() {
    if (caret && hasFocus()) {
        // Lit in even periods of 530 ms: at 1000 ms the quotient is 1 and the caret is hidden, at
        // 1100 ms it is 2 and shown. With the whole text selected it stays lit.
        caret->setVisible((platform::Clock::now() / kBlinkMs) % 2 == 0 || editor.allSelected());
    }
}

void zelCustomInput::redraw() {
    label->setText(editor.text());
    // The caret stands after the text before it, measured at the size the label shrank to.
    double before = 0;
    if (auto* font = cFontManager::getStandardFont(); font != nullptr && editor.caret() > 0) {
        const double boxW = FIELD_WIDTH - 2 * kPadding;
        zelQuadBatch measure;
        // This pass is only for lastFontSize, the size at which the whole text fits the box. The
        // second pass uses that size for the part before the caret, in a box eight times as wide.
        font->fillQuadBatch(measure, boxW, FIELD_HEIGHT, editor.text(), TEXT_SIZE, 0xFFFFFF, "left", "center");
        const double size = font->lastFontSize;
        measure.reset();
        before = font->fillQuadBatch(measure, boxW * 8, FIELD_HEIGHT, editor.textBeforeCaret(), size, 0xFFFFFF, "left",
                                     "center", false);
    }
    const double maxX = FIELD_WIDTH - kPadding;
    // A text part 100 wide puts the caret at 111; a long one stops it at 350, inside the right
    // padding.
    caret->setX(std::min(kPadding + before + 1, maxX));
    selection->setVisible(editor.allSelected());
    // Spans the text before the caret, held between 1 and 340 units, so it covers the whole text
    // only with the caret at the end.
    selection->setQuadSize(std::max(1.0, std::min(before, maxX - kPadding)), TEXT_SIZE);
    // Shows the caret at once after an edit, until the next blink() sets it by the clock.
    caret->setVisible(hasFocus());
}
