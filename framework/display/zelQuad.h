#pragma once
// A coloured rectangle (the pause overlays, the scene bars).
#include "platform/display/Quad.h"

#include <cstdint>

class zelQuad : public platform::Quad {
public:
    // colour 0xRRGGBB; the top byte is ignored.
    zelQuad(int width, int height, std::uint32_t colour, bool premultipliedAlpha = true)
        : platform::Quad(width, height, colour, premultipliedAlpha) {}
    void destroy() {
        removeFromParent();
        dispose();
    }
};
