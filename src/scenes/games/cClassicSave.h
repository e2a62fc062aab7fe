#pragma once
// The saved Classic game, the named store "orvandelle_classic": the level about to be played (0 after a
// loss), the score, the power-ups of the game's start, the jokers on the pile and whether the game is
// timed. Written and flushed at once each time; nothing in the game reads it back.
#include <cstdint>
#include <vector>

class cClassicSave {
public:
    cClassicSave() = delete;

    static constexpr const char* STORE = "orvandelle_classic";

    // Every key: at the scene's start (level 1, score 0, no jokers) and after each level won (the next
    // level's number).
    static void saveLevel(std::int32_t currentLevel, double currentScore, const std::vector<double>& bonusArray,
                          std::int32_t jokers, bool bTimed);
    // The real game over of a loss: only the level becomes 0; the other keys stay as they were.
    static void clearSaveGame();
};
