#include "platform/display/Image.h"

#include "platform/display/Painter.h"

namespace platform {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
}

void Image::setSmoothing(std::string_view s) {
    if (s == smoothingName_) {
        return; // a frame clip sets its smoothing on every frame: no new text then
    }
    smoothingName_ = std::string(s);
    smoothing_ = s == "none" ? Smoothing::None : s == "trilinear" ? Smoothing::Trilinear : Smoothing::Bilinear;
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
    // The corners step from the top left along the two edges: (w, 0) and (0, h) through the matrix.
    const double w = quadWidth(), h = quadHeight();
    const Point across{m.a * w, m.b * w}, down{m.c * h, m.d * h};
    const Point corners[4] = {{m.tx, m.ty},
                              {m.tx + across.x, m.ty + across.y},
                              {m.tx + down.x, m.ty + down.y},
                              {across.x + down.x + m.tx, across.y + down.y + m.ty}}; // as Matrix::transform adds
    painter.drawQuad(texture_.get(), corners, color(), state.alpha, state.blend, smooth());
}

} // namespace platform
