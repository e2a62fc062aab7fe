#pragma once
// A point or a vector in some display object's coordinate space.

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

} // namespace platform
