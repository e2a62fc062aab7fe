/*
 * Reads the last drawn frame back from the engine, saves it as a PNG and checks it for obvious
 * faults. The checks are EXPECTs, so the picture is returned even when one fails, and a test can
 * still pass it to samePicture().
 */
#include "tests/support/AdventurePictures.h"

#include "framework/display/zelMain.h"
#include "platform/display/Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

namespace test_support {

void PrintTo(const ShotSize& s, std::ostream* out) {
    *out << s.width << "x" << s.height;
}

platform::Bitmap adventureShot(const std::string& name, const ShotSize& size) {
    const auto folder = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "scene_shots" / "adventure";
    std::filesystem::create_directories(folder);
    platform::Bitmap picture = zelMain::_engine->readPixels();
    const std::string file = name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    EXPECT_TRUE(picture.savePng((folder / file).string())) << file;
    EXPECT_EQ(picture.width, size.width);
    std::set<std::uint32_t> seen;
    // Every fourth pixel each way is enough: a 1024 x 600 picture gives 256 x 150 samples, which
    // must hold at least 21 different colours.
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            seen.insert(picture.pixel(x, y));
        }
    }
    EXPECT_GT(seen.size(), 20u) << name << " is nearly one colour";
    return picture;
}

bool samePicture(const platform::Bitmap& a, const platform::Bitmap& b) {
    // Comparing sizes first keeps the loops below inside both pictures.
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace test_support
