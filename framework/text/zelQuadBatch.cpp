/*
 * A label that caches its last text and width and asks its font for new quads only when the text
 * differs. setText does the layout; setTextWithin calls it repeatedly at smaller sizes, clearing
 * drawnOnce_ to get past the cache.
 */
#include "framework/text/zelQuadBatch.h"

#include "framework/display/zelRotation.h"
#include "framework/text/zelBitmapFont.h"

bool zelQuadBatch::showArea = false;

zelQuadBatch::zelQuadBatch(int width, int height, zelBitmapFont* font)
    : font_(font), boxWidth_(width), boxHeight_(height) {
    setTouchable(false);
}

void zelQuadBatch::setDefaults(std::string_view hAlign, std::string_view vAlign, double fontSize, zelBitmapFont* font) {
    hAlign_ = std::string(hAlign);
    vAlign_ = std::string(vAlign);
    fontSize_ = static_cast<int>(fontSize);
    if (font) {
        font_ = font;
    }
}

void zelQuadBatch::setText(std::string_view text, std::string_view hAlign, std::string_view vAlign, double fontSize) {
    std::string_view h = hAlign == "default" ? std::string_view(hAlign_) : hAlign;
    std::string_view v = vAlign == "default" ? std::string_view(vAlign_) : vAlign;
    int size = static_cast<int>(fontSize);
    if (size == -1) {
        // The default may itself be -1, which fillQuadBatch takes as the font's own size.
        size = fontSize_;
    }
    currentText = std::string(text);
    // Only the text is compared: another alignment, size or font takes effect at the next
    // different text. A label without a font caches a width of 0 in the same way.
    if (drawnOnce_ && text == lastText_) {
        textWidth = lastWidth_;
        return;
    }
    drawnOnce_ = true;
    lastText_ = std::string(text);
    // Must come before the box and the glyphs, because fillQuadBatch only appends.
    reset();
    if (showArea) {
        // The label's box, to find it on screen: pure green at half alpha, added onto what lies under it.
        Item box;
        box.corners[0] = {0, 0};
        box.corners[1] = {static_cast<double>(boxWidth_), 0};
        box.corners[2] = {0, static_cast<double>(boxHeight_)};
        box.corners[3] = {static_cast<double>(boxWidth_), static_cast<double>(boxHeight_)};
        box.color = 0x00ff00;
        box.alpha = 0.5;
        box.blend = platform::BlendMode::Add;
        addItem(box);
    }
    double w = 0;
    if (font_) {
        w = font_->fillQuadBatch(*this, boxWidth_, boxHeight_, text, size, 0xFFFFFFFF, h, v);
        ++layouts;
    }
    lastWidth_ = w;
    textWidth = w;
}

void zelQuadBatch::setTextWithin(std::string_view text, double most, std::string_view hAlign, std::string_view vAlign,
                                 double fontSize, std::string_view smallerVAlign) {
    const int asked = static_cast<int>(fontSize) == -1 ? fontSize_ : static_cast<int>(fontSize);
    if (drawnOnce_ && text == lastText_) {
        setText(text); // laid out already, at the size that fitted
        return;
    }
    setText(text, hAlign, vAlign, asked);
    const std::string_view smaller = smallerVAlign == "default" ? vAlign : smallerVAlign;
    // Asked 20, this tries 19 down to 10 and keeps 10 even if the text is still too wide. Asked
    // -1, the loop never starts, since -2 is below -1 / 2, which is 0; the font's own size then
    // stands.
    for (int size = asked - 1; textWidth > most && size >= asked / 2; --size) {
        drawnOnce_ = false; // the same text again, at another size
        setText(text, hAlign, smaller, size);
    }
}

void zelQuadBatch::setPos(double x, double y) {
    setX(x);
    setY(y);
}

void zelQuadBatch::destroySprite() {
    setTouchable(false);
    removeFromParent();
}

double zelQuadBatch::rotation() const {
    return zelRotation::toDegrees(rotationRadians());
}

void zelQuadBatch::setRotation(double degrees) {
    setRotationRadians(zelRotation::toRadians(degrees));
}
