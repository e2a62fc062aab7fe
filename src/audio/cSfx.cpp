#include "src/audio/cSfx.h"

#include "framework/sound/zelSfx.h"
#include "framework/sound/zelVolume.h"

#include <cmath>

cSfx::cSfx(std::string path, double baseVolume, std::function<void(bool)> onLoadResult)
    : path_(std::move(path)), baseVolume_(baseVolume), onLoadResult_(std::move(onLoadResult)) {}

cSfx::~cSfx() {
    stop();
}

void cSfx::load() {
    sound_ = platform::Audio::loadEmbedded(zelSfx::embeddedName(path_));
    loaded_ = sound_.valid();
    // The result comes as an event between frames, as a load from a file would.
    platform::post(
        [this] {
            if (onLoadResult_) {
                onLoadResult_(loaded_);
            }
        },
        owner_);
}

void cSfx::play(double volumeFactor) {
    if (!loaded_) {
        return;
    }
    double v = volumeFactor * baseVolume_ * zelVolume::sfxVolume * zelVolume::volumeMult;
    // Steps below 1% keep the previous play's volume.
    if (std::trunc(v * 100) != std::trunc(volume_ * 100)) {
        volume_ = v;
    }
    channel_ = platform::Audio::play(sound_, volume_);
}

void cSfx::stop() {
    platform::Audio::stop(channel_);
}
