#pragma once
// A node that shows one zelTexture through an engine image child. Its width and height are the
// texture's, whatever the node's own scale; rotation is in degrees.
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class zelTexture;

class zelImage : public platform::Sprite {
public:
    // A texture is needed; a null one shows nothing (and measures 0).
    explicit zelImage(std::shared_ptr<zelTexture> texture);
    ~zelImage() override;

    const std::shared_ptr<zelTexture>& zeltexture() const { return texture_; }
    // Swaps the texture and resizes the inner image to it.
    void setZeltexture(std::shared_ptr<zelTexture> texture);

    double width() const override;
    double height() const override;
    double rotation() const override;
    void setRotation(double degrees) override;
    std::uint32_t color() const;
    void setColor(std::uint32_t tint);
    const std::string& smoothing() const;
    void setSmoothing(std::string_view smoothing);
    void readjustSize();
    void setMouseEnabled(bool) {}
    bool mouseEnabled() const { return touchable(); }
    // Disposes the node, its inner image and the texture's engine texture.
    void dispose() override;

    const std::shared_ptr<platform::Image>& image() const { return image_; }

    std::string identifier = "notset";
    std::string textureLinkage = "notset";
    bool bConvertToButton = false;

private:
    std::shared_ptr<zelTexture> texture_;
    std::shared_ptr<platform::Image> image_;
};
