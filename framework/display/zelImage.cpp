/*
 * Wraps an engine image so that callers deal in zelTexture objects and degrees. The picture is
 * held twice, texture_ for measuring and image_ for drawing, and setZeltexture has to change both
 * together.
 */
#include "framework/display/zelImage.h"

#include "framework/display/zelRotation.h"
#include "framework/textures/zelTexture.h"

// texture_ is declared first and so is set first; image_ has to read the member because the
// parameter has been moved from by then.
zelImage::zelImage(std::shared_ptr<zelTexture> texture)
    : texture_(std::move(texture)),
      image_(std::make_shared<platform::Image>(texture_ ? texture_->textureData : nullptr)) {
    addChild(image_);
}

zelImage::~zelImage() = default;

void zelImage::setZeltexture(std::shared_ptr<zelTexture> texture) {
    texture_ = std::move(texture);
    image_->setTexture(texture_ ? texture_->textureData : nullptr);
    image_->readjustSize();
}

double zelImage::width() const {
    return texture_ ? texture_->width() : 0;
}

double zelImage::height() const {
    return texture_ ? texture_->height() : 0;
}

double zelImage::rotation() const {
    return zelRotation::toDegrees(rotationRadians());
}

void zelImage::setRotation(double degrees) {
    setRotationRadians(zelRotation::toRadians(degrees));
}

std::uint32_t zelImage::color() const {
    return image_->color();
}

void zelImage::setColor(std::uint32_t tint) {
    image_->setColor(tint);
}

const std::string& zelImage::smoothing() const {
    return image_->smoothing();
}

void zelImage::setSmoothing(std::string_view smoothing) {
    image_->setSmoothing(smoothing);
}

void zelImage::readjustSize() {
    image_->readjustSize();
}

// The texture is shared, so this also disposes it for any other node that holds the same
// zelTexture.
void zelImage::dispose() {
    image_->dispose();
    if (texture_) {
        texture_->dispose();
    }
    platform::Sprite::dispose();
}
