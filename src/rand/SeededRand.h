#pragma once
// The generator of the numbered deals. It has the table and the twist of the 32-bit Mersenne Twister but
// its own arithmetic (every right shift copies the sign bit, and seeding multiplies in doubles), so its
// outputs differ from the textbook generator for every seed and never exceed 2147483647. Every numbered deal
// and its seed depends on these exact numbers: never replace it with a standard generator, and never draw
// from it for anything but a deck's shuffle.
#include "src/rand/IRandGenerator.h"

#include <array>
#include <cstdint>

class SeededRand : public IRandGenerator {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t MATRIX_A = 0x9908B0DFu;
    static constexpr std::uint32_t UPPER_MASK = 0x80000000u;
    static constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFFu;

    explicit SeededRand(std::uint32_t seed);

    // Throws std::invalid_argument "min can not be greater or equal to max" when min >= max.
    void setRange(std::uint32_t min, std::uint32_t max) override;
    // Never above 2147483647.
    std::uint32_t int32() override;
    // int32() / 2147483647: exactly 1 for the largest output.
    double floatValue() override;
    // rangeStart + floatValue() * rangeEnd, truncated; 0 while no range is set.
    std::uint32_t ranged() override;
    std::uint32_t seed() const { return s; }

    // The state table, for tests of the seeding.
    const std::array<std::int32_t, N>& table() const { return mt; }

private:
    void twist();

    std::uint32_t s;
    std::array<std::int32_t, N> mt{};
    std::int32_t mti = N;
    std::array<std::uint32_t, 2> mag01{0u, MATRIX_A};
    std::uint32_t rangeStart = 0;
    std::uint32_t rangeEnd = 0;
};
