/*
 * Checks the text model behind an input box: typing at a caret, deleting on either side of it,
 * selecting the whole text, and filtering what comes in. Text is UTF-8, but length and caret steps
 * count characters, not bytes. The editing calls return whether they changed the text, which the
 * tests use to check the limits.
 */
#include "framework/display/zelInputBoxText.h"

#include <gtest/gtest.h>

namespace {

TEST(zelInputBoxText, TypingBackspaceAndTheCaret) {
    zelInputBoxText box;
    EXPECT_TRUE(box.insert("Ab"));
    EXPECT_TRUE(box.insert("ç"));
    EXPECT_EQ(box.text(), "Abç");
    EXPECT_EQ(box.length(), 3u);
    // The step goes over the whole "ç", not one of its bytes, so the x lands in front of it.
    box.caretLeft();
    EXPECT_TRUE(box.insert("x"));
    EXPECT_EQ(box.text(), "Abxç");
    EXPECT_EQ(box.textBeforeCaret(), "Abx");
    // The two calls remove "x" and then "b", which leaves the caret between "A" and "ç" for
    // deleteForward.
    EXPECT_TRUE(box.backspace());
    EXPECT_TRUE(box.backspace());
    EXPECT_EQ(box.text(), "Aç");
    EXPECT_TRUE(box.deleteForward());
    EXPECT_EQ(box.text(), "A");
    EXPECT_FALSE(box.deleteForward());
    box.caretHome();
    EXPECT_FALSE(box.backspace());
    box.caretEnd();
    EXPECT_TRUE(box.backspace());
    EXPECT_EQ(box.text(), "");
    EXPECT_FALSE(box.backspace());
}

TEST(zelInputBoxText, ControlCharactersAndBrokenBytesNeverEnter) {
    // Just the offending characters or bytes are dropped and the rest is kept: the escape goes but
    // its "[31m" stays. The explicit length 3 is needed because a plain literal would end at the
    // zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"a\tb\nc\rd", "abcd"},
        {std::string("x\0y", 3), "xy"},
        {"\x1b[31mred", "[31mred"},
        {"del\x7f", "del"},
        {"\xc2\x85next", "next"},
        {"bad\xff\xfe", "bad"},
        {"over\xc0\xaflong", "overlong"},
        {"cut\xe2\x82", "cut"},
        {"€ ok", "€ ok"},
        {"line\u2028sep", "linesep"},
    };
    for (const auto& [typed, kept] : cases) {
        zelInputBoxText box;
        box.insert(typed);
        EXPECT_EQ(box.text(), kept);
    }
}

TEST(zelInputBoxText, AtMostSixtyFourCharacters) {
    zelInputBoxText box;
    box.insert(std::string(60, 'a'));
    // The limit counts characters: 60 + 4 = 64, although the result takes 68 bytes.
    box.insert("ééééé"); // only four fit
    EXPECT_EQ(box.length(), 64u);
    EXPECT_EQ(box.text(), std::string(60, 'a') + "éééé");
    EXPECT_FALSE(box.insert("z"));
    box.setText(std::string(100, 'q'));
    EXPECT_EQ(box.text(), std::string(64, 'q'));
}

TEST(zelInputBoxText, APressSelectsTheWholeTextAndTypingReplacesIt) {
    zelInputBoxText box;
    box.setText("Tarnwell");
    box.selectAll();
    EXPECT_TRUE(box.allSelected());
    EXPECT_TRUE(box.insert("K"));
    EXPECT_EQ(box.text(), "K");
    box.selectAll();
    EXPECT_TRUE(box.backspace());
    EXPECT_EQ(box.text(), "");
    box.setText("code");
    box.selectAll();
    box.caretLeft(); // moving the caret drops the selection
    EXPECT_FALSE(box.allSelected());
    // The caret stood at the end and moved one step left, so the X goes between "cod" and "e".
    box.insert("X");
    EXPECT_EQ(box.text(), "codXe");
    box.selectAll();
    EXPECT_FALSE(box.insert("\n")); // nothing typed: the selection stays
    EXPECT_EQ(box.text(), "codXe");
}

} // namespace
