#pragma once
// The fields of the game's data files (dialogs, scenes): each a child element holding one value as its text.
// A missing field reads as the empty text or 0, so a file never fails to load over one.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

class zelXmlFields {
public:
    // The text of the child element, empty when there is none.
    static std::string text(const pugi::xml_node& node, const char* child);
    // Its leading number (zelString::toNumber): 0 for a text that is no number.
    static double number(const pugi::xml_node& node, const char* child);
    // The number with its fraction cut, held within 32 bits.
    static std::int32_t whole(const pugi::xml_node& node, const char* child);
    // The number rounded to the nearest whole, halves upwards, held within 32 bits.
    static std::int32_t rounded(const pugi::xml_node& node, const char* child);
};
