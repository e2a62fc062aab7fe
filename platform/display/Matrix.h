#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace platform {

struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // This transform followed by m (inline: every node drawn takes one).
    Matrix concat(const Matrix& m) const {
        return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    // The inverse; the identity for a singular matrix (a node scaled to 0 maps nothing back).
    Matrix inverted() const;
    // The bounds of the rectangle r after this transform.
    Rect transformRect(const Rect& r) const;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    bool operator==(const Matrix&) const = default;
};

} // namespace platform
