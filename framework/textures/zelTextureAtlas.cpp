/*
 * Hands the page's engine texture and its XML to the engine's atlas; a null handle becomes a null
 * texture.
 */
#include "framework/textures/zelTextureAtlas.h"

#include "framework/textures/zelTexture.h"

zelTextureAtlas::zelTextureAtlas(const std::shared_ptr<zelTexture>& texture, std::string_view atlasXml)
    : platform::TextureAtlas(texture ? texture->textureData : nullptr, atlasXml) {}
