#pragma once
// An axis-aligned rectangle: top-left corner and size, in the units of the space it was measured in.
#include "platform/display/Point.h"

#include <algorithm>

namespace platform {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool contains(Point p) const { return contains(p.x, p.y); }

    // The smallest rectangle holding both.
    Rect united(const Rect& o) const {
        double l = std::min(x, o.x);
        double t = std::min(y, o.y);
        double r = std::max(right(), o.right());
        double b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rect&) const = default;
};

} // namespace platform
