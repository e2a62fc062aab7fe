#include "src/audio/cMusic.h"

#include "framework/sound/zelSfx.h"
#include "framework/sound/zelVolume.h"
#include "platform/runtime/DebugLog.h"

#include <cmath>

cMusic::cMusic(std::string path, double baseVolume, platform::Juggler& juggler)
    : path_(std::move(path)), baseVolume_(baseVolume), juggler_(juggler) {
    sound_ = platform::Audio::loadEmbedded(zelSfx::embeddedName(path_));
    if (!sound_.valid() && platform::Audio::available()) {
        platform::debugLog("cMusic: cannot load " + path_);
    }
}

cMusic::~cMusic() {
    if (fade_) {
        fade_->kill();
    }
    platform::Audio::stop(channel_);
}

double cMusic::fullVolume() const {
    return factor_ * baseVolume_ * zelVolume::musicVolume * zelVolume::volumeMult;
}

void cMusic::write(double v) {
    platform::Audio::setVolume(channel_, v);
    lastWritten_ = v;
}

bool cMusic::fading() const {
    return fade_ && !fade_->isComplete();
}

void cMusic::play(double volumeFactor, std::function<void()> onComplete) {
    if (fade_) {
        fade_->kill();
        fade_.reset();
    }
    platform::Audio::stop(channel_);
    bPlaying_ = true;
    onComplete_ = std::move(onComplete);
    factor_ = volumeFactor;
    volume = fullVolume();
    bool once = static_cast<bool>(onComplete_);
    channel_ = platform::Audio::play(sound_, volume, once ? 1 : 0, platform::Audio::Group::Music, [this] {
        bPlaying_ = false;
        channel_ = {};
        if (fade_) {
            fade_->kill();
        }
        std::function<void()> done = std::move(onComplete_);
        onComplete_ = nullptr;
        if (done) {
            done();
        }
    });
    lastWritten_ = volume;
}

void cMusic::setVolume(double) {
    if (!channel_.valid() || fading()) {
        return;
    }
    volume = fullVolume();
    if (std::trunc(volume * 100) != std::trunc(lastWritten_ * 100)) {
        write(volume);
    }
}

void cMusic::startFade(double to, double seconds, bool stopAtEnd) {
    if (fade_) {
        fade_->kill(); // a new fade replaces the running one; a replaced fade-out no longer stops the track
    }
    fade_ = platform::Tween::ofNumber(shared_from_this(), &cMusic::volume, to, seconds, "linear");
    fade_->onUpdate([this] { write(volume); });
    if (stopAtEnd) {
        fade_->onComplete([this] { stop(); });
    }
    juggler_.add(fade_);
}

void cMusic::fadeIn(double seconds) {
    if (!channel_.valid() || !bPlaying_) {
        return;
    }
    double full = fullVolume();
    volume = 0;
    write(0);
    startFade(full, seconds, false);
}

void cMusic::fadeOut(double seconds) {
    if (!bPlaying_) {
        return;
    }
    startFade(0, seconds, true);
}

void cMusic::stop() {
    if (!channel_.valid()) {
        return;
    }
    if (fade_) {
        fade_->kill();
    }
    bPlaying_ = false;
    platform::Audio::stop(channel_);
    channel_ = {};
}
