#pragma once
// The text-input field drawn on the engine's native overlay, above the game: one line of text with a
// caret, typed through SDL's text input while it holds the keyboard focus. Its origin is its centre.
// The overlay is in window pixels; the field is placed at a stage point and scaled with the stage so
// that it covers the placeholder the dialog draws for it.
#include "framework/display/zelInputBoxText.h"
#include "platform/display/Sprite.h"
#include "platform/input/TextInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class zelQuadBatch;
namespace platform {
class Quad;
}

class zelCustomInput : public platform::Sprite {
public:
    // The field's size in stage units (the placeholder takes it).
    static constexpr int FIELD_WIDTH = 360;
    static constexpr int FIELD_HEIGHT = 54;
    static constexpr int TEXT_SIZE = 30;

    zelCustomInput();
    ~zelCustomInput() override;

    const std::string& inputName() const { return editor.text(); }
    void setInputName(const std::string& text);

    // The field's centre at a point of the logical stage.
    void placeAtStagePoint(double stageX, double stageY);

    // Keyboard focus: typed characters, Backspace, Delete, the arrows and Enter reach the field.
    void takeFocus();
    void dropFocus();
    bool hasFocus() const;

    // Enter (key code 13): the focus goes and this runs with the text.
    std::function<void(const std::string&)> onEnter;

    double fieldWidth() const { return FIELD_WIDTH; }
    double fieldHeight() const { return FIELD_HEIGHT; }
    zelInputBoxText& text() { return editor; }

    // A press in the field selects the whole text.
    void pressed();
    void dispose() override;

private:
    void redraw();
    void onKey(int keyCode);
    void blink();

    zelInputBoxText editor;
    std::shared_ptr<platform::Sprite> body;
    std::shared_ptr<platform::Quad> selection;
    std::shared_ptr<zelQuadBatch> label;
    std::shared_ptr<platform::Quad> caret;
    platform::textinput::FocusId focus = 0;
    std::uint64_t keyListener = 0;
    std::uint64_t touchListener = 0;
    std::uint64_t blinkPoller = 0;
};
