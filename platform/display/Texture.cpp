/*
 * Pairs a rectangle with pixels held in a shared TextureData. Factories for whole pictures create
 * new data and a region covering all of it, while fromTexture cuts a smaller region over its
 * parent's data. Replacing or disposing pixels through one texture therefore reaches the others on
 * the same data.
 */
#include "platform/display/Texture.h"

#include <algorithm>

namespace platform {

Texture::Texture(std::shared_ptr<TextureData> data, const Rect& region, double scale, bool sub)
    : data_(std::move(data)), region_(region), scale_(scale > 0 ? scale : 1), sub_(sub) {}

std::shared_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, double scale) {
    // The size is read here because the next line moves the bitmap away.
    Rect r{0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
    return std::make_shared<Texture>(std::make_shared<TextureData>(std::move(bitmap)), r, scale, false);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const std::uint8_t> rgba, double scale) {
    Bitmap b(width, height);
    std::copy_n(rgba.begin(), std::min(rgba.size(), b.pixels.size()), b.pixels.begin());
    return fromBitmap(std::move(b), scale);
}

std::shared_ptr<Texture> Texture::fromPng(std::span<const unsigned char> bytes, double scale) {
    Bitmap b = Bitmap::decode(bytes);
    if (b.empty()) {
        return nullptr;
    }
    return fromBitmap(std::move(b), scale);
}

std::shared_ptr<Texture> Texture::fromEmbeddedPng(std::span<const unsigned char> bytes, double scale, Bitmap decoded) {
    if (decoded.empty()) {
        decoded = Bitmap::decode(bytes);
    }
    if (decoded.empty()) {
        return nullptr;
    }
    Rect r{0, 0, static_cast<double>(decoded.width), static_cast<double>(decoded.height)};
    return std::make_shared<Texture>(std::make_shared<TextureData>(std::move(decoded), bytes), r, scale, false);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rect& pixelRegion) {
    if (!parent) {
        return nullptr;
    }
    const Rect& pr = parent->region();
    // Offsets count from the parent's own region, so a sub-texture can be cut again. With a parent
    // at x 100 and width 50, asking for x 40 and width 20 gives x0 = 140 and x1 = 160 clamped to
    // 150, so width 10. Using x0 as the lower limit of x1 keeps the width from going negative.
    double x0 = std::clamp(pr.x + pixelRegion.x, pr.x, pr.right());
    double y0 = std::clamp(pr.y + pixelRegion.y, pr.y, pr.bottom());
    double x1 = std::clamp(pr.x + pixelRegion.x + pixelRegion.width, x0, pr.right());
    double y1 = std::clamp(pr.y + pixelRegion.y + pixelRegion.height, y0, pr.bottom());
    return std::make_shared<Texture>(parent->data_, Rect{x0, y0, x1 - x0, y1 - y0}, parent->scale_, true);
}

const std::array<float, 4>& Texture::updateTexCoords(int copyWidth, int copyHeight, int spare) const {
    const double w = copyWidth, h = copyHeight;
    // Only the right and bottom edges take the spare: a region 64 wide at x 0, on a copy 128 wide
    // with spare 1, spans 0 to 65/128.
    texCoords_ = {copyWidth,
                  copyHeight,
                  spare,
                  {static_cast<float>(region_.x / w), static_cast<float>(region_.y / h),
                   static_cast<float>((region_.right() + spare) / w),
                   static_cast<float>((region_.bottom() + spare) / h)}};
    return texCoords_.uv;
}

void Texture::updatePixels(Bitmap bitmap) {
    if (!data_) {
        return;
    }
    if (!sub_) {
        region_ = {0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
        // The cache is keyed by copy size and spare, not by region, so a new region must clear it.
        texCoords_ = {};
    }
    data_->replace(std::move(bitmap));
}

void Texture::dispose() {
    if (data_) {
        data_->dispose();
    }
}

} // namespace platform
