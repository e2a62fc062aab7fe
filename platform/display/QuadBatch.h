#pragma once
// Many quads drawn as one node: text labels lay their glyphs out into one, particles and card rows may
// too. Quads may use different textures and colours; the renderer draws each run of quads that share a
// texture in one call. Quads are kept in the batch's own space.
#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Image;
class Quad;

class QuadBatch : public DisplayObject {
public:
    struct Item {
        std::shared_ptr<Texture> texture; // null: a plain coloured quad
        Point corners[4];                 // top-left, top-right, bottom-left, bottom-right, batch space
        std::uint32_t color = 0xffffff;
        double alpha = 1;
        bool smooth = true;
        BlendMode blend = BlendMode::Auto; // Auto: the blend mode the batch is drawn with
    };

    QuadBatch() = default;

    // Removes every quad (keeps the memory for the next layout).
    void reset() { items_.clear(); }
    // An axis-aligned quad at (x, y) of size (w, h); texture null draws the colour alone.
    void addQuad(const std::shared_ptr<Texture>& texture, double x, double y, double w, double h,
                 std::uint32_t color = 0xffffff, double alpha = 1);
    // A quad of an image or a coloured quad, placed by matrix (the node's own transform when null).
    void addImage(const Image& image, double alpha = 1, const Matrix* matrix = nullptr);
    void addQuadNode(const Quad& quad, double alpha = 1, const Matrix* matrix = nullptr);
    void addItem(const Item& item) { items_.push_back(item); }
    std::size_t numQuads() const { return items_.size(); }
    const std::vector<Item>& items() const { return items_; }
    void reserve(std::size_t n) { items_.reserve(n); }

    Rect bounds(const DisplayObject* targetSpace) const override;
    // Hit when the point lies in the bounding box of any quad.
    DisplayObject* hitTest(Point localPoint) override;
    void render(Painter& painter, const RenderState& state) override;

private:
    std::vector<Item> items_;
};

} // namespace platform
