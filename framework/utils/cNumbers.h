#pragma once
// Number reading and conversion for the game's stored and configured values: the strict reading, which
// tells "not a number" apart (zelString::toNumber reads a leading number and gives 0 for the rest), the
// whole-number test of outside settings, and reals made 32-bit integers without undefined behaviour.
#include <cstdint>
#include <string_view>

class cNumbers {
public:
    // The text as a number: empty (or blank) is 0, a text that is no number is NaN. Blanks around the
    // number are ignored; decimal and exponent forms are read, hexadecimal and "inf" are not numbers.
    static double toNumber(std::string_view text);

    // True when the text, blanks trimmed, is a whole decimal number of plain digits from 0 to max.
    static bool isWholeInRange(std::string_view text, std::int64_t max);

    // The whole part of a real, held inside the 32-bit range (NaN gives 0).
    static std::int32_t truncSaturate(double value);

    // The whole part of a real stored the way a 32-bit integer store does: wrapped modulo 2^32 into
    // -2^31 .. 2^31 - 1 (NaN and infinities give 0).
    static std::int32_t truncWrap(double value);

    // a + b held inside the 32-bit range.
    static std::int32_t addSaturate(std::int32_t a, std::int32_t b);
};
