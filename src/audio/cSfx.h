#pragma once
// One sound effect of the game: loaded when the registry's staged loading reaches it, then played at its
// base volume scaled by the player's effect volume and the master factor.
#include "platform/audio/Audio.h"
#include "platform/runtime/Services.h"

#include <functional>
#include <string>

class cSfx {
public:
    // path: "assets/sfx/" + name + ".mp3"; the result callback hears, on a later frame, whether it loaded.
    cSfx(std::string path, double baseVolume, std::function<void(bool)> onLoadResult);
    ~cSfx();
    cSfx(const cSfx&) = delete;
    cSfx& operator=(const cSfx&) = delete;

    void load();
    bool isLoaded() const { return loaded_; }
    // A new play from the start, once; earlier plays go on to their end, and only the newest is kept.
    void play(double volumeFactor = 1);
    // Stops the newest play.
    void stop();

    double volume() const { return volume_; }
    platform::Channel channel() const { return channel_; }
    double baseVolume() const { return baseVolume_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    double baseVolume_;
    std::function<void(bool)> onLoadResult_;
    platform::Sound sound_;
    bool loaded_ = false;
    double volume_ = 1;
    platform::Channel channel_;
    platform::OwnerToken owner_ = platform::makeOwnerToken(); // a result never reaches a destroyed effect
};
