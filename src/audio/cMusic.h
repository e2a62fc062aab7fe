#pragma once
// One music track of the game: played, faded and stopped by the registry, scaled by the player's music
// volume and the master factor. Tracks play on the reserved music channels, so two can sound at once
// while one fades out and the next fades in. A track is decoded only while it plays: asked for by play(),
// decoded on a worker thread (it starts sounding a few frames later, at the volume it has reached by then)
// and freed when it stops, so that at most the two tracks of a cross-fade are held. Made with make_shared:
// a fade's tween holds the track weakly.
#include "platform/audio/Audio.h"
#include "platform/runtime/Services.h"
#include "platform/tween/Juggler.h"

#include <functional>
#include <memory>
#include <string>

class cMusic : public std::enable_shared_from_this<cMusic> {
public:
    // Registers the track; nothing is decoded before it is played.
    cMusic(std::string path, double baseVolume, platform::Juggler& juggler);
    ~cMusic();
    cMusic(const cMusic&) = delete;
    cMusic& operator=(const cMusic&) = delete;

    // From the start at factor x base x musicVolume x volumeMult. With a callback it plays once and the
    // callback runs at its end; without one it repeats until stopped. An earlier play of this track that is
    // still sounding (a fade-out not yet done) is stopped first, so no play escapes the registry. A track
    // that cannot be decoded is reported on the debug output and stays silent.
    void play(double volumeFactor = 1, std::function<void()> onComplete = {});
    // Applies the current volumes (only while playing and no fade runs). The argument is not used.
    void setVolume(double ignored = 1);
    void fadeIn(double seconds);
    void fadeOut(double seconds);
    // Stops without calling the completion callback, and frees the decoded track.
    void stop();

    bool playing() const { return bPlaying_; }
    bool fading() const;
    // Whether the track is decoded (it is only while it plays).
    bool loaded() const { return sound_.valid(); }
    // The channel it sounds on; invalid while it is still being decoded.
    platform::Channel channel() const { return channel_; }

    double volume = 0; // the volume applied now, or being faded

private:
    // A play was asked for and has not been stopped: it sounds, or it waits for its decode.
    bool hasPlay() const { return channel_.valid() || waiting_; }
    double fullVolume() const;
    void write(double v);
    void startFade(double to, double seconds, bool stopAtEnd);
    void startChannel();
    void decoded(platform::Sound sound);
    void release();

    std::string path_;
    double baseVolume_;
    platform::Juggler& juggler_;
    platform::Sound sound_;
    platform::Channel channel_;
    std::function<void()> onComplete_;
    bool bPlaying_ = false;
    bool waiting_ = false;        // a play waits for the decode
    platform::OwnerToken decode_; // the decode under way; dropped, its result is freed unheard
    double factor_ = 1;
    double lastWritten_ = -1;
    platform::TweenPtr fade_;
};
