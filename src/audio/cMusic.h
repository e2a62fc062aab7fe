#pragma once
// One music track of the game: played, faded and stopped by the registry, scaled by the player's music
// volume and the master factor. Tracks play on the reserved music channels, so two can sound at once
// while one fades out and the next fades in. Made with make_shared: a fade's tween holds the track weakly.
#include "platform/audio/Audio.h"
#include "platform/tween/Juggler.h"

#include <functional>
#include <memory>
#include <string>

class cMusic : public std::enable_shared_from_this<cMusic> {
public:
    // Loads at once; a track that cannot be loaded is reported on the debug output and stays silent.
    cMusic(std::string path, double baseVolume, platform::Juggler& juggler);
    ~cMusic();
    cMusic(const cMusic&) = delete;
    cMusic& operator=(const cMusic&) = delete;

    // From the start at factor x base x musicVolume x volumeMult. With a callback it plays once and the
    // callback runs at its end; without one it repeats until stopped. An earlier play of this track that is
    // still sounding (a fade-out not yet done) is stopped first, so no play escapes the registry.
    void play(double volumeFactor = 1, std::function<void()> onComplete = {});
    // Applies the current volumes (only with a channel and no fade running). The argument is not used.
    void setVolume(double ignored = 1);
    void fadeIn(double seconds);
    void fadeOut(double seconds);
    // Stops without calling the completion callback.
    void stop();

    bool playing() const { return bPlaying_; }
    bool fading() const;
    bool loaded() const { return sound_.valid(); }
    platform::Channel channel() const { return channel_; }

    double volume = 0; // the volume applied now, or being faded

private:
    double fullVolume() const;
    void write(double v);
    void startFade(double to, double seconds, bool stopAtEnd);

    std::string path_;
    double baseVolume_;
    platform::Juggler& juggler_;
    platform::Sound sound_;
    platform::Channel channel_;
    std::function<void()> onComplete_;
    bool bPlaying_ = false;
    double factor_ = 1;
    double lastWritten_ = -1;
    platform::TweenPtr fade_;
};
