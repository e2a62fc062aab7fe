#pragma once
// A rectangle of one colour, from (0, 0) to (width, height) in its own space.
#include "platform/display/DisplayObject.h"

#include <cstdint>

namespace platform {

class Quad : public DisplayObject {
public:
    // color: 0xRRGGBB (the top byte is ignored).
    Quad(double width, double height, std::uint32_t color = 0xffffff, bool premultipliedAlpha = true);

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c) { color_ = c & 0xffffff; }
    bool premultipliedAlpha() const { return premultipliedAlpha_; }
    // The unscaled size of the rectangle (width()/height() include the node's scale and rotation).
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }
    void setQuadSize(double w, double h) {
        w_ = w;
        h_ = h;
    }

    Rect bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point localPoint) override;
    void render(Painter& painter, const RenderState& state) override;

private:
    double w_;
    double h_;
    std::uint32_t color_;
    bool premultipliedAlpha_;
};

} // namespace platform
