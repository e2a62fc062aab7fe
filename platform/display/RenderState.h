#pragma once
// What a parent hands its children while drawing: the transform to device pixels, the combined alpha and
// the blend mode in effect.
#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"

namespace platform {

struct RenderState {
    Matrix matrix;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
};

} // namespace platform
