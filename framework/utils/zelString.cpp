/*
 * Compares, trims and groups text and turns it into numbers without depending on the locale. The
 * number readers build on each other: toInt() cuts what toNumber() read, and both it and
 * roundHalfUp() leave the 32-bit limits to cNumbers::truncSaturate().
 */
#include "framework/utils/zelString.h"

#include "framework/utils/cNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay intact.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool zelString::stricmp(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string zelString::stripSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

std::string zelString::addCommas(std::string_view digits) {
    // The sign is kept apart so that "-123456" never turns into "-,123,456".
    std::string out;
    if (!digits.empty() && digits.front() == '-') {
        out.push_back('-');
        digits.remove_prefix(1);
    }
    const std::size_t n = digits.size();
    out.reserve(out.size() + n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i =
        // 1 (6 left) and i = 4 (3 left). The i > 0 test keeps "123" from becoming ",123". Every
        // character counts as a digit, so pass no fraction.
        if (i > 0 && (n - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

std::string zelString::addCommas(std::int64_t value) {
    // Going through text avoids negating the value, which would overflow for the lowest 64-bit
    // number.
    return addCommas(std::to_string(value));
}

namespace {

// Blanks around and a leading plus sign go before a number is read.
std::string_view trimmed(std::string_view text) {
    text = zelString::trim(text);
    // std::from_chars accepts neither leading blanks nor a plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

// The result points into the caller's text and must not outlive it.
std::string_view zelString::trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

double zelString::toNumber(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to hold ("1e-400") is 0; too large is an infinity of its sign.
        const std::string_view number(text.data(), static_cast<std::size_t>(res.ptr - text.data()));
        const auto e = number.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-') {
            return 0.0;
        }
        return text.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // The text "nan" parses without an error, so it is turned into 0 here.
    return (res.ec == std::errc() && !std::isnan(value)) ? value : 0.0;
}

std::int32_t zelString::toInt(std::string_view text) {
    return cNumbers::truncSaturate(toNumber(text));
}

std::int32_t zelString::roundHalfUp(double value) {
    // floor comes before the cut: -2.6 + 0.5 = -2.1 must give -3, where cutting alone gives -2.
    return cNumbers::truncSaturate(std::floor(value + 0.5));
}
