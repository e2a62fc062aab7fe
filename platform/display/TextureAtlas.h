#pragma once
// An atlas page and its named regions. The description is XML of the form
//   <TextureAtlas imagePath="..."><SubTexture name="n" x="0" y="0" width="10" height="10"/>...</TextureAtlas>
// with regions in the page's pixels.
#include "platform/display/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TextureAtlas {
public:
    TextureAtlas(std::shared_ptr<Texture> page, std::string_view xml = {});

    // Adds (or replaces) a region in the page's pixels.
    void addRegion(std::string_view name, const Rect& pixelRegion);
    // The sub-texture of that exact name, or null. The same name answers the same texture object.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    bool hasRegion(std::string_view name) const;
    // Region names in name order.
    std::vector<std::string> names(std::string_view prefix = {}) const;
    const std::shared_ptr<Texture>& texture() const { return page_; }
    // False when the XML given could not be read.
    bool ok() const { return ok_; }

private:
    std::shared_ptr<Texture> page_;
    mutable std::map<std::string, std::pair<Rect, std::shared_ptr<Texture>>, std::less<>> regions_;
    bool ok_ = true;
};

} // namespace platform
