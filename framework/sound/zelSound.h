#pragma once
// The framework's sound hooks and its own sound table. The buttons and check boxes call the click and
// rollover hooks, so the game decides what a press sounds like. The table (effects, music, fades, delayed
// effects by name) is a facility of the framework; the game itself plays through cSoundManager.
#include "framework/sound/zelSfx.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class zelSound {
public:
    using Hook = std::function<void(const std::string&)>;
    static Hook clickFunc;    // empty at start
    static Hook rolloverFunc; // empty at start

    static void playClickSfx(const std::string& id);
    static void playRolloverSfx(const std::string& id);

    // The table: flat pairs of name and volume as text; each sound's defaultVolume is volume x factor, at
    // most 1. Blanks in names and volumes are dropped. Clears the per-frame flags and the delayed sounds.
    static void loadSfx(const std::vector<std::string>& list, double factor, bool fromFile = false);
    // At most once per frame per sound.
    static void playSfx(std::string_view name, double factor = 1);
    static void loopSfx(std::string_view name, int repeat = 2147483647, double factor = 1);
    // Into a ring of 100 waiting sounds; the 101st overwrites the oldest.
    static void playDelayedSfx(std::string_view name, double delay, double factor = 1);
    // Clears the per-frame flags, counts the waiting sounds down (playing those due) and steps the fades.
    static void update(double dt);
    static void clearDelayedSfx();
    static bool isPlaying(std::string_view name);

    // With an end callback the track plays once and the callback runs at its end; without, it repeats.
    static void playMusic(std::string_view name, std::function<void()> onEnd = {}, double factor = 1,
                          double fadeFactor = 1);
    static void stopMusic(std::string_view name);
    static void fadeMusicIn(std::string_view name, double time);
    static void fadeMusicOut(std::string_view name, double time);
    static void fadeAllMusicOut(double time);
    static void updateAllMusicVolume();
    static void updateMusicVolume(std::string_view name);

    static void stopSfx(std::string_view name);
    static void setVolume(std::string_view name, double volume);
    static zelSfx* getSound(std::string_view name);
    static double getSoundDefaultVolume(std::string_view name);

    // Drops the whole table (tests; the program's end).
    static void reset();

    static constexpr int kDelayedSlots = 100;
};
