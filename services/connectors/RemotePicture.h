#pragma once
// A picture loaded from an address the ad server names, made into a texture for the engine. Only http and
// https addresses are loaded; an answer larger than the cap, bytes that are no picture, or a picture of
// more than kMaxSide pixels a side give no texture. The bytes are only ever decoded as a picture.
#include "platform/display/Texture.h"
#include "platform/runtime/Services.h"

#include <cstddef>
#include <functional>
#include <string>

class RemotePicture {
public:
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxSide = 4096;

    // Calls done once, on a later frame, with the texture or null (the reason goes to the debug output).
    static void load(const std::string& url, std::function<void(platform::TexturePtr)> done,
                     platform::OwnerRef owner = {});
    // The texture of picture bytes, or null when they are no picture or too large a one.
    static platform::TexturePtr decode(const std::string& bytes);
};
