#pragma once
// Pictures of the adventure's scenes as the running game draws them, for a person to look at: the window's
// pixels of the last frame drawn, kept as build/test/scene_shots/adventure/NAME_WxH.png, and what a look
// would catch first (a picture of another size, a picture of nearly one colour, two steps that look alike).
#include "platform/display/Bitmap.h"

#include <ostream>
#include <string>

namespace test_support {

// A window size the pictures are taken at.
struct ShotSize {
    int width;
    int height;
};
void PrintTo(const ShotSize& s, std::ostream* out);

// Saves the window's picture of the last frame drawn under NAME_WxH.png, checks its size and its colours,
// and answers it.
platform::Bitmap adventureShot(const std::string& name, const ShotSize& size);
bool samePicture(const platform::Bitmap& a, const platform::Bitmap& b);

} // namespace test_support
