/*
 * Turns picture names, bitmaps and regions into handles over engine textures. loadTexture does the
 * search by name, and fromLinkage and fromLinkageOrPlaceholder build on it. A hit in an atlas page
 * is recorded in dataArray, which keeps its texture alive, whereas an embedded image is remembered
 * only weakly and lives as long as something else holds it. Handles may share one engine texture,
 * so what is done to it through one handle shows in the others.
 */
#include "framework/textures/zelTexture.h"

#include "framework/display/zelS3DInit.h"
#include "framework/textures/cAtlas.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/DebugLog.h"

#include <map>
#include <set>

std::vector<std::pair<std::string, platform::TexturePtr>> zelTexture::dataArray;

namespace {

// The order matters: loadTexture tries one ending against all the pages before it goes on to the
// next.
constexpr std::string_view kEndings[] = {"", ".png", ".jpg"};

// Embedded images already decoded, by name and scale. Held weakly: a picture in use is shared instead of
// being decoded and uploaded again on every lookup, and one that nobody holds any more is freed.
std::map<std::pair<std::string, double>, std::weak_ptr<platform::Texture>, std::less<>>& embeddedImages() {
    static std::map<std::pair<std::string, double>, std::weak_ptr<platform::Texture>, std::less<>> images;
    return images;
}

std::set<std::string, std::less<>>& loggedMissing() {
    static std::set<std::string, std::less<>> names;
    return names;
}

platform::TexturePtr embeddedImage(const std::string& name, double scale) {
    // The scale is part of the key, so a name asked for at another atlas scale is decoded anew
    // instead of getting a texture of the old scale.
    auto key = std::make_pair(name, scale);
    auto& images = embeddedImages();
    if (auto it = images.find(key); it != images.end()) {
        // An entry can outlast its picture: the weak pointer may have expired, or some handle may
        // have disposed the shared texture. In both cases the image is decoded again and the entry
        // replaced below.
        if (platform::TexturePtr t = it->second.lock(); t && !t->disposed()) {
            return t;
        }
    }
    auto bytes = platform::embedded::find(name);
    if (!bytes) {
        return nullptr;
    }
    platform::TexturePtr t = platform::Texture::fromEmbeddedPng(*bytes, scale);
    if (t) {
        images[key] = t;
    }
    return t;
}

} // namespace

std::shared_ptr<zelTexture> zelTexture::fromLinkage(std::string_view name, zelTextureAtlas* atlas) {
    auto t = std::make_shared<zelTexture>();
    if (!t->loadTexture(name, atlas)) {
        return nullptr;
    }
    return t;
}

std::shared_ptr<zelTexture> zelTexture::fromLinkageOrPlaceholder(std::string_view name) {
    if (auto t = fromLinkage(name)) {
        return t;
    }
    // The insertion succeeds only the first time, so a picture looked up again and again logs a
    // single line.
    if (loggedMissing().emplace(name).second) {
        platform::debugLog("zelTexture: no picture named \"" + std::string(name) + "\"; showing a placeholder");
    }
    // The handle keeps the name that was asked for, not an empty one. Nothing goes into dataArray,
    // so a later call searches again and can find the picture once its page has been built.
    auto t = std::make_shared<zelTexture>(placeholder()->textureData);
    t->linkage = std::string(name);
    return t;
}

std::shared_ptr<zelTexture> zelTexture::placeholder() {
    static platform::TexturePtr shared;
    // The texture is shared by all placeholder handles, and dispose on one of them ends it for the
    // rest; a disposed one is therefore drawn anew.
    if (!shared || shared->disposed()) {
        platform::Bitmap b(32, 32, 0xffff00ff);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Squares are 8 pixels wide: at (8, 0) the sum is 1 + 0, odd, so black; at (8, 8)
                // it is 1 + 1, even, so the magenta fill stays.
                if (((x / 8) + (y / 8)) % 2 == 1) {
                    b.setPixel(x, y, 0xff000000);
                }
            }
        }
        shared = platform::Texture::fromBitmap(std::move(b), 1);
    }
    return std::make_shared<zelTexture>(shared);
}

// On failure textureData is left as it was, but linkage already holds the new name.
bool zelTexture::loadTexture(std::string_view name, zelTextureAtlas*) {
    linkage = std::string(name);
    for (const auto& [key, texture] : dataArray) {
        if (key == name) {
            textureData = texture;
            return true;
        }
    }
    // The caller's own ending is dropped first, so "back0.jpg" also finds a region called "back0"
    // or "back0.png".
    const std::string bare = bareName(name);
    for (std::string_view ending : kEndings) {
        std::string candidate = bare + std::string(ending);
        if (auto page = cAtlas::getAtlasForTexture(candidate)) {
            textureData = page->getTexture(candidate);
            linkage = std::string(name);
            dataArray.emplace_back(linkage, textureData);
            return true;
        }
    }
    for (std::string_view ending : kEndings) {
        // An embedded hit is not recorded in dataArray, so the next lookup of the name asks the
        // pages first again. Its linkage becomes the bare name: "back0.png" is kept as "back0".
        if (platform::TexturePtr t = embeddedImage(bare + std::string(ending), atlasScale())) {
            textureData = t;
            linkage = bare;
            return true;
        }
    }
    return false;
}

std::string zelTexture::bareName(std::string_view name) {
    std::string bare(name);
    for (std::string_view ending : {".jpg", ".png"}) {
        // Both endings are taken out in turn, so "a.png.jpg" becomes "a.png" and then "a".
        if (std::size_t at = bare.find(ending); at != std::string::npos) {
            bare.erase(at, ending.size());
        }
    }
    return bare;
}

std::shared_ptr<zelTexture> zelTexture::fromBitmapData(platform::Bitmap bitmap, const platform::Rect*) {
    return std::make_shared<zelTexture>(platform::Texture::fromBitmap(std::move(bitmap), 1));
}

std::shared_ptr<zelTexture> zelTexture::fromTexture(const std::shared_ptr<zelTexture>& texture,
                                                    const platform::Rect& region) {
    if (!texture || !texture->textureData) {
        return nullptr;
    }
    return std::make_shared<zelTexture>(platform::Texture::fromTexture(texture->textureData, region), texture->linkage);
}

std::shared_ptr<zelTexture> zelTexture::fromEmbed(platform::Bitmap bitmap) {
    auto t = std::make_shared<zelTexture>();
    t->loadTextureFromBitmapData(std::move(bitmap));
    return t;
}

void zelTexture::loadTextureFromBitmapData(platform::Bitmap bitmap) {
    textureData = platform::Texture::fromBitmap(std::move(bitmap), atlasScale());
}

// Disposes the engine texture itself, not just this handle's hold on it, and leaves textureData
// pointing to the disposed texture.
void zelTexture::dispose() {
    if (textureData) {
        textureData->dispose();
    }
}

int zelTexture::width() const {
    return textureData ? static_cast<int>(textureData->width()) : 0;
}

int zelTexture::height() const {
    return textureData ? static_cast<int>(textureData->height()) : 0;
}

double zelTexture::atlasScale() {
    return zelS3DInit::atlasScale;
}

// The shared placeholder and the pages in cAtlas are left alone.
void zelTexture::resetForTests() {
    dataArray.clear();
    embeddedImages().clear();
    loggedMissing().clear();
}
