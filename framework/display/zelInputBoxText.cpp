/*
 * Edits a UTF-8 string through a caret counted in code points, not bytes. Text enters through
 * setText and insert, which pass it through clean, so text_ holds whole valid sequences and
 * byteOffset can find a character by skipping continuation bytes. Selection is all or nothing:
 * edits go through eraseSelection first, and caret moves drop it.
 */
#include "framework/display/zelInputBoxText.h"

#include <cstdint>

namespace {

// Decodes one UTF-8 sequence at s[i]; answers its length (0 for an invalid one) and the code point.
std::size_t decode(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 starts with 110, so 2. A stray
    // continuation byte such as 0x80 matches no case and gives 0.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        return 0;
    }
    // Keeps the first byte's payload bits. For length 2 the mask is 0x1F, so 0xC3 gives 3, and a
    // following 0xA9 makes (3 << 6) | 0x29 = 0xE9.
    cp = len == 1 ? b : b & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            return 0;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. 0xC0 0x80 decodes to
    // 0, below 0x80, and is refused.
    static constexpr std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0; // overlong forms and surrogates are not characters
    }
    return len;
}

bool isControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

std::size_t countChars(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

} // namespace

std::string zelInputBoxText::clean(std::string_view utf8, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size() && chars < maxChars;) {
        std::uint32_t cp = 0;
        const std::size_t len = decode(utf8, i, cp);
        if (len == 0) {
            // Skips a single byte, so that a valid character right after a broken one survives:
            // 0xC3 followed by "a" keeps the "a".
            ++i;
            continue;
        }
        if (!isControl(cp)) {
            out.append(utf8.substr(i, len));
            ++chars;
        }
        i += len;
    }
    return out;
}

std::size_t zelInputBoxText::length() const {
    return countChars(text_);
}

// Turns a character count into a byte index. If the first character takes two bytes, 1 gives 2; a
// count at or past the end gives the size in bytes.
std::size_t zelInputBoxText::byteOffset(std::size_t chars) const {
    std::size_t i = 0;
    for (std::size_t n = 0; i < text_.size(); ++i) {
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
            if (n == chars) {
                return i;
            }
            ++n;
        }
    }
    return text_.size();
}

std::string zelInputBoxText::textBeforeCaret() const {
    return text_.substr(0, byteOffset(caret_));
}

void zelInputBoxText::setText(std::string_view text) {
    text_ = clean(text, MAX_CHARS);
    caret_ = length();
    allSelected_ = false;
}

bool zelInputBoxText::eraseSelection() {
    if (!allSelected_) {
        return false;
    }
    allSelected_ = false;
    const bool had = !text_.empty();
    text_.clear();
    caret_ = 0;
    return had;
}

bool zelInputBoxText::insert(std::string_view utf8) {
    const std::string typed = clean(utf8, MAX_CHARS);
    // Tested before the selection is erased, so input with nothing usable in it leaves the
    // selected text alone.
    if (typed.empty()) {
        return false;
    }
    bool changed = eraseSelection();
    // Taken after the erase, so replaced characters free their room. It cannot go below zero
    // because text_ never exceeds MAX_CHARS; with 60 characters present, only the first 4 of a
    // longer paste go in.
    const std::size_t room = MAX_CHARS - length();
    const std::string fits = clean(typed, room);
    if (!fits.empty()) {
        text_.insert(byteOffset(caret_), fits);
        caret_ += countChars(fits);
        changed = true;
    }
    return changed;
}

bool zelInputBoxText::backspace() {
    if (eraseSelection()) {
        return true;
    }
    if (caret_ == 0) {
        return false;
    }
    const std::size_t from = byteOffset(caret_ - 1);
    text_.erase(from, byteOffset(caret_) - from);
    --caret_;
    return true;
}

bool zelInputBoxText::deleteForward() {
    if (eraseSelection()) {
        return true;
    }
    if (caret_ >= length()) {
        return false;
    }
    const std::size_t from = byteOffset(caret_);
    text_.erase(from, byteOffset(caret_ + 1) - from);
    return true;
}

void zelInputBoxText::caretLeft() {
    allSelected_ = false;
    if (caret_ > 0) {
        --caret_;
    }
}

void zelInputBoxText::caretRight() {
    allSelected_ = false;
    if (caret_ < length()) {
        ++caret_;
    }
}

void zelInputBoxText::caretHome() {
    allSelected_ = false;
    caret_ = 0;
}

void zelInputBoxText::caretEnd() {
    allSelected_ = false;
    caret_ = length();
}

void zelInputBoxText::selectAll() {
    allSelected_ = !text_.empty();
    caret_ = length();
}
