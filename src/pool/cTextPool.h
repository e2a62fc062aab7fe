#pragma once
// Fixed-box text labels made ahead of use for the floating score texts of a card game. A label is in use
// exactly while it is visible; when all are in use the pool makes 25 more with the same box and font.
#include "framework/text/zelQuadBatch.h"

#include <cstddef>
#include <memory>
#include <vector>

class zelBitmapFont;

class cTextPool {
public:
    // Makes count labels of width x height in the font, centred and middle-aligned at the size, hidden
    // and not touchable, and keeps the four values for later growth.
    void init(int count, int width, int height, zelBitmapFont* font, double size);
    // Hides every label.
    void reset();
    // A hidden label, prepared; the caller adds it to a parent, sets its text and hides it when done.
    std::shared_ptr<zelQuadBatch> getFreeText();

    std::size_t size() const { return labels_.size(); }

private:
    void makeLabels(int count);

    std::vector<std::shared_ptr<zelQuadBatch>> labels_;
    std::size_t lastIndex_ = 0;
    int width_ = 0;
    int height_ = 0;
    zelBitmapFont* font_ = nullptr;
    double size_ = 32;
};
