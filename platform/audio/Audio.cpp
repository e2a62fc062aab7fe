#include "platform/audio/Audio.h"

#include "platform/embed/Embedded.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/Worker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxChannels = 64;

struct Play {
    bool active = false;
    std::uint32_t serial = 0;
    std::uint64_t started = 0; // order of starting, so the oldest effect can give way
    double volume = 0;
    int sound = -1; // the id of the sound it plays
    std::function<void()> onEnd;
};

// A decode running on a worker thread.
struct PendingLoad {
    std::future<Mix_Chunk*> chunk;
    std::function<void(Sound)> onLoaded;
    OwnerRef owner;
};

// Sound ids are never given twice in a run, not even after a close and a new open: a handle kept from
// before never reaches a later sound.
int& nextFirstId() {
    static int id = 0;
    return id;
}

struct State {
    bool opened = false;
    bool available = false;
    int musicChannels = 0;
    int totalChannels = 0;
    std::uint32_t nextSerial = 1;
    std::uint64_t nextStart = 1;
    std::array<Play, kMaxChannels> plays;
    int firstId = 0;                // the id of sounds[0]
    std::vector<Mix_Chunk*> sounds; // by id - firstId; null once unloaded
    std::map<std::string, Sound, std::less<>> byName;
    std::vector<PendingLoad> loads;
    PollerId poller = 0;
};

State& state() {
    static State s;
    return s;
}

// Written by the mixer's thread, read by the game thread: nothing else is shared between them.
std::array<std::atomic<bool>, kMaxChannels> endedFlags{};
std::atomic<bool> anyEnded{false};

void SDLCALL channelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) {
        endedFlags[static_cast<std::size_t>(channel)].store(true, std::memory_order_release);
        anyEnded.store(true, std::memory_order_release);
    }
}

int mixVolume(double v) {
    if (!(v > 0)) {
        return 0; // also NaN
    }
    return static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
}

Play* find(Channel c) {
    State& s = state();
    if (!s.available || c.index < 0 || c.index >= s.totalChannels) {
        return nullptr;
    }
    Play& p = s.plays[static_cast<std::size_t>(c.index)];
    return p.active && p.serial == c.serial ? &p : nullptr;
}

// Stops a channel from the game thread: the mixer reports the stop at once (inside Mix_HaltChannel), and
// that report is no end of the play, so it is dropped here.
void halt(int index) {
    Mix_HaltChannel(index);
    endedFlags[static_cast<std::size_t>(index)].store(false, std::memory_order_release);
    Play& p = state().plays[static_cast<std::size_t>(index)];
    p.active = false;
    p.onEnd = nullptr;
}

// A decoded track is megabytes, decoded on a worker whose heap keeps what the decoding freed (and what is
// freed when the track goes): handed back to the system, so that the game's memory follows what it plays.
void releaseFreedMemory() {
    malloc_trim(0);
}

Mix_Chunk* chunkOf(Sound sound) {
    State& s = state();
    const int index = sound.id - s.firstId;
    if (!s.available || !sound.valid() || index < 0 || index >= static_cast<int>(s.sounds.size())) {
        return nullptr;
    }
    return s.sounds[static_cast<std::size_t>(index)];
}

Sound keep(Mix_Chunk* chunk) {
    State& s = state();
    s.sounds.push_back(chunk);
    return Sound{s.firstId + static_cast<int>(s.sounds.size()) - 1};
}

// Decodes to the mixer's format; safe on a worker thread while the device is open (the mixer's format is
// only read).
Mix_Chunk* decode(std::span<const unsigned char> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream is closed here: the mixer does not free it on every failure path.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (chunk == nullptr) {
        std::fprintf(stderr, "Audio: a sound could not be decoded (%s)\n", Mix_GetError());
    }
    return chunk;
}

int pickChannel(Audio::Group group) {
    State& s = state();
    int first = group == Audio::Group::Music ? 0 : s.musicChannels;
    int last = group == Audio::Group::Music ? s.musicChannels : s.totalChannels;
    int oldest = -1;
    for (int i = first; i < last; ++i) {
        const Play& p = s.plays[static_cast<std::size_t>(i)];
        if (!p.active) {
            return i;
        }
        if (oldest < 0 || p.started < s.plays[static_cast<std::size_t>(oldest)].started) {
            oldest = i;
        }
    }
    if (oldest >= 0) {
        halt(oldest); // every channel busy: the oldest play gives way to the new one
    }
    return oldest;
}

} // namespace

bool Audio::open(int effectChannels, int musicChannels) {
    State& s = state();
    if (s.opened) {
        return s.available;
    }
    s.opened = true;
    musicChannels = std::clamp(musicChannels, 0, kMaxChannels / 2);
    effectChannels = std::clamp(effectChannels, 1, kMaxChannels - musicChannels);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Audio: no sound (%s); the game plays silently\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "Audio: no sound device (%s); the game plays silently\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.firstId = nextFirstId();
    s.musicChannels = musicChannels;
    s.totalChannels = musicChannels + effectChannels;
    Mix_AllocateChannels(s.totalChannels);
    Mix_ChannelFinished(channelFinished);
    s.available = true;
    s.poller = addFramePoller([] { Audio::pollEnds(); });
    return true;
}

void Audio::close() {
    State& s = state();
    for (PendingLoad& load : s.loads) {
        if (Mix_Chunk* chunk = load.chunk.get()) { // the worker ends before the device closes
            Mix_FreeChunk(chunk);
        }
    }
    s.loads.clear();
    if (s.available) {
        nextFirstId() = s.firstId + static_cast<int>(s.sounds.size());
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : s.sounds) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        removeFramePoller(s.poller);
    }
    for (auto& f : endedFlags) {
        f.store(false);
    }
    anyEnded.store(false);
    s = State{};
}

bool Audio::available() {
    return state().available;
}

Sound Audio::load(std::span<const unsigned char> bytes) {
    if (!state().available || bytes.empty()) {
        return {};
    }
    Mix_Chunk* chunk = decode(bytes);
    return chunk != nullptr ? keep(chunk) : Sound{};
}

Sound Audio::loadEmbedded(std::string_view name) {
    State& s = state();
    if (!s.available) {
        return {};
    }
    auto it = s.byName.find(name);
    if (it != s.byName.end()) {
        return it->second;
    }
    std::optional<std::span<const unsigned char>> bytes = embedded::find(name);
    Sound sound = bytes ? load(*bytes) : Sound{};
    if (!bytes) {
        std::fprintf(stderr, "Audio: no embedded sound \"%.*s\"\n", static_cast<int>(name.size()), name.data());
    }
    s.byName.emplace(std::string(name), sound);
    return sound;
}

void Audio::loadEmbeddedAsync(std::string_view name, std::function<void(Sound)> onLoaded, OwnerRef owner) {
    State& s = state();
    std::optional<std::span<const unsigned char>> bytes = embedded::find(name);
    if (!s.available || !bytes) {
        if (s.available) {
            std::fprintf(stderr, "Audio: no embedded sound \"%.*s\"\n", static_cast<int>(name.size()), name.data());
        }
        post([fn = std::move(onLoaded)] { fn(Sound{}); }, owner);
        return;
    }
    s.loads.push_back({onWorker([b = *bytes] { return decode(b); }), std::move(onLoaded), owner});
}

void Audio::unload(Sound sound) {
    Mix_Chunk* chunk = chunkOf(sound);
    if (chunk == nullptr) {
        return;
    }
    State& s = state();
    for (int i = 0; i < s.totalChannels; ++i) {
        if (s.plays[static_cast<std::size_t>(i)].active && s.plays[static_cast<std::size_t>(i)].sound == sound.id) {
            halt(i);
        }
    }
    Mix_FreeChunk(chunk);
    s.sounds[static_cast<std::size_t>(sound.id - s.firstId)] = nullptr;
    std::erase_if(s.byName, [&](const auto& entry) { return entry.second.id == sound.id; });
    releaseFreedMemory();
}

int Audio::loadedSounds() {
    const State& s = state();
    return static_cast<int>(std::count_if(s.sounds.begin(), s.sounds.end(), [](Mix_Chunk* c) { return c != nullptr; }));
}

double Audio::lengthMs(Sound sound) {
    Mix_Chunk* chunk = chunkOf(sound);
    if (chunk == nullptr) {
        return 0;
    }
    int freq = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) {
        return 0;
    }
    double frameBytes = static_cast<double>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    return chunk->alen / frameBytes / freq * 1000.0;
}

Channel Audio::play(Sound sound, double volume, int times, Group group, std::function<void()> onEnd) {
    State& s = state();
    Mix_Chunk* chunk = chunkOf(sound);
    if (chunk == nullptr) {
        return {};
    }
    int index = pickChannel(group);
    if (index < 0) {
        return {};
    }
    auto slot = static_cast<std::size_t>(index);
    endedFlags[slot].store(false, std::memory_order_release);
    Mix_Volume(index, mixVolume(volume));
    if (Mix_PlayChannel(index, chunk, times <= 0 ? -1 : times - 1) < 0) {
        return {};
    }
    Play& p = s.plays[slot];
    p.active = true;
    p.serial = s.nextSerial++;
    p.started = s.nextStart++;
    p.volume = volume;
    p.sound = sound.id;
    p.onEnd = std::move(onEnd);
    return Channel{index, p.serial};
}

void Audio::setVolume(Channel channel, double volume) {
    if (Play* p = find(channel)) {
        p->volume = volume;
        Mix_Volume(channel.index, mixVolume(volume));
    }
}

double Audio::volume(Channel channel) {
    Play* p = find(channel);
    return p != nullptr ? p->volume : 0;
}

void Audio::stop(Channel channel) {
    if (find(channel) != nullptr) {
        halt(channel.index);
    }
}

bool Audio::playing(Channel channel) {
    return find(channel) != nullptr;
}

void Audio::stopAll() {
    State& s = state();
    for (int i = 0; i < s.totalChannels; ++i) {
        if (s.plays[static_cast<std::size_t>(i)].active) {
            halt(i);
        }
    }
}

int Audio::activePlays() {
    const State& s = state();
    return static_cast<int>(std::count_if(s.plays.begin(), s.plays.end(), [](const Play& p) { return p.active; }));
}

namespace {

// Hands the decodes that have finished to their owners.
void deliverLoads() {
    State& s = state();
    if (s.loads.empty()) {
        return;
    }
    std::vector<PendingLoad> done;
    for (auto it = s.loads.begin(); it != s.loads.end();) {
        if (it->chunk.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            done.push_back(std::move(*it));
            it = s.loads.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : done) {
        Mix_Chunk* chunk = load.chunk.get();
        if (!load.owner.alive()) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
            continue;
        }
        load.onLoaded(chunk != nullptr ? keep(chunk) : Sound{}); // may start new decodes
    }
    releaseFreedMemory();
}

void deliverEnds() {
    if (!anyEnded.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    State& s = state();
    for (int i = 0; i < s.totalChannels; ++i) {
        auto slot = static_cast<std::size_t>(i);
        if (!endedFlags[slot].exchange(false, std::memory_order_acq_rel)) {
            continue;
        }
        Play& p = s.plays[slot];
        if (!p.active) {
            continue;
        }
        p.active = false;
        std::function<void()> fn = std::move(p.onEnd);
        p.onEnd = nullptr;
        if (fn) {
            fn(); // may start new plays, on this channel too
        }
    }
}

} // namespace

void Audio::pollEnds() {
    deliverEnds();
    deliverLoads();
}

void Audio::endForTests(Channel channel) {
    if (find(channel) != nullptr) {
        Mix_HaltChannel(channel.index); // the mixer's report stays flagged, as for a natural end
    }
}

} // namespace platform
