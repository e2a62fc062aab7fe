/*
 * Maps names to rectangles on one page and cuts the sub-texture for a name when it is first asked
 * for, keeping it for later calls.
 */
#include "platform/display/TextureAtlas.h"

#include <pugixml.hpp>

namespace platform {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> page, std::string_view xml) : page_(std::move(page)) {
    if (xml.empty()) {
        return;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        ok_ = false;
        return;
    }
    // Pugixml answers a missing attribute with 0 or an empty string, and a name that occurs twice
    // keeps its last rectangle.
    for (pugi::xml_node st : doc.child("TextureAtlas").children("SubTexture")) {
        addRegion(st.attribute("name").as_string(),
                  {st.attribute("x").as_double(), st.attribute("y").as_double(), st.attribute("width").as_double(),
                   st.attribute("height").as_double()});
    }
}

void TextureAtlas::addRegion(std::string_view name, const Rect& pixelRegion) {
    // The null texture drops an earlier cut of this name, so the next getTexture makes a new one.
    // Textures already handed out keep the old rectangle.
    regions_.insert_or_assign(std::string(name), std::make_pair(pixelRegion, std::shared_ptr<Texture>()));
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = regions_.find(name);
    if (it == regions_.end()) {
        return nullptr;
    }
    if (!it->second.second) {
        it->second.second = Texture::fromTexture(page_, it->second.first);
    }
    return it->second.second;
}

bool TextureAtlas::hasRegion(std::string_view name) const {
    return regions_.find(name) != regions_.end();
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& [n, r] : regions_) {
        if (n.starts_with(prefix)) {
            out.push_back(n);
        }
    }
    return out;
}

} // namespace platform
