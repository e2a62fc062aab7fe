#pragma once
// A 1024 x 600 stage drawn by the software renderer, for pictures that come out the same on every
// machine, and a measure of where something was drawn over its plain background.
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

struct SoftwarePicture {
    std::unique_ptr<platform::Engine> engine;
    bool ready = false; // the software renderer came up

    explicit SoftwarePicture(std::uint32_t background) {
        platform::resetServices();
        platform::NativeStage::instance().reset(1024, 600);
        engine = std::make_unique<platform::Engine>(platform::NativeStage::instance(), nullptr);
        ready = engine->createSoftwareContext();
        engine->setViewPort({0, 0, 1024, 600});
        engine->stage().setColor(background);
    }
    ~SoftwarePicture() {
        engine.reset();
        platform::resetServices();
    }
    platform::Stage& stage() { return engine->stage(); }

    // Draws the stage and keeps the picture in the test binaries' folder under the name given.
    platform::Bitmap shot(const std::string& fileName) {
        engine->render();
        platform::Bitmap picture = engine->readPixels();
        picture.savePng(std::string(ZENDRAL_TEST_BINARY_DIR) + "/" + fileName);
        return picture;
    }
};

// How much brighter than the background a region got: the largest gain of one colour channel.
inline int brightestGain(const platform::Bitmap& b, int x0, int y0, int x1, int y1, std::uint32_t background) {
    int gain = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = b.pixel(x, y);
            for (int shift = 0; shift <= 16; shift += 8) {
                gain = std::max(gain,
                                static_cast<int>((p >> shift) & 0xff) - static_cast<int>((background >> shift) & 0xff));
            }
        }
    }
    return gain;
}
