#pragma once
// The game's sound registry: effects and music tracks by name. Effects load one file at a time while the
// game runs and play at their base volume x the player's effect volume x the master factor; a queue plays
// effects after a delay. Tracks load at once and are played, faded and stopped by name.
#include "platform/tween/Juggler.h"
#include "src/audio/cMusic.h"
#include "src/audio/cSfx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class cSoundManager {
public:
    static cSoundManager* instance;

    // The game's effects and music tracks with their base volumes, as flat pairs of name and volume text,
    // in the order the root object registers them.
    static const std::vector<std::string> EFFECTS;
    static const std::vector<std::string> MUSIC;
    // The file of a sound name: "assets/sfx/" + name + ".mp3".
    static std::string pathFor(std::string_view name);

    // Becomes the instance. Fades run on the given juggler (the engine's by default).
    explicit cSoundManager(platform::Juggler& juggler = platform::Juggler::instance());
    ~cSoundManager();
    cSoundManager(const cSoundManager&) = delete;
    cSoundManager& operator=(const cSoundManager&) = delete;

    // Registers every effect of the list and starts loading the first; the factor and the flag are unused.
    void loadSfx(const std::vector<std::string>& list, double factor = 1, bool fromFile = false);
    // An effect file finished loading (or failed): the next one starts 0.1 s of running time later.
    void loadSfxResult(bool success);
    // Registers every track; each loads at once. The factor is unused.
    void loadMusic(const std::vector<std::string>& list, double factor = 1);

    void playSfx(std::string_view name, double volumeFactor = 1);
    void playDelayedSfx(std::string_view name, double delay, double volumeFactor = 1);
    void clearDelayedSfx();
    // The staged loading, then the delayed queue. dt is 0 on paused frames, so neither moves then.
    void update(double dt);
    void updateLoading(double dt);

    void playMusic(std::string_view name, std::function<void()> onComplete = {}, double volumeFactor = 1,
                   double unused = 1);
    void stopMusic(std::string_view name);
    void stopAllMusic();
    void stopAllSfx();
    void updateAllMusicVolume();
    void fadeMusicIn(std::string_view name, double seconds);
    void fadeAllMusicOut(double seconds);

    // Lookups (null when the name is not registered).
    cSfx* sfx(std::string_view name);
    cMusic* music(std::string_view name);
    std::size_t delayedCount() const { return delayed_.size(); }

private:
    struct Delayed {
        std::string name;
        double seconds;
        double factor;
    };

    platform::Juggler& juggler_;
    std::map<std::string, std::unique_ptr<cSfx>, std::less<>> sfx_;
    std::map<std::string, std::shared_ptr<cMusic>, std::less<>> music_;
    std::vector<std::string> sfxList_;
    std::size_t loadPos_ = 0;
    double timeToNextLoad_; // NaN until the first load result: no load pending
    std::vector<Delayed> delayed_;
    std::vector<Delayed> due_; // kept between frames so the queue's update allocates nothing
};
