/*
 * Each numeric reader fetches the child's text and differs only in how zelString converts it:
 * "2.7" is 2 as whole, 3 as rounded.
 */
#include "framework/utils/zelXmlFields.h"

#include "framework/utils/zelString.h"

std::string zelXmlFields::text(const pugi::xml_node& node, const char* child) {
    // For a missing child pugixml gives an empty string, not a null pointer.
    return node.child(child).text().get();
}

double zelXmlFields::number(const pugi::xml_node& node, const char* child) {
    return zelString::toNumber(text(node, child));
}

std::int32_t zelXmlFields::whole(const pugi::xml_node& node, const char* child) {
    return zelString::toInt(text(node, child));
}

std::int32_t zelXmlFields::rounded(const pugi::xml_node& node, const char* child) {
    return zelString::roundHalfUp(number(node, child));
}
