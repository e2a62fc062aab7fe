#pragma once
// Small text helpers shared by the whole game: the loose name matching of dialog controls, the coupon
// box's cleaning of typed codes and the thousands separators of every number the player reads.
#include <cstdint>
#include <string>
#include <string_view>

class zelString {
public:
    // True when the two texts are equal once both are lower-cased (ASCII letters); an equality test only.
    static bool stricmp(std::string_view a, std::string_view b);

    // The text with every space character removed; tabs and line breaks stay.
    static std::string stripSpaces(std::string_view text);
    // The text without the blanks (spaces, tabs, line breaks) around it.
    static std::string_view trim(std::string_view text);

    // The digits cut into groups of three from the right, joined with ",". A leading minus sign stays in
    // front and is never grouped ("-123456" gives "-123,456"); texts of three digits or fewer come back
    // unchanged. This is the only place the game formats thousands.
    static std::string addCommas(std::string_view digits);
    static std::string addCommas(std::int64_t value);

    // Text to number without ever throwing: blanks around the number are ignored, the leading number
    // is read and the rest dropped; a text that does not begin with a number (the empty one too) is 0.
    static double toNumber(std::string_view text);
    // The same for whole numbers; a fraction is cut and values beyond 32 bits are held at the limits.
    static std::int32_t toInt(std::string_view text);
    // Rounds half toward positive infinity (2.5 gives 3, -2.5 gives -2), held within 32 bits.
    static std::int32_t roundHalfUp(double value);
};
