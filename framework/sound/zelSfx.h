#pragma once
// One sound of the framework's sound table: the decoded sound, its latest play, and the volumes it is
// scaled by (its own default volume, a fade factor, and the player's settings in zelVolume).
#include "platform/audio/Audio.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class zelSfx {
public:
    // From an embedded sound of the name (as it stands, or with ".ogg", ".wav" or ".mp3"); with fromFile, the file
    // "sfx/" + name + ".mp3" beside the program. A sound that cannot be had is logged and stays silent.
    explicit zelSfx(std::string linkage, bool fromFile = false);
    ~zelSfx();
    zelSfx(const zelSfx&) = delete;
    zelSfx& operator=(const zelSfx&) = delete;

    // The embedded file that holds a sound the game names by a path or a plain name
    // ("assets/sfx/match.mp3", "sfx/match.mp3" and "match" are all "sfx/match.ogg"): the one place where the
    // game's sound names meet the files the build makes.
    static std::string embeddedName(std::string_view pathOrName);

    // Plays once from the start on a new channel (earlier plays go on), then applies the volume factor.
    // The sounds are short and always start at 0: a start offset is ignored.
    platform::Channel play(double startOffset = 0, double factor = 1);
    // Repeats the sound `repeat` times (2147483647: until stopped).
    platform::Channel loop(double startOffset, double factor, int repeat = 2147483647);

    // Only while playing: factor (held in 0..1) x sfxVolume x defaultVolume x volumeMult, times tweenVolume.
    void setVolume(double factor, bool ignored = false);
    // The same with musicVolume.
    void setMusicVolume(double factor, bool ignored = false);
    // Applies the kept volume times tweenVolume again (after a fade step).
    void updateVolume();
    void stop();
    void destroy();

    bool loaded() const { return sound_.valid(); }
    platform::Channel channel() const { return channel_; }
    double volume() const { return volume_; } // without the fade factor

    bool bPlaying = false;
    double defaultVolume = 1;
    double tweenVolume = 1;
    // Called when a play ends by itself (not when stopped).
    std::function<void()> onComplete;

private:
    platform::Channel start(double factor, int times);
    void applyVolume(double factor, double setting);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t plays_ = 0;
    std::string linkage_;
    platform::Sound sound_;
    platform::Channel channel_;
    double volume_ = 1;
};
