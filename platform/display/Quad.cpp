/*
 * Measures and draws a plain rectangle by putting its corners through a matrix, and tests hits
 * directly in its own space.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform {

Quad::Quad(double width, double height, std::uint32_t color, bool premultipliedAlpha)
    : w_(width), h_(height), color_(color & 0xffffff), premultipliedAlpha_(premultipliedAlpha) {}

Rect Quad::bounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect({0, 0, w_, h_});
}

DisplayObject* Quad::hitTest(Point p) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    // The right and bottom edges are outside, so a point on the border of two adjoining quads hits
    // just one; a zero-sized quad is never hit.
    return (p.x >= 0 && p.y >= 0 && p.x < w_ && p.y < h_) ? this : nullptr;
}

void Quad::render(Painter& painter, const RenderState& state) {
    const Matrix& m = state.matrix;
    Point corners[4] = {m.transform(0, 0), m.transform(w_, 0), m.transform(0, h_), m.transform(w_, h_)};
    painter.drawQuad(nullptr, corners, color_, state.alpha, state.blend, true);
}

} // namespace platform
