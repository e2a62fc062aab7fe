/*
 * Inverts an affine transform and finds the upright box around a transformed rectangle.
 */
#include "platform/display/Matrix.h"

#include <algorithm>

namespace platform {

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0) {
        return {};
    }
    double ia = d / det;
    double ib = -b / det;
    double ic = -c / det;
    double id = a / det;
    // The translation goes back through the inverted linear part: a = 2, tx = 10 gives ia = 0.5
    // and tx = -5, so 3 maps to 16 and back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::transformRect(const Rect& r) const {
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

} // namespace platform
