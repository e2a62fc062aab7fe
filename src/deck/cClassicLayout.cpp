/*
 * Computes how many stock cards and jokers a Classic level starts with.
 */
#include "src/deck/cClassicLayout.h"

#include <algorithm>

std::int32_t cClassicLayout::dealDeckCount(std::int32_t level) {
    return std::max(level, 0) + 1;
}

std::int32_t cClassicLayout::dealDeckSize(std::int32_t level, std::int32_t deckIndex) {
    const std::int32_t later = std::max(startCards - level, 1);
    return deckIndex == 0 ? later + 1 : later;
}

std::int64_t cClassicLayout::stockSize(std::int32_t level) {
    // Level 1: 2 decks x 25 cards + deck 0's extra card = 51; widened to 64 bits before the
    // multiplication.
    return std::int64_t{dealDeckCount(level)} * dealDeckSize(level, 1) + 1;
}

std::int32_t cClassicLayout::levelJokers(std::int32_t level, std::int32_t jokersLeft) {
    if (level <= 1) {
        return 1;
    }
    return jokersLeft > 0 ? jokersLeft : 1;
}
