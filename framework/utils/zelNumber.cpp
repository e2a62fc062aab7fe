#include "framework/utils/zelNumber.h"

#include <charconv>
#include <cmath>

std::string zelNumber::toText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0"; // also for -0
    }
    // The shortest form alone picks "1e+05" for 100000; like the game's texts, plain digits up to 1e21.
    const double size = std::fabs(value);
    const bool plain = size >= 1e-6 && size < 1e21;
    char buf[512];
    auto res = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                     : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
