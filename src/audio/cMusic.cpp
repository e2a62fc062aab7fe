/*
 * Drives one track through asking, decoding, sounding, fading and freeing. play either starts a
 * channel at once or leaves a waiting request that decoded fulfils, and the natural end, stop and
 * the destructor all free the sound through release. The volume field is shared: a fade's tween
 * moves it, setVolume recomputes it when no fade runs, and startChannel begins at whatever it
 * holds.
 */
#include "src/audio/cMusic.h"

#include "framework/sound/zelSfx.h"
#include "framework/sound/zelVolume.h"
#include "platform/runtime/DebugLog.h"

#include <cmath>

cMusic::cMusic(std::string path, double baseVolume, platform::Juggler& juggler)
    : path_(std::move(path)), baseVolume_(baseVolume), juggler_(juggler) {}

// The fade's callbacks hold a bare pointer to this track, so the tween is killed before the
// members go.
cMusic::~cMusic() {
    if (fade_) {
        fade_->kill();
    }
    release();
}

// For example factor 1, base 0.8, music volume 0.5 and master 1 give 0.4.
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
    // Otherwise the old fade would go on changing the new play's volume, and a fade-out would stop
    // it.
    if (fade_) {
        fade_->kill();
        fade_.reset();
    }
    platform::Audio::stop(channel_);
    channel_ = {};
    bPlaying_ = true;
    onComplete_ = std::move(onComplete);
    factor_ = volumeFactor;
    volume = fullVolume();
    lastWritten_ = volume;
    if (sound_.valid()) {
        startChannel();
        return;
    }
    waiting_ = true;
    if (decode_) {
        return; // already on its way
    }
    decode_ = platform::makeOwnerToken();
    platform::Audio::loadEmbeddedAsync(
        zelSfx::embeddedName(path_), [this](platform::Sound sound) { decoded(sound); }, decode_);
}

void cMusic::decoded(platform::Sound sound) {
    // The token marks a decode under way; cleared first, so a later play can ask for a new one
    // after a failure.
    decode_.reset();
    sound_ = sound;
    if (!sound_.valid()) {
        waiting_ = false;
        if (platform::Audio::available()) {
            platform::debugLog("cMusic: cannot load " + path_);
        }
        return;
    }
    if (waiting_) {
        waiting_ = false;
        startChannel();
    }
}

void cMusic::startChannel() {
    bool once = static_cast<bool>(onComplete_);
    // At the volume reached meanwhile: a fade may have run while the track was being decoded.
    channel_ = platform::Audio::play(sound_, volume, once ? 1 : 0, platform::Audio::Group::Music, [this] {
        bPlaying_ = false;
        channel_ = {};
        if (fade_) {
            fade_->kill();
        }
        // Moved to a local because the callback may call play, which assigns onComplete_ while the
        // old function is still running.
        std::function<void()> done = std::move(onComplete_);
        onComplete_ = nullptr;
        if (done) {
            done(); // may play this track again
        }
        // If the callback started the track again, its sound is in use and must be kept.
        if (!hasPlay()) {
            release();
        }
    });
    lastWritten_ = volume;
}

void cMusic::setVolume(double) {
    if (!hasPlay() || fading()) {
        return;
    }
    volume = fullVolume();
    // Compares whole percents: 0.504 to 0.509 writes nothing, 0.509 to 0.511 does. lastWritten_
    // moves only on a write, so small changes add up.
    if (std::trunc(volume * 100) != std::trunc(lastWritten_ * 100)) {
        write(volume);
    }
}

void cMusic::startFade(double to, double seconds, bool stopAtEnd) {
    if (fade_) {
        fade_->kill(); // a new fade replaces the running one; a replaced fade-out no longer stops the track
    }
    // shared_from_this requires that a shared_ptr already owns the track.
    fade_ = platform::Tween::ofNumber(shared_from_this(), &cMusic::volume, to, seconds, "linear");
    fade_->onUpdate([this] { write(volume); });
    if (stopAtEnd) {
        fade_->onComplete([this] { stop(); });
    }
    juggler_.add(fade_);
}

void cMusic::fadeIn(double seconds) {
    if (!hasPlay() || !bPlaying_) {
        return;
    }
    // The target is fixed here; volume changes made during the fade do not alter it.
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
    if (!hasPlay()) {
        return;
    }
    if (fade_) {
        fade_->kill();
    }
    bPlaying_ = false;
    // The channel is stopped before release unloads the sound it plays.
    platform::Audio::stop(channel_);
    channel_ = {};
    release();
}

// Also cancels a play still waiting for its decode, so it cannot start sounding after a stop.
void cMusic::release() {
    waiting_ = false;
    decode_.reset(); // a decode still under way is freed when it ends
    platform::Audio::unload(sound_);
    sound_ = {};
}
