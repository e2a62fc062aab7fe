/*
 * Turns dialog XML into plain structs without creating any display object. parse takes the frame
 * settings from the root and its defaults element, then reads five lists through readSection,
 * which looks up each entry by id and converts it with readItem. The image list then gets a second
 * pass that matches by document order, which has to come after the first because it overwrites
 * part of it.
 */
#include "framework/display/zelDialogData.h"

#include "framework/utils/zelXmlFields.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

namespace {

// The item whose id attribute is the index, or an empty node when no item carries it.
pugi::xml_node itemWithId(const pugi::xml_node& section, const char* item, int index) {
    // Ids are compared as text, so "01" does not match index 1. When two items carry the same id,
    // the first in the document wins.
    const std::string id = std::to_string(index);
    for (auto node : section.children(item)) {
        if (id == node.attribute("id").value()) {
            return node;
        }
    }
    return {};
}

zelDialogItem readItem(const pugi::xml_node& node) {
    zelDialogItem item;
    item.x = zelXmlFields::rounded(node, "x");
    item.y = zelXmlFields::rounded(node, "y");
    item.width = zelXmlFields::whole(node, "width");
    item.height = zelXmlFields::whole(node, "height");
    item.identifier = zelXmlFields::text(node, "identifier");
    item.text = zelXmlFields::text(node, "text");
    item.halign = zelXmlFields::text(node, "halign");
    item.valign = zelXmlFields::text(node, "valign");
    item.fontsize = zelXmlFields::whole(node, "fontsize");
    return item;
}

std::vector<zelDialogItem> readSection(const pugi::xml_node& root, const char* section, const char* item) {
    const auto node = root.child(section);
    // The declared count sets the length of the list, not the number of elements. With count 3 and
    // ids 0 and 2, entry 1 is a blank item, and an id of 3 is not picked up here. A negative count
    // gives an empty list.
    const int count = std::max(0, zelXmlFields::whole(node, "count"));
    std::vector<zelDialogItem> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        items.push_back(readItem(itemWithId(node, item, i)));
    }
    return items;
}

} // namespace

std::uint32_t zelDialogData::parseColor(std::string_view text) {
    int base = 10;
    // from_chars accepts no 0x prefix, so it is cut off first. A bare "0x" keeps it, and the
    // decimal read then stops at the x and yields 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The error code catches missing digits and values above 32 bits; the end pointer catches
    // trailing text, as in "12px".
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return 0;
    }
    return value;
}

zelDialogData zelDialogData::parse(std::string_view xml) {
    zelDialogData data;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        return data; // an unreadable file builds an empty dialog, as a file with every element missing would
    }
    const auto root = doc.child("dialog");
    data.name = zelXmlFields::text(root, "name");
    data.width = zelXmlFields::whole(root, "width");
    data.height = zelXmlFields::whole(root, "height");
    const auto defaults = root.child("defaults");
    data.backgroundColor = parseColor(zelXmlFields::text(defaults, "backgroundColor"));
    data.stepRight = zelXmlFields::whole(defaults, "stepRight");
    data.stepLeft = zelXmlFields::whole(defaults, "stepLeft");
    data.stepDown = zelXmlFields::whole(defaults, "stepDown");
    data.stepUp = zelXmlFields::whole(defaults, "stepUp");
    data.backAlpha = zelXmlFields::number(defaults, "backAlpha");
    data.buttons = readSection(root, "buttons", "button");
    data.texts = readSection(root, "texts", "text");
    data.checkboxes = readSection(root, "checkboxes", "checkbox");
    data.sliders = readSection(root, "sliders", "slider");
    data.images = readSection(root, "images", "image");
    // Images take their position from the item of their id, but what they show from the item at the same
    // place among the image items in document order (the files keep both orders alike).
    std::size_t i = 0;
    for (auto node : root.child("images").children("image")) {
        if (i >= data.images.size()) {
            break;
        }
        auto& image = data.images[i++];
        image.identifier = zelXmlFields::text(node, "identifier");
        image.textureLinkage = zelXmlFields::text(node, "textureLinkage");
        image.makeButton = zelXmlFields::text(node, "makeButton") == "true";
    }
    // With count 3 and a single image of id 2, the first pass filled entry 2 and the second gave
    // its texture to entry 0. Entry 2 keeps its position but must not show the same image again.
    for (; i < data.images.size(); ++i) {
        data.images[i].identifier.clear();
        data.images[i].textureLinkage.clear();
        data.images[i].makeButton = false;
    }
    return data;
}
