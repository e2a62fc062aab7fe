/*
 * Reads numbers strictly from text and brings reals and sums into 32-bit integers. Range checks
 * are made in a wider type before the narrowing cast, because casting a real that does not fit is
 * undefined behaviour. The functions keep no state and report bad input through their result: NaN,
 * false or 0.
 */
#include "framework/utils/cNumbers.h"

#include "framework/utils/zelString.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {

// A double holds both limits exactly, so the comparisons in truncSaturate are exact.
constexpr double kInt32Min = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kInt32Max = static_cast<double>(std::numeric_limits<std::int32_t>::max());

} // namespace

double cNumbers::toNumber(std::string_view text) {
    text = zelString::trim(text);
    if (text.empty()) {
        return 0.0;
    }
    // from_chars accepts no leading plus, so it is removed here. "+-5" must be refused at this
    // point, or it would go on to read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::numeric_limits<double>::quiet_NaN();
        }
    }
    // from_chars takes no hex, "inf" or "nan" in the general format only through its own spellings:
    // refuse anything that does not start like a decimal number.
    const std::size_t signLen = (!text.empty() && text.front() == '-') ? 1 : 0;
    // A lone "+" or "-" has no digits left; this also keeps the read of text[signLen] inside the
    // text.
    if (text.size() == signLen) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const char first = text[signLen];
    if (!((first >= '0' && first <= '9') || first == '.')) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops at the "a" and "0x10" at the "x", so both give
    // NaN. An out-of-range number still moves the end past its digits, so this test holds for it
    // too.
    if (end != text.data() + text.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (ec == std::errc::result_out_of_range) {
        // Beyond what a real holds: strtod gives the infinity or the zero it rounds to.
        const std::string copy(text);
        // strtod needs a terminated string, which a view does not promise. "1e400" comes back as
        // infinity.
        return std::strtod(copy.c_str(), nullptr);
    }
    if (ec != std::errc()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value;
}

bool cNumbers::isWholeInRange(std::string_view text, std::int64_t max) {
    text = zelString::trim(text);
    // Eighteen digits stay below 10^18, which fits 64 bits, so the sum below cannot overflow.
    // Leading zeros count towards the eighteen.
    if (text.empty() || text.size() > 18) {
        return false;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

// Infinities end at the limits as well: 3e9 and +infinity both give 2147483647.
std::int32_t cNumbers::truncSaturate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::trunc(value);
    if (whole <= kInt32Min) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (whole >= kInt32Max) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(whole);
}

std::int32_t cNumbers::truncWrap(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // fmod keeps the whole part exactly; the remainder then fits a 64-bit integer.
    const double rem = std::fmod(std::trunc(value), 4294967296.0);
    auto bits = static_cast<std::int64_t>(rem);
    // fmod keeps the sign of its input, so a negative remainder is moved up by 2^32: -1 becomes
    // 4294967295, which is stored as -1 again. A value of 3000000000 comes out as -1294967296.
    if (bits < 0) {
        bits += 4294967296LL;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::int32_t cNumbers::addSaturate(std::int32_t a, std::int32_t b) {
    // Widening one operand first makes the addition 64-bit, so the sum itself cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}
