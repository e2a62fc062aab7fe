/*
 * Drives the text field with made-up SDL text events and native key presses, the two paths by
 * which typing reaches it. Focus is shared between the fields: the field that holds it receives
 * the text, and taking it removes it from the previous holder.
 */
#include "framework/display/zelCustomInput.h"

#include "platform/runtime/NativeStage.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event was zeroed, so leaving the last byte alone keeps the text terminated; longer text
    // is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    platform::textinput::handleEvent(e);
}

TEST(zelCustomInput, TypedTextBackspaceAndEnterWhileFocused) {
    loadGameArt();
    auto input = std::make_shared<zelCustomInput>();
    std::string entered;
    int enters = 0;
    input->onEnter = [&](const std::string& text) {
        entered = text;
        ++enters;
    };
    type("ignored"); // no focus yet
    EXPECT_EQ(input->inputName(), "");
    input->takeFocus();
    type("AB12");
    // Control characters are dropped: the Backspace that follows removes the "2", not one of
    // these.
    type("\x01\t");
    platform::NativeStage::instance().keyDown(8);
    EXPECT_EQ(input->inputName(), "AB1");
    platform::NativeStage::instance().keyDown(13);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(entered, "AB1");
    EXPECT_FALSE(input->hasFocus());
    type("Z");
    platform::NativeStage::instance().keyDown(13);
    EXPECT_EQ(input->inputName(), "AB1");
    EXPECT_EQ(enters, 1);
}

TEST(zelCustomInput, APressSelectsAllAndTheNextKeyReplacesIt) {
    loadGameArt();
    auto input = std::make_shared<zelCustomInput>();
    input->setInputName("Enter code here");
    input->takeFocus();
    input->pressed();
    type("X");
    EXPECT_EQ(input->inputName(), "X");
    auto other = std::make_shared<zelCustomInput>();
    other->takeFocus(); // the first field loses the focus
    EXPECT_FALSE(input->hasFocus());
    type("Y");
    EXPECT_EQ(other->inputName(), "Y");
    EXPECT_EQ(input->inputName(), "X");
    // Disposing must also give up the focus, or typing would go on to a dead field.
    other->dispose();
    EXPECT_FALSE(platform::textinput::anyFocus());
}

} // namespace
