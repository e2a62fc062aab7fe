/*
 * Fetches picture bytes under a size cap and turns them into a texture, reporting every failure as
 * null. load hands a successful body to decode, which checks PNG dimensions before unpacking and
 * the bitmap's dimensions afterwards.
 */
#include "services/connectors/RemotePicture.h"

#include "platform/display/Bitmap.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/DebugLog.h"

#include <cstdint>
#include <span>
#include <utility>

namespace {

// A PNG names its size in its header: a huge picture is refused before it is unpacked.
bool pngTooLarge(const std::string& bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes cover the signature, chunk length and type, width and height. Shorter or
    // non-PNG data is left for the decoder to judge.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0) {
        return false;
    }
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The unsigned cast stops bytes from 0x80 upward being sign-extended. Bytes 00 00 10
            // 00 give 4096, which passes; 00 00 10 01 give 4097, which is refused.
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    return w > static_cast<std::uint32_t>(RemotePicture::kMaxSide) ||
           h > static_cast<std::uint32_t>(RemotePicture::kMaxSide);
}

} // namespace

platform::TexturePtr RemotePicture::decode(const std::string& bytes) {
    if (pngTooLarge(bytes)) {
        return nullptr;
    }
    platform::Bitmap bitmap = platform::Bitmap::decode(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // Repeats the limit for formats the header check does not read.
    if (bitmap.empty() || bitmap.width > kMaxSide || bitmap.height > kMaxSide) {
        return nullptr;
    }
    return platform::Texture::fromBitmap(std::move(bitmap));
}

void RemotePicture::load(const std::string& url, std::function<void(platform::TexturePtr)> done,
                         platform::OwnerRef owner) {
    platform::UrlRequest request;
    request.rules.maxBytes = kMaxBytes;
    platform::UrlLoader::fetch(
        url, request,
        [url, done = std::move(done)](const platform::UrlResponse& answer) {
            platform::TexturePtr picture;
            if (!answer.ok) {
                platform::debugLog("Picture not loaded (" + answer.errorKind + "): " + url);
            } else if (!(picture = decode(answer.body))) {
                platform::debugLog("Picture refused (no picture, or too large): " + url);
            }
            // Reached on success and failure alike, so a waiting caller also hears of a null
            // picture.
            if (done) {
                done(picture);
            }
        },
        owner);
}
