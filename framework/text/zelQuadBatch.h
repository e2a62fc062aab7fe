#pragma once
// The game's text label: a quad batch with a fixed box, default alignments, size and font. It lays its
// text out again only when the text changes, so a caller may set the same text every frame.
#include "platform/display/QuadBatch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class zelBitmapFont;

class zelQuadBatch : public platform::QuadBatch {
public:
    explicit zelQuadBatch(int width = 0, int height = 0, zelBitmapFont* font = nullptr);

    // The three defaults (the size is cut to a whole number), and the font when one is given.
    void setDefaults(std::string_view hAlign, std::string_view vAlign, double fontSize, zelBitmapFont* font = nullptr);
    // "default" alignments and the size -1 take the label's defaults.
    void setText(std::string_view text, std::string_view hAlign = "default", std::string_view vAlign = "default",
                 double fontSize = -1);
    // As setText, but a text wider than `most` at the size asked is laid out at the largest smaller size at
    // which it fits, down to half the size asked (aligned vertically by `smallerVAlign` then, when given).
    void setTextWithin(std::string_view text, double most, std::string_view hAlign = "default",
                       std::string_view vAlign = "default", double fontSize = -1,
                       std::string_view smallerVAlign = "default");
    void setPos(double x, double y);
    // A label never takes touches: they go to what lies under it.
    void setTouchable(bool) override { platform::QuadBatch::setTouchable(false); }
    void destroySprite();

    // Degrees, as every node of the framework.
    double rotation() const override;
    void setRotation(double degrees) override;
    double rotationDegrees() const { return rotation(); }
    void setRotationDegrees(double degrees) { setRotation(degrees); }

    // The box, not the drawn text.
    double width() const override { return boxWidth_; }
    double height() const override { return boxHeight_; }
    zelBitmapFont* font() const { return font_; }

    double textWidth = 0;
    std::string identifier;
    std::string currentText;
    // Debug switch: every redraw first adds a green box of the label's size (alpha 0.5, "add" blend).
    static bool showArea;

    // How many times the text was laid out (tests and benchmarks).
    int layouts = 0;

private:
    zelBitmapFont* font_ = nullptr;
    int boxWidth_ = 0, boxHeight_ = 0;
    std::string hAlign_ = "center";
    std::string vAlign_ = "left"; // not a vertical alignment the layout knows, so text starts at the top
    int fontSize_ = -1;
    std::string lastText_;
    bool drawnOnce_ = false; // stands for the sentinel that equals no caller's text
    double lastWidth_ = 0;
};
