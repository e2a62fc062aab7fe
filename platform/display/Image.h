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
    enum class Smoothing { None, Bilinear, Trilinear };

    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Swaps the texture; the size stays until readjustSize().
    void setTexture(std::shared_ptr<Texture> texture);
    // Sets the quad to the texture's logical size.
    void readjustSize();
    // By name, as the game gives it ("none", "bilinear", "trilinear"; other names keep their text and draw as
    // bilinear); the drawing compares the kind only.
    const std::string& smoothing() const { return smoothingName_; }
    void setSmoothing(std::string_view s);
    Smoothing smoothingKind() const { return smoothing_; }
    bool smooth() const { return smoothing_ != Smoothing::None; }

    void render(Painter& painter, const RenderState& state) override;

private:
    std::shared_ptr<Texture> texture_;
    Smoothing smoothing_ = Smoothing::Bilinear;
    std::string smoothingName_ = "bilinear";
};

} // namespace platform
