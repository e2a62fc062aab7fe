#pragma once
// Sound playback over SDL2_mixer. A sound is decoded, at the mixer's rate and channel count, when it is
// loaded, so a play neither reads a file nor allocates; a long one (a music track) can be decoded on a
// worker thread and freed when it is no longer played. Without an audio device every call is a silent no-op
// and the game runs on.
//
// All calls belong to the game thread. The mixer tells of a play's end on its own thread and a worker of a
// finished decode; the frame loop (a frame poller) turns both into notices on the game thread.
#include "platform/runtime/Services.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace platform {

// A decoded sound; invalid when it could not be loaded.
struct Sound {
    int id = -1;
    bool valid() const { return id >= 0; }
};

// One play of a sound on a channel. A channel is reused by later plays; a handle of an earlier play then no
// longer reaches it (every call with it does nothing), so a holder can never stop someone else's sound.
struct Channel {
    int index = -1;
    std::uint32_t serial = 0;
    bool valid() const { return index >= 0; }
};

class Audio {
public:
    // Channels are in two groups: effects, which may overlap freely (when all are busy the oldest play gives
    // way), and music, a few reserved channels so two tracks can sound at once during a cross-fade.
    enum class Group { Effects, Music };

    // Opens the device (idempotent). False when there is none: the game carries on silently.
    static bool open(int effectChannels = 32, int musicChannels = 4);
    // Stops everything, frees every sound and closes the device.
    static void close();
    static bool available();

    // Decodes a sound from bytes in memory (WAV, OGG or MP3). Invalid when there is no device or the bytes
    // are not a sound.
    static Sound load(std::span<const unsigned char> bytes);
    // The embedded file of that name, decoded once and kept (a second call answers the same sound).
    static Sound loadEmbedded(std::string_view name);
    // Decodes the embedded file of that name on a worker thread. onLoaded hears the sound on the game thread,
    // at a later frame poll (invalid when it could not be had); the sound is the caller's, to unload. When
    // the owner is gone by then, onLoaded is not called and the sound is freed at once.
    static void loadEmbeddedAsync(std::string_view name, std::function<void(Sound)> onLoaded, OwnerRef owner);
    // Stops every play of the sound and frees it; the handle (and every copy) is invalid from then on.
    static void unload(Sound sound);
    // Number of decoded sounds held (tests, memory checks).
    static int loadedSounds();
    // Length of a sound in milliseconds (0 when invalid).
    static double lengthMs(Sound sound);

    // Plays from the start at a volume of 0 to 1, `times` times in a row (0 or less: until stopped).
    // onEnd runs on the game thread when the play ends by itself, never when it is stopped.
    static Channel play(Sound sound, double volume, int times = 1, Group group = Group::Effects,
                        std::function<void()> onEnd = {});
    // Changes the volume of a play while it sounds.
    static void setVolume(Channel channel, double volume);
    static double volume(Channel channel);
    // Stops a play; its end notice is not given.
    static void stop(Channel channel);
    // True from play until it is stopped or the frame loop has heard of its end.
    static bool playing(Channel channel);
    static void stopAll();
    static int activePlays();

    // Delivers the end notices the mixer has flagged since the last call, then the decodes that finished.
    // Runs once a frame as a frame poller; callable directly.
    static void pollEnds();
    // Ends a play as if it had reached its end by itself (tests: the notice comes at the next poll).
    static void endForTests(Channel channel);
};

} // namespace platform
