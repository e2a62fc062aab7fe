/*
 * Converts between UTF-8 text and percent-escaped text in two styles. encodeURIComponent works
 * byte by byte and decodeURIComponent reverses it, refusing malformed escapes; escape first joins
 * bytes into code points and writes those, so é becomes %C3%A9 in the first style and %E9 in the
 * second.
 */
#include "platform/net/UrlEncoding.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

const char* const kHex = "0123456789ABCDEF";

bool isAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Writes exactly the given number of digits, highest first, zeros included: 10 with two digits
// gives 0A.
void appendHex(std::string& out, std::uint32_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        out += kHex[(value >> (4 * i)) & 0xF];
    }
}

// The next code point of a UTF-8 text; a broken sequence reads as its first byte.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A plain or stray byte, or a sequence cut off by the end, advances by one, so the caller's
    // loop moves on.
    if (extra == 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    // Keeps the lead byte's payload bits. For C3 A9 the mask is 1F, leaving 3; shifted by six and
    // joined with hex 29 that gives E9.
    std::uint32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Checks lead bytes and the continuation bytes they call for; a stray continuation byte or a lead
// from F8 up yields -1 and fails.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> decodeURIComponent(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            out += encoded[i];
            continue;
        }
        // Both digits must exist: %41 passes with i + 2 = 2 below size 3, while %4 is refused.
        if (i + 2 >= encoded.size()) {
            return std::nullopt;
        }
        const int hi = hexValue(encoded[i + 1]);
        const int lo = hexValue(encoded[i + 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // Checked on the whole result, because one character may be spread over several escapes.
    if (!validUtf8(out)) {
        return std::nullopt;
    }
    return out;
}

std::string encodeURIComponent(std::string_view utf8) {
    std::string out;
    for (unsigned char c : utf8) {
        // strchr also matches the terminating zero, so a zero byte is excluded first and becomes
        // %00.
        if (isAlnum(c) || (c != 0 && std::strchr("-_.!~*'()", c) != nullptr)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            appendHex(out, c, 2);
        }
    }
    return out;
}

std::string escape(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::uint32_t cp = nextCodePoint(utf8, i);
        const bool kept = cp != 0 && cp < 0x80 &&
                          (isAlnum(static_cast<unsigned char>(cp)) || std::strchr("@*_+-./", static_cast<int>(cp)));
        if (kept) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFF) {
            out += '%';
            appendHex(out, cp, 2);
        } else if (cp <= 0xFFFF) {
            out += "%u";
            appendHex(out, cp, 4);
        } else {
            // Above the 16-bit range: the two halves of its UTF-16 form, each as %uXXXX.
            std::uint32_t v = cp - 0x10000;
            // U+1F600 gives v = F600 in hex: its upper part 3D makes D83D and its lower ten bits,
            // 200, make DE00.
            out += "%u";
            appendHex(out, 0xD800 + (v >> 10), 4);
            out += "%u";
            appendHex(out, 0xDC00 + (v & 0x3FF), 4);
        }
    }
    return out;
}

} // namespace platform
