#pragma once
// The stock of an adventure round: a share of the round's cards, smaller the harder the room, split into
// deal decks of 24 that are used one after the other.
#include "src/deck/cLayoutString.h"

#include <cstdint>
#include <vector>

class cRoundStock {
public:
    cRoundStock() = delete;

    // The most stock cards a round deals, whatever the data asks (as in the layout games).
    static constexpr std::int32_t MAX_STOCK_CARDS = cLayoutString::MAX_STOCK_CARDS;

    // The whole part of cards / (matchesPerCard x difficulty), at least 1 card and at most
    // MAX_STOCK_CARDS. A divisor that is 0, negative or no number (a tuning value or a difficulty left out
    // of the data) counts as 1, so the round is dealt, never divided by zero.
    static std::int32_t stockCards(double cards, double matchesPerCard, double difficulty);

    // The deal decks of a stock of that many cards, split as in the layout games (24 a deck, the
    // remainder first: 50 gives 2, 24, 24).
    static std::vector<std::int32_t> dealDeckSizes(std::int32_t cards) { return cLayoutString::dealDeckSizes(cards); }

    // A divisor of the data as the rounds use it: 1 in place of a value that is not above 0.
    static double divisor(double value);
};
