#pragma once
// A picture to draw: a root texture made from pixels, or a region of another texture (a sub-texture of
// an atlas page). Every texture carries a scale factor: its logical size is its pixel size divided by the
// scale, so a picture keeps its logical size in every texture set. GPU textures are made lazily by the
// renderer, so textures can be made and measured without a window.
#include "platform/display/Bitmap.h"
#include "platform/display/Rect.h"
#include "platform/display/TextureData.h"

#include <array>
#include <memory>
#include <span>

namespace platform {

class Texture {
public:
    // RGBA8 pixels (straight alpha). scale: pixels per logical unit.
    static std::shared_ptr<Texture> fromBitmap(Bitmap bitmap, double scale = 1);
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               double scale = 1);
    // A PNG in memory; null when it cannot be decoded.
    static std::shared_ptr<Texture> fromPng(std::span<const unsigned char> bytes, double scale = 1);
    // A PNG that lives as long as the program (an embedded file): its pixels are held only until a renderer
    // has made its copy, and decoded again from the file when one needs them. `decoded`: its pixels if they
    // were decoded already (on a worker thread); empty: decoded now. Null when it cannot be decoded.
    static std::shared_ptr<Texture> fromEmbeddedPng(std::span<const unsigned char> bytes, double scale = 1,
                                                    Bitmap decoded = {});
    // A region of parent, in the parent's pixels (clipped to it); shares the parent's pixels and scale.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rect& pixelRegion);

    // Logical size.
    double width() const { return region_.width / scale_; }
    double height() const { return region_.height / scale_; }
    // Size in pixels.
    double pixelWidth() const { return region_.width; }
    double pixelHeight() const { return region_.height; }
    double scale() const { return scale_; }
    // The region in the root texture's pixels.
    const Rect& region() const { return region_; }
    const std::shared_ptr<TextureData>& data() const { return data_; }
    bool isSubTexture() const { return sub_; }
    // For renderers: the region's left, top, right and bottom as texture coordinates on a GPU copy of that
    // size, the far edges moved out by `spare` texels. Kept for the last size asked: a picture is drawn from
    // one copy frame after frame.
    const std::array<float, 4>& texCoords(int copyWidth, int copyHeight, int spare) const {
        const TexCoords& t = texCoords_;
        return t.width == copyWidth && t.height == copyHeight && t.spare == spare
                   ? t.uv
                   : updateTexCoords(copyWidth, copyHeight, spare);
    }

    // Gives the root texture new pixels (the size may change; a root texture's region follows it).
    void updatePixels(Bitmap bitmap);
    // Frees the pixels and GPU copies of the root texture (shared by all its sub-textures).
    void dispose();
    bool disposed() const { return !data_ || data_->disposed(); }

    Texture(std::shared_ptr<TextureData> data, const Rect& region, double scale, bool sub);

private:
    std::shared_ptr<TextureData> data_;
    Rect region_;
    double scale_ = 1;
    bool sub_ = false;
    struct TexCoords {
        int width = -1, height = -1, spare = -1;
        std::array<float, 4> uv{};
    };
    mutable TexCoords texCoords_;
    const std::array<float, 4>& updateTexCoords(int copyWidth, int copyHeight, int spare) const;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace platform
