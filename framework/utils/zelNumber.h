#pragma once
// Numbers as the game writes them in texts: the shortest decimal form that reads back as the same 64-bit
// value, whole values without a fraction ("1280", "1.19921875", "0.8338762214983714"); "NaN",
// "Infinity" and "-Infinity" for the values that are no number.
#include <string>

class zelNumber {
public:
    static std::string toText(double value);
};
