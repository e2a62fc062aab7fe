#include "src/rand/SeededRand.h"

#include <cmath>
#include <stdexcept>

namespace {

// The 32-bit pattern read as a signed number, and back.
std::int32_t asSigned(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}
std::uint32_t asUnsigned(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}

// Right shifts copy bit 31 in; C++20 defines >> on a negative int as exactly that.
std::int32_t shiftRight(std::int32_t v, int bits) {
    return v >> bits;
}

// A double's integer value modulo 2^32, read as signed. The values here stay far below 2^63.
std::int32_t wrap32(double v) {
    return asSigned(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(v))));
}

} // namespace

SeededRand::SeededRand(std::uint32_t seed) : s(seed) {
    mt[0] = asSigned(seed);
    for (int i = 1; i < N; ++i) {
        std::int32_t p = mt[i - 1];
        std::int32_t v = p ^ shiftRight(p, 30);
        // Two separately rounded double operations: a fused multiply-add would keep the low bits that the
        // deals' seeds were made without.
        volatile double product = 1812433253.0 * static_cast<double>(v);
        double sum = product + static_cast<double>(i);
        mt[i] = wrap32(sum);
    }
    mti = N;
}

void SeededRand::twist() {
    for (int k = 0; k < N; ++k) {
        std::uint32_t y = (asUnsigned(mt[k]) & UPPER_MASK) | (asUnsigned(mt[(k + 1) % N]) & LOWER_MASK);
        std::uint32_t shifted = asUnsigned(shiftRight(asSigned(y), 1));
        mt[k] = asSigned(asUnsigned(mt[(k + M) % N]) ^ shifted ^ mag01[y & 1u]);
    }
    mti = 0;
}

std::uint32_t SeededRand::int32() {
    if (mti >= N) {
        twist();
    }
    std::int32_t y = mt[mti++];
    y ^= shiftRight(y, 11);
    y = asSigned(asUnsigned(y) ^ ((asUnsigned(y) << 7) & 0x9D2C5680u));
    y = asSigned(asUnsigned(y) ^ ((asUnsigned(y) << 15) & 0xEFC60000u));
    y ^= shiftRight(y, 18);
    return asUnsigned(y);
}

double SeededRand::floatValue() {
    return static_cast<double>(int32()) / 2147483647.0;
}

void SeededRand::setRange(std::uint32_t min, std::uint32_t max) {
    if (min >= max) {
        throw std::invalid_argument("min can not be greater or equal to max");
    }
    rangeStart = min;
    rangeEnd = max - min + 1;
}

std::uint32_t SeededRand::ranged() {
    double v = static_cast<double>(rangeStart) + floatValue() * static_cast<double>(rangeEnd);
    // A full-width range can reach 2^32 on the largest output; wrap it instead of overflowing.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(v));
}
