#include "tests/support/WidgetFixture.h"

#include "framework/sound/zelSound.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Cursor.h"

#include <cstdint>
#include <vector>

void WidgetFixture::SetUp() {
    zelTexture::resetForTests();
    zelSound::clickFunc = [this](const std::string& id) { log.push_back("click:" + id); };
    zelSound::rolloverFunc = [this](const std::string& id) { log.push_back("rollover:" + id); };
    platform::Cursor::set("auto");
}

void WidgetFixture::TearDown() {
    zelSound::clickFunc = nullptr;
    zelSound::rolloverFunc = nullptr;
    zelTexture::resetForTests();
}

platform::TexturePtr WidgetFixture::addPicture(const std::string& name, int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0xff);
    auto texture = platform::Texture::fromPixels(w, h, rgba);
    // The name cache is the first place a lookup searches, so a picture put there is found by name.
    zelTexture::dataArray.emplace_back(name, texture);
    return texture;
}
