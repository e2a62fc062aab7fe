#pragma once
// A quad that shows a texture at the texture's logical size, tinted by its colour (0xffffff: as is).
// Smoothing: "none" (nearest pixel), "bilinear" (default) or "trilinear" (drawn as bilinear).
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Swaps the texture; the size stays until readjustSize().
    void setTexture(std::shared_ptr<Texture> texture);
    // Sets the quad to the texture's logical size.
    void readjustSize();
    const std::string& smoothing() const { return smoothing_; }
    void setSmoothing(std::string_view s) { smoothing_ = std::string(s); }

    void render(Painter& painter, const RenderState& state) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string smoothing_ = "bilinear";
};

} // namespace platform
