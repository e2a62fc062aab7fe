#pragma once
// Reading the values of a saved store without trusting their types: a store edited by hand or written by
// an older version must never stop the game. Numbers may also come as numeric texts.
#include "platform/store/LocalStore.h"

#include <cstdint>
#include <string>
#include <vector>

class cStoreValues {
public:
    using Value = platform::LocalStore::Value;

    // A number (or numeric text) as a 32-bit integer, its fraction dropped and held in range.
    static bool readInt32(const Value& v, std::int32_t& out);
    static std::int32_t toInt32(const Value& v, std::int32_t fallback);
    // A number (or numeric text); the fallback for anything else.
    static double toReal(const Value& v, double fallback);
    // A Boolean; the fallback for anything else.
    static bool toBool(const Value& v, bool fallback);
    // A text as it stands; a number as its JSON text; empty for anything else.
    static std::string toText(const Value& v);
    // The whole numbers of a list; anything that is no number is left out.
    static std::vector<std::int32_t> toInt32List(const Value& v);
};
