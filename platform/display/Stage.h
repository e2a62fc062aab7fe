#pragma once
// The root of a display list: the logical stage of the game (1024 x 600 units), or the native overlay in
// window pixels. Points inside the stage that hit nothing hit the stage itself.
#include "platform/display/DisplayObjectContainer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, std::uint32_t color = 0x000000);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void setStageSize(double w, double h) {
        width_ = w;
        height_ = h;
    }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c) { color_ = c & 0xffffff; }

    DisplayObject* hitTest(Point localPoint) override;
    Rect bounds(const DisplayObject* targetSpace) const override;
    // Sends "enterFrame" to every node of this stage that listens for it, in display order.
    void advanceTime(double seconds);

private:
    double width_;
    double height_;
    std::uint32_t color_;
    std::vector<std::shared_ptr<DisplayObject>> frameTargets_; // reused every frame
};

} // namespace platform
