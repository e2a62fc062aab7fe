#pragma once
// The framework's texture handle: an engine texture and the linkage name it was found under. A handle is
// light; two handles for one name may share one engine texture but are different objects.
#include "platform/display/Bitmap.h"
#include "platform/display/Rect.h"
#include "platform/display/Texture.h"

#include <memory>
#include <string>
#include <string_view>

class zelTextureAtlas;

class zelTexture {
public:
    zelTexture() = default;
    explicit zelTexture(platform::TexturePtr texture, std::string linkage = {})
        : textureData(std::move(texture)), linkage(std::move(linkage)) {}

    // A new handle filled by loadTexture, or null when no picture of that name exists.
    static std::shared_ptr<zelTexture> fromLinkage(std::string_view name, zelTextureAtlas* atlas = nullptr);
    // Fills this handle by name; false when nothing holds it. The atlas argument is not used.
    bool loadTexture(std::string_view name, zelTextureAtlas* atlas = nullptr);
    // A new handle over a new engine texture made from the pixels at scale 1 (one unit per pixel).
    // The region is not used: the whole bitmap is taken.
    static std::shared_ptr<zelTexture> fromBitmapData(const platform::Bitmap& bitmap,
                                                      const platform::Rect* region = nullptr);
    // A new handle over a region (in pixels) of another handle's engine texture.
    static std::shared_ptr<zelTexture> fromTexture(const std::shared_ptr<zelTexture>& texture,
                                                   const platform::Rect& region);

    // Logical size, the fraction cut.
    int width() const;
    int height() const;
    void dispose();

    platform::TexturePtr textureData;
    std::string linkage;
};
