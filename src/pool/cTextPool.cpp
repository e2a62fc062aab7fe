/*
 * Finds a hidden label by a circular search that starts at the label handed out last, and grows
 * the pool when a full round finds none. Nothing is returned by call: hiding a label frees it, and
 * reset() frees them all at once.
 */
#include "src/pool/cTextPool.h"

#include "platform/runtime/DebugLog.h"

void cTextPool::init(int count, int width, int height, zelBitmapFont* font, double size) {
    width_ = width;
    height_ = height;
    font_ = font;
    size_ = size;
    makeLabels(count);
}

void cTextPool::makeLabels(int count) {
    for (int i = 0; i < count; ++i) {
        auto label = std::make_shared<zelQuadBatch>(width_, height_, font_);
        label->setDefaults("center", "middle", size_);
        label->setVisible(false);
        label->setTouchable(false);
        labels_.push_back(std::move(label));
    }
}

void cTextPool::reset() {
    for (const auto& label : labels_) {
        label->setVisible(false);
    }
}

std::shared_ptr<zelQuadBatch> cTextPool::getFreeText() {
    for (;;) {
        const std::size_t n = labels_.size();
        // With 10 labels and lastIndex_ at 7 the search visits 7, 8, 9, then 0 to 6. In an empty
        // pool the loop never runs, so the % n is not reached.
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (lastIndex_ + k) % n;
            zelQuadBatch& label = *labels_[i];
            if (label.visible()) {
                continue;
            }
            label.setAlpha(1);
            label.setScaleX(1);
            label.setScaleY(1);
            label.setRotationDegrees(0);
            label.setVisible(true);
            label.setX(0);
            label.setY(0);
            label.setBlendMode(platform::BlendMode::Normal);
            label.setTouchable(false);
            lastIndex_ = i;
            return labels_[i];
        }
        platform::debugLog("Out of texts, making more");
        makeLabels(25);
    }
}
