#include "framework/textures/zelTexture.h"

#include <cmath>

std::shared_ptr<zelTexture> zelTexture::fromLinkage(std::string_view name, zelTextureAtlas* atlas) {
    auto t = std::make_shared<zelTexture>();
    if (!t->loadTexture(name, atlas)) {
        return nullptr;
    }
    return t;
}

bool zelTexture::loadTexture(std::string_view name, zelTextureAtlas*) {
    // The lookup in the atlas pages and the embedded images comes with the atlases; until then nothing
    // is found by name.
    linkage = std::string(name);
    return false;
}

std::shared_ptr<zelTexture> zelTexture::fromBitmapData(const platform::Bitmap& bitmap, const platform::Rect*) {
    return std::make_shared<zelTexture>(platform::Texture::fromBitmap(bitmap, 1));
}

std::shared_ptr<zelTexture> zelTexture::fromTexture(const std::shared_ptr<zelTexture>& texture,
                                                    const platform::Rect& region) {
    if (!texture) {
        return nullptr;
    }
    return std::make_shared<zelTexture>(platform::Texture::fromTexture(texture->textureData, region),
                                        texture->linkage);
}

int zelTexture::width() const { return textureData ? static_cast<int>(std::trunc(textureData->width())) : 0; }

int zelTexture::height() const { return textureData ? static_cast<int>(std::trunc(textureData->height())) : 0; }

void zelTexture::dispose() {
    if (textureData) {
        textureData->dispose();
    }
}
