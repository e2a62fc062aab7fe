#pragma once
// The framework's texture handle. A picture is found by its linkage name (the name that scene data,
// dialog data and code use): first in the name cache, then in the atlas pages at the current texture
// scale (endings "", ".png", ".jpg" in that order, the ending deciding before the page), then among the
// images embedded in the program. Every lookup makes a new handle; handles of one cached name share one
// engine texture.
#include "platform/display/Bitmap.h"
#include "platform/display/Rect.h"
#include "platform/display/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class zelTextureAtlas;

class zelTexture {
public:
    zelTexture() = default;
    explicit zelTexture(platform::TexturePtr texture, std::string linkage = {})
        : textureData(std::move(texture)), linkage(std::move(linkage)) {}

    // A new handle filled by loadTexture, or null when nothing holds the name. The atlas is ignored.
    static std::shared_ptr<zelTexture> fromLinkage(std::string_view name, zelTextureAtlas* atlas = nullptr);
    // As fromLinkage, but a name that nothing holds gives the shared placeholder picture (logged once per
    // name), so that a picture missing from the data shows as a loud square instead of ending the game.
    static std::shared_ptr<zelTexture> fromLinkageOrPlaceholder(std::string_view name);
    // The placeholder: a magenta and black checked square of 32 x 32 units.
    static std::shared_ptr<zelTexture> placeholder();

    // Fills this handle by name; false when neither a page nor an embedded image holds it.
    bool loadTexture(std::string_view name, zelTextureAtlas* atlas = nullptr);
    // The name without its ".jpg" and ".png" (the first of each, wherever it stands): the name that the
    // lookup tries with each ending, and the base of an image button's hover and pressed pictures.
    static std::string bareName(std::string_view name);

    // A new engine texture from pixels drawn at run time, one unit per pixel. The region is ignored.
    static std::shared_ptr<zelTexture> fromBitmapData(platform::Bitmap bitmap, const platform::Rect* region = nullptr);
    // A region (in the other texture's pixels) of another handle's engine texture.
    static std::shared_ptr<zelTexture> fromTexture(const std::shared_ptr<zelTexture>& texture,
                                                   const platform::Rect& region);
    // A texture from a bitmap at the current texture scale.
    static std::shared_ptr<zelTexture> fromEmbed(platform::Bitmap bitmap);
    void loadTextureFromBitmapData(platform::Bitmap bitmap);

    void dispose();

    // Size in logical units, the fraction cut; 0 without a texture.
    int width() const;
    int height() const;

    platform::TexturePtr textureData;
    std::string linkage;

    // The name cache: page hits only, in the order found, never cleared. The key is the name exactly as
    // the caller wrote it ("back0" and "back0.png" are two entries of one region).
    static std::vector<std::pair<std::string, platform::TexturePtr>> dataArray;

    // The texture scale of the current fit (atlasScale of zelMain): textures from embedded images and
    // bitmaps carry it.
    static double atlasScale();

    // For tests: forget the name cache, the embedded images and the names logged as missing.
    static void resetForTests();
};
