/*
 * Loads one sound, from the embedded data or from a file, and plays it on engine channels while
 * following the newest play. Both play and loop go through start, which opens a channel, marks the
 * sound as playing and sets its volume. The volume is kept without the fade factor, so a fade can
 * change tweenVolume and call updateVolume at each step.
 */
#include "framework/sound/zelSfx.h"

#include "framework/sound/zelVolume.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/InstallFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

std::string zelSfx::embeddedName(std::string_view pathOrName) {
    std::string_view n = pathOrName;
    if (n.starts_with("assets/")) {
        n.remove_prefix(7);
    }
    if (n.starts_with("sfx/")) {
        n.remove_prefix(4);
    }
    for (std::string_view ext : {".mp3", ".wav", ".ogg"}) {
        // One ending at most is removed: "a.mp3.wav" becomes "sfx/a.mp3.ogg".
        if (n.ends_with(ext)) {
            n.remove_suffix(ext.size());
            break;
        }
    }
    return "sfx/" + std::string(n) + ".ogg";
}

zelSfx::zelSfx(std::string linkage, bool fromFile) : linkage_(std::move(linkage)) {
    if (!platform::Audio::open()) {
        return; // no device: every sound stays silent
    }
    if (fromFile) {
        const std::string path = platform::installFolder() + "sfx/" + linkage_ + ".mp3";
        // A missing file is not tested for here: the stream then yields no bytes, and the check
        // after the load decides.
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        sound_ = platform::Audio::load(bytes);
        if (!sound_.valid()) {
            platform::debugLog("zelSfx: cannot load " + path);
        }
        return;
    }
    // The name as it stands is tried first and the form from embeddedName last; the first that
    // exists wins.
    for (std::string name :
         {linkage_, linkage_ + ".ogg", linkage_ + ".wav", linkage_ + ".mp3", embeddedName(linkage_)}) {
        if (platform::embedded::exists(name)) {
            sound_ = platform::Audio::loadEmbedded(name);
            return;
        }
    }
    platform::debugLog("zelSfx: no sound \"" + linkage_ + "\"");
}

zelSfx::~zelSfx() {
    stop();
}

platform::Channel zelSfx::start(double factor, int times) {
    // Earlier plays go on to their end; only the newest is followed. The end notice of a play checks that
    // the sound still exists and that no newer play has started.
    std::uint64_t play = ++plays_;
    std::weak_ptr<int> alive = alive_;
    channel_ = platform::Audio::play(sound_, 0, times, platform::Audio::Group::Effects, [this, alive, play] {
        // The alive test must come first, because plays_ may be read only while this object still
        // exists.
        if (alive.expired() || play != plays_) {
            return;
        }
        bPlaying = false;
        if (onComplete) {
            onComplete();
        }
    });
    // This has to be set before setVolume, which does nothing while bPlaying is false.
    bPlaying = channel_.valid(); // no device, or no sound: nothing plays
    setVolume(factor);
    return channel_;
}

platform::Channel zelSfx::play(double, double factor) {
    return start(factor, 1);
}

platform::Channel zelSfx::loop(double, double factor, int repeat) {
    return start(factor, repeat >= 1000000 ? 0 : repeat); // a million times over is until stopped
}

void zelSfx::applyVolume(double factor, double setting) {
    if (!bPlaying) {
        return;
    }
    // With factor 1.5 (held to 1), setting 0.5, defaultVolume 0.8 and volumeMult 1, volume_ is
    // 0.4; a tweenVolume of 0.5 then sends 0.2 to the channel.
    volume_ = std::clamp(factor, 0.0, 1.0) * setting * defaultVolume * zelVolume::volumeMult;
    platform::Audio::setVolume(channel_, volume_ * tweenVolume);
}

void zelSfx::setVolume(double factor, bool) {
    applyVolume(factor, zelVolume::sfxVolume);
}

void zelSfx::setMusicVolume(double factor, bool) {
    applyVolume(factor, zelVolume::musicVolume);
}

void zelSfx::updateVolume() {
    platform::Audio::setVolume(channel_, volume_ * tweenVolume);
}

void zelSfx::stop() {
    platform::Audio::stop(channel_);
    channel_ = {};
    bPlaying = false;
}

// After this loaded() answers false; the play is stopped before its decoded sound is let go.
void zelSfx::destroy() {
    stop();
    sound_ = {};
}
