/*
 * Sends text to one focus shared by the whole program and checks which callback receives it.
 * Taking the focus displaces the earlier holder and returns an id for later queries and release.
 */
#include "platform/input/TextInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

SDL_Event textEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event is zeroed and the copy stops one byte short, so even a cut text stays terminated.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

TEST(TextInput, OnlyTheFieldWithTheFocusGetsTheText) {
    namespace ti = platform::textinput;
    std::string a, b;
    int aLost = 0;
    ti::deliver("nobody");
    const auto ida = ti::takeFocus([&](std::string_view t) { a += t; }, [&] { ++aLost; });
    EXPECT_TRUE(ti::handleEvent(textEvent("hé")));
    const auto idb = ti::takeFocus([&](std::string_view t) { b += t; });
    EXPECT_EQ(aLost, 1);
    EXPECT_FALSE(ti::hasFocus(ida));
    EXPECT_TRUE(ti::handleEvent(textEvent("x")));
    ti::releaseFocus(ida); // a stale id changes nothing
    EXPECT_TRUE(ti::hasFocus(idb));
    ti::releaseFocus(idb);
    EXPECT_FALSE(ti::anyFocus());
    // Without a focus the event still counts as handled, but its text goes nowhere.
    EXPECT_TRUE(ti::handleEvent(textEvent("lost")));
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    EXPECT_FALSE(ti::handleEvent(other));
    EXPECT_EQ(a, "hé");
    EXPECT_EQ(b, "x");
}

} // namespace
