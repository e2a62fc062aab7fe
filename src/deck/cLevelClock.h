#pragma once
// The clock of a timed level: 300 seconds a level plus the bought extra time, counted down by the frames
// of play and never below 0; a time rescue adds to it. The game runs it only while play is on (after the
// deal, outside a level complete and the game over) and shows it as minutes and seconds.
class cLevelClock {
public:
    static constexpr double LEVEL_SECONDS = 300;

    // A new level: time and maxTime = 300 + the extra-time power-up's seconds.
    void startLevel(double bonusTime);
    // One frame of play; true when the time is up (exactly 0) after it.
    bool tick(double dt);
    // The time rescue: the seconds are added, and maxTime is raised to the new time when below it.
    void addRescueTime(double seconds);

    double time = LEVEL_SECONDS;    // seconds left
    double maxTime = LEVEL_SECONDS; // seconds at the start of the level, or more after a rescue
};
