#pragma once
// What a card game's base does around a level, as plain values: the background picture of each level and
// the difficulty of an adventure room (which divides its stock).
#include <cstdint>

class cLevelRules {
public:
    cLevelRules() = delete;

    // The number of the first background ("background" followed by it): 1 in scored games; in the
    // adventure rounds picture 5 for room 1, 6 for room 2 and 4 for every room from 3 on.
    static std::int32_t firstBackground(bool bAdventureRound, std::int32_t room);
    // The one after it: scored games cycle 1, 2, 3; the adventure rounds 4, 5, 6.
    static std::int32_t nextBackground(std::int32_t current, bool bAdventureRound);

    // The difficulty of room `rooms` of a floor (the room, less 1 above the first floor) from the floor's
    // "step", "startDiff", "endDiff" and "incPercent": a saw-tooth from start to end over step + 1 rooms,
    // raised by the increase after every full tooth; 0.85 before the first room. A step below 1 counts as
    // 1, so that a floor written without one cannot divide by zero.
    static double calculateDifficulty(double step, double startDiff, double endDiff, double incPercent,
                                      std::int32_t rooms);
};
