/*
 * Turns each embedded scene file into a tree of plain records, held in one static per scene. init
 * goes through a table of names and slots, parse loads one document, and readObject copies a
 * node's fields and calls itself for the objects inside. init has to run before a scene is built
 * from these records, since until then they have no children.
 */
#include "src/common/cSceneData.h"

#include "framework/utils/zelXmlFields.h"
#include "platform/embed/Embedded.h"

#include <pugixml.hpp>

cSceneObject cSceneData::menuXML;
cSceneObject cSceneData::gameXML;
cSceneObject cSceneData::gameOverXML;
cSceneObject cSceneData::gameOverMapXML;
cSceneObject cSceneData::sSelectXML;
cSceneObject cSceneData::mapXML;
cSceneObject cSceneData::paygateXML;
cSceneObject cSceneData::prePlayXML;
cSceneObject cSceneData::helpXML;
cSceneObject cSceneData::completeXML;

namespace {

// The data files' field readers, shared with the dialog files.
constexpr auto textOf = zelXmlFields::text;
constexpr auto numberOf = zelXmlFields::number;

cSceneObject readObject(const pugi::xml_node& node) {
    cSceneObject o;
    o.type = textOf(node, "type");
    o.identifier = textOf(node, "identifier");
    o.linkage = textOf(node, "linkage");
    o.x = numberOf(node, "x");
    o.y = numberOf(node, "y");
    o.scaleX = numberOf(node, "scaleX");
    o.scaleY = numberOf(node, "scaleY");
    o.rotation = numberOf(node, "rotation");
    o.alpha = numberOf(node, "alpha");
    o.width = numberOf(node, "width");
    o.height = numberOf(node, "height");
    o.text = textOf(node, "text");
    o.fontsize = numberOf(node, "fontsize");
    o.halign = textOf(node, "halign");
    // "children" is a count of the records to read, not a wrapper; records past it are left out.
    int count = zelXmlFields::whole(node, "children");
    for (auto child : node.children("object")) {
        // The test uses the count before it is lowered: a count of 2 lets two records through and
        // stops at the third, and 0 or less reads none.
        if (count-- <= 0) {
            break;
        }
        o.children.push_back(readObject(child));
    }
    return o;
}

} // namespace

cSceneObject cSceneData::parse(std::string_view xml) {
    pugi::xml_document doc;
    // The load result is not checked. Without a scene root, child() gives a null node, which
    // pugixml treats as an empty one, so the record comes back without children.
    doc.load_buffer(xml.data(), xml.size());
    return readObject(doc.child("scene"));
}

std::string cSceneData::fileName(std::string_view scene) {
    return "scenes/" + std::string(scene) + ".xml";
}

void cSceneData::init() {
    const std::pair<const char*, cSceneObject*> files[] = {
        {"menu", &menuXML},
        {"game", &gameXML},
        {"game_over", &gameOverXML},
        {"game_over_map", &gameOverMapXML},
        {"solitaire_select", &sSelectXML},
        {"map", &mapXML},
        {"paygate", &paygateXML},
        {"preplaymenu", &prePlayXML},
        {"help", &helpXML},
        {"complete", &completeXML},
    };
    // Each record is replaced as a whole, so a second init leaves nothing of the first.
    for (const auto& [name, slot] : files) {
        *slot = parse(platform::embedded::text(fileName(name)));
    }
}
