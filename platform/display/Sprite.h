#pragma once
// The plain container that game nodes derive from. flatten() is accepted for the game's calls; the
// renderer already draws a sprite's pictures in as few batches as their textures allow.
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
    void flatten() { flattened_ = true; }
    void unflatten() { flattened_ = false; }
    bool isFlattened() const { return flattened_; }

private:
    bool flattened_ = false;
};

} // namespace platform
