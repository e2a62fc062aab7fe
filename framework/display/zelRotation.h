#pragma once
// Scene data and cards give rotations in degrees and pass them through convert; the framework's nodes
// take degrees, so convert changes nothing. The engine itself turns in radians.
#include <numbers>

class zelRotation {
public:
    static double convert(double r) { return r; }
    static double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }
    static double toDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }
};
