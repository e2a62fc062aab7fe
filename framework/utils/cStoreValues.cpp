/*
 * Converts loosely typed store values, with the integer readers going through toReal and so
 * through the strict cNumbers::toNumber. A blank text therefore counts as 0, not as the fallback.
 */
#include "framework/utils/cStoreValues.h"

#include "framework/utils/cNumbers.h"

#include <cmath>

bool cStoreValues::readInt32(const Value& v, std::int32_t& out) {
    // NaN as the fallback marks a value that is no number; out is then left untouched.
    const double real = toReal(v, std::nan(""));
    if (std::isnan(real)) {
        return false;
    }
    out = cNumbers::truncSaturate(real);
    return true;
}

std::int32_t cStoreValues::toInt32(const Value& v, std::int32_t fallback) {
    std::int32_t out = fallback;
    return readInt32(v, out) ? out : fallback;
}

double cStoreValues::toReal(const Value& v, double fallback) {
    if (v.is_number()) {
        return v.get<double>();
    }
    if (v.is_string()) {
        const double real = cNumbers::toNumber(v.get_ref<const std::string&>());
        return std::isnan(real) ? fallback : real;
    }
    return fallback;
}

bool cStoreValues::toBool(const Value& v, bool fallback) {
    return v.is_boolean() ? v.get<bool>() : fallback;
}

std::string cStoreValues::toText(const Value& v) {
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_number()) {
        return v.dump();
    }
    return {};
}

std::vector<std::int32_t> cStoreValues::toInt32List(const Value& v) {
    std::vector<std::int32_t> out;
    if (!v.is_array()) {
        return out;
    }
    for (const Value& item : v) {
        std::int32_t n = 0;
        // The extra type test shuts out numeric texts, which readInt32 alone would accept: ["5",
        // 7, 2.9] gives 7 and 2.
        if (item.is_number() && readInt32(item, n)) {
            out.push_back(n);
        }
    }
    return out;
}
