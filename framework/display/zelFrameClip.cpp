/*
 * Plays a numbered run of textures through one image child. The constructor loads them, update
 * moves a fractional position by fps * dt, and show turns that position into a picture. Position
 * and picture are separate state, so changing frame alone draws nothing until show runs.
 */
#include "framework/display/zelFrameClip.h"

#include "framework/display/zelImage.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/cNumbers.h"

#include <cmath>
#include <string>

namespace {
// Far more frames than any animation has; keeps a lookup that always succeeds from running forever.
constexpr int kMaxFrames = 4096;
} // namespace

zelFrameClip::zelFrameClip(std::string_view linkage, double framesPerSecond, bool bCenter) : fps(framesPerSecond) {
    // File numbers start at 1 but indexes at 0, so frame 0 is the picture numbered 1. The first
    // missing number ends the clip: files 1, 2 and 4 give two frames.
    for (int i = 1; i <= kMaxFrames; ++i) {
        auto t = zelTexture::fromLinkage(std::string(linkage) + std::to_string(i) + ".png");
        if (!t) {
            break;
        }
        frames.push_back(std::move(t));
    }
    total = static_cast<std::int32_t>(frames.size());
    image = std::make_shared<zelImage>(frames.empty() ? nullptr : frames.front());
    image->setSmoothing("bilinear");
    if (bCenter) {
        image->setX(-image->width() / 2);
        image->setY(-image->height() / 2);
    }
    addChild(image);
}

zelFrameClip::~zelFrameClip() = default;

void zelFrameClip::stopAtFrame(std::int32_t f) {
    frame = f;
    playing = false;
}

void zelFrameClip::playFromFrame(std::int32_t f) {
    frame = f;
    playing = true;
}

void zelFrameClip::nextFrame() {
    frame += 1;
    if (frame > total) {
        frame = 0;
    }
}

std::int32_t zelFrameClip::currentFrame() const {
    return cNumbers::truncSaturate(frame);
}

void zelFrameClip::setCurrentFrame(std::int32_t f) {
    frame = f;
    show(f, false);
}

void zelFrameClip::update(double dt) {
    if (playing) {
        frame += fps * dt;
    }
    // A NaN or infinite position would stay so whatever is added to it, so the clip starts over.
    if (!std::isfinite(frame)) {
        frame = 0;
    }
    if (total > 0 && frame >= total) {
        frame = std::fmod(frame, static_cast<double>(total)); // a long dt wraps more than once
    }
    show(cNumbers::truncSaturate(frame), true);
}

void zelFrameClip::show(std::int32_t index, bool centre) {
    // update does not wrap negative positions, so they end here and hide the image.
    if (index < 0 || index >= total) {
        image->setVisible(false);
        return;
    }
    image->setVisible(true);
    const auto& t = frames[static_cast<std::size_t>(index)];
    if (image->zeltexture() != t) {
        image->setZeltexture(t);
    }
    image->setSmoothing("bilinear");
    // Must follow the texture swap, since the image measures its current texture: a 40 x 30
    // picture goes to -20, -15.
    if (centre) {
        image->setX(-image->width() / 2);
        image->setY(-image->height() / 2);
    }
}
