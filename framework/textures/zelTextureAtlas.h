#pragma once
// The engine's texture atlas over one page: the page's texture and its atlas XML (named regions in page
// pixels). Region lookup by exact name answers the region's texture or null.
#include "platform/display/TextureAtlas.h"

#include <memory>
#include <string_view>

class zelTexture;

class zelTextureAtlas : public platform::TextureAtlas {
public:
    explicit zelTextureAtlas(const std::shared_ptr<zelTexture>& texture, std::string_view atlasXml = {});
};
