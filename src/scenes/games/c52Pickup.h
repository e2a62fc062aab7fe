#pragma once
// 52 pickup: 52 cards thrown over the middle of the card area at random places and angles, overlapping at
// random, cleared with the stock, one joker and the usual matches. The stock's size comes from the tuning
// table's `card_matches_per_card_dealt`; the pack holds the 52 and the first cards of a second cycle, so the
// scatter may hold two of a card. A new scatter every game, never seeded; every card lies inside the area,
// so the layout never scrolls. Each card spins in from upright to its angle as it lands.
#include "src/scenes/games/cPresetGame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class c52Pickup : public cPresetGame {
public:
    // Seconds of a card's spin to its angle.
    static constexpr double SPIN_SECONDS = 0.5;

    c52Pickup();

protected:
    std::vector<cLayoutCard> layoutCards() const override;
    std::int32_t stockCards(std::size_t layoutSize) const override;
    void placeLayout(std::vector<cLayoutCard>& places) override;
    void layoutCardDealt(const CardPtr& card, const cLayoutCard& place, std::size_t index, double delay) override;
    bool scrollsLayout() const override { return false; }
};
