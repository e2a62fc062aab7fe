#pragma once
// A source of random numbers that a deal can be replayed from.
#include <cstdint>

class IRandGenerator {
public:
    virtual ~IRandGenerator() = default;
    // The range of ranged(); min must lie below max.
    virtual void setRange(std::uint32_t min, std::uint32_t max) = 0;
    // The next raw output.
    virtual std::uint32_t int32() = 0;
    // The next output scaled to [0, 1].
    virtual double floatValue() = 0;
    // The next output scaled into the range.
    virtual std::uint32_t ranged() = 0;
};
