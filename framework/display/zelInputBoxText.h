#pragma once
// The editing side of the text-input box: one line of UTF-8 text with a caret. It takes at most
// MAX_CHARS characters and never a control character, whatever the keyboard or a paste sends.
#include <cstddef>
#include <string>
#include <string_view>

class zelInputBoxText {
public:
    static constexpr std::size_t MAX_CHARS = 64;

    const std::string& text() const { return text_; }
    // Replaces the text (cleaned and cut like typed text); the caret goes to the end.
    void setText(std::string_view text);

    // Characters typed (an SDL text-input event) or pasted; a selection is replaced. Answers whether
    // anything changed.
    bool insert(std::string_view utf8);
    bool backspace();
    bool deleteForward();
    void caretLeft();
    void caretRight();
    void caretHome();
    void caretEnd();

    // A press in the field selects the whole text: the next character typed replaces it.
    void selectAll();
    bool allSelected() const { return allSelected_; }

    // Caret position in characters, and the text before it (for drawing the caret).
    std::size_t caret() const { return caret_; }
    std::string textBeforeCaret() const;
    std::size_t length() const;

    // Characters are code points; invalid bytes are dropped.
    static std::string clean(std::string_view utf8, std::size_t maxChars);

private:
    std::size_t byteOffset(std::size_t chars) const;
    bool eraseSelection();

    std::string text_;
    std::size_t caret_ = 0;
    bool allSelected_ = false;
};
