/*
 * Records quads as four corners in the batch's own space, each with a colour, an alpha and perhaps
 * a texture, and draws them in the order they were added. Adding a node takes a snapshot, so
 * moving or recolouring it later does not change the batch. Bounds, hit tests and drawing all walk
 * these same items.
 */
#include "platform/display/QuadBatch.h"

#include "platform/display/Image.h"
#include "platform/display/Painter.h"

#include <algorithm>

namespace platform {

void QuadBatch::addQuad(const std::shared_ptr<Texture>& texture, double x, double y, double w, double h,
                        std::uint32_t color, double alpha) {
    Item it;
    it.texture = texture;
    it.corners[0] = {x, y};
    it.corners[1] = {x + w, y};
    it.corners[2] = {x, y + h};
    it.corners[3] = {x + w, y + h};
    it.color = color & 0xffffff;
    it.alpha = alpha;
    items_.push_back(std::move(it));
}

void QuadBatch::addQuadNode(const Quad& quad, double alpha, const Matrix* matrix) {
    // A given matrix replaces the node's own transform and is not combined with it. Alpha does
    // combine: 0.5 passed for a quad of alpha 0.5 stores 0.25.
    Matrix m = matrix ? *matrix : quad.transformationMatrix();
    double w = quad.quadWidth();
    double h = quad.quadHeight();
    Item it;
    it.corners[0] = m.transform(0, 0);
    it.corners[1] = m.transform(w, 0);
    it.corners[2] = m.transform(0, h);
    it.corners[3] = m.transform(w, h);
    it.color = quad.color();
    it.alpha = alpha * quad.alpha();
    if (const auto* image = dynamic_cast<const Image*>(&quad)) {
        it.texture = image->texture();
        it.smooth = image->smooth();
    }
    items_.push_back(std::move(it));
}

void QuadBatch::addImage(const Image& image, double alpha, const Matrix* matrix) {
    addQuadNode(image, alpha, matrix);
}

Rect QuadBatch::bounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    // An empty batch still has a place: a box of no size at its origin, seen from the target
    // space.
    if (items_.empty()) {
        Point p = m.transform(0, 0);
        return {p.x, p.y, 0, 0};
    }
    // Starts from a real corner, since starting from zero would stretch the box to the target's
    // origin.
    Point first = m.transform(items_.front().corners[0]);
    double l = first.x, t = first.y, r = first.x, b = first.y;
    for (const auto& it : items_) {
        for (const auto& c : it.corners) {
            Point p = m.transform(c);
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
    }
    return {l, t, r - l, b - t};
}

DisplayObject* QuadBatch::hitTest(Point p) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    for (const auto& it : items_) {
        // Each item is tested by the upright box around its corners, so a quad added with a
        // rotation also answers in the corners of that box that it does not cover.
        double l = it.corners[0].x, t = it.corners[0].y, r = l, b = t;
        for (const auto& c : it.corners) {
            l = std::min(l, c.x);
            t = std::min(t, c.y);
            r = std::max(r, c.x);
            b = std::max(b, c.y);
        }
        if (p.x >= l && p.y >= t && p.x < r && p.y < b) {
            return this;
        }
    }
    return nullptr;
}

void QuadBatch::render(Painter& painter, const RenderState& state) {
    const Matrix& m = state.matrix;
    for (const auto& it : items_) {
        // An item with no texture passes this check and is drawn as plain colour; one whose
        // texture was disposed after it was added is left out.
        if (it.texture && it.texture->disposed()) {
            continue;
        }
        Point corners[4] = {m.transform(it.corners[0]), m.transform(it.corners[1]), m.transform(it.corners[2]),
                            m.transform(it.corners[3])};
        // Auto takes the blend mode handed down in the state; if that is Auto as well, drawQuad
        // settles on Normal.
        const BlendMode blend = it.blend == BlendMode::Auto ? state.blend : it.blend;
        painter.drawQuad(it.texture.get(), corners, it.color, state.alpha * it.alpha, blend, it.smooth);
    }
}

} // namespace platform
