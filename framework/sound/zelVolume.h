#pragma once
// The player's volume settings and the master factor: every sound of the game is scaled by them. Saved in
// the named local store "volume".
class zelVolume {
public:
    static double sfxVolume;   // effects, 0 to 1 (the options dialog's "Sfx" slider)
    static double musicVolume; // music, 0 to 1 (the "Music" slider)
    static double volumeMult;  // 0 during a system pause, otherwise 1

    // Reads the saved volumes when the store holds them. A stored value out of 0..1 is held inside it and
    // one that is not a number keeps the default. The master factor always starts at 1: a save made during
    // a system pause holds 0, and restoring that would silence the game for good.
    static void load();
    // Writes the three values; on disk at the store's next flush (a normal end or a deactivation).
    static void save();
};
