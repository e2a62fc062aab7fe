#include "tools/sfx/Ogg.h"

#include <algorithm>
#include <sndfile.h>
#include <vector>

namespace sfx {
namespace {
// Vorbis quality, 0 to 1: about 90 kbit/s for our mono sounds; below 0.6 the coding noise at an effect's last
// sample is no longer well under what a listener hears as a click.
constexpr double kQuality = 0.6;
} // namespace

bool writeOgg(const std::filesystem::path& file, const Buffer& samples, std::string& error) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        error = sf_strerror(nullptr);
        return false;
    }
    double quality = kQuality;
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    std::vector<float> clipped(samples.size());
    std::transform(samples.begin(), samples.end(), clipped.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    const sf_count_t written = sf_write_float(out, clipped.data(), static_cast<sf_count_t>(clipped.size()));
    if (written != static_cast<sf_count_t>(clipped.size())) {
        error = sf_strerror(out);
        sf_close(out);
        return false;
    }
    if (sf_close(out) != 0) {
        error = "cannot finish the file";
        return false;
    }
    return true;
}

} // namespace sfx
