/*
 * Picks background pictures and computes room difficulty from the arguments alone, keeping no
 * state between calls.
 */
#include "src/deck/cLevelRules.h"

#include <algorithm>
#include <cmath>

std::int32_t cLevelRules::firstBackground(bool bAdventureRound, std::int32_t room) {
    if (!bAdventureRound) {
        return 1;
    }
    // Floor division, so that the rule holds for any room number.
    const std::int32_t quarter = room >= 0 ? room / 4 : -((-room + 3) / 4);
    const std::int32_t picture = room - quarter + 4;
    if (picture < 4) {
        return 6;
    }
    return picture > 6 ? 4 : picture;
}

std::int32_t cLevelRules::nextBackground(std::int32_t current, bool bAdventureRound) {
    const std::int32_t first = bAdventureRound ? 4 : 1;
    // The second modulo lifts a negative remainder, so a picture from outside the cycle still
    // lands in it.
    const std::int32_t at = ((current - first) % 3 + 3) % 3;
    return first + (at + 1) % 3;
}

double cLevelRules::calculateDifficulty(double step, double startDiff, double endDiff, double incPercent,
                                        std::int32_t rooms) {
    const double S = std::isnan(step) ? 1 : std::max(step, 1.0);
    double d = 0.85;
    double c = 0;
    for (std::int32_t i = 1; i <= rooms; ++i) {
        // With step 4, start 0.5, end 0.9 and increase 0.1, room 1 gives 0.5, room 5 gives 0.9 and
        // room 6 drops to 0.6.
        d = (endDiff - startDiff) / S * std::fmod(i - 1, S + 1) + startDiff + c;
        if (std::fmod(i, S + 1) == 0) {
            c += incPercent;
        }
    }
    return d;
}
