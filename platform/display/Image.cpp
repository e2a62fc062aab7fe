#include "platform/display/Image.h"

#include "platform/display/Painter.h"

namespace platform {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
}

void Image::readjustSize() {
    if (texture_) {
        setQuadSize(texture_->width(), texture_->height());
    } else {
        setQuadSize(0, 0);
    }
}

void Image::render(Painter& painter, const RenderState& state) {
    if (!texture_ || texture_->disposed()) {
        return;
    }
    const Matrix& m = state.matrix;
    double w = quadWidth();
    double h = quadHeight();
    Point corners[4] = {m.transform(0, 0), m.transform(w, 0), m.transform(0, h), m.transform(w, h)};
    painter.drawQuad(texture_.get(), corners, color(), state.alpha, state.blend, smoothing() != "none");
}

} // namespace platform
