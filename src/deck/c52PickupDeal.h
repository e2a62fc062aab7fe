#pragma once
// What the 52 pickup deals: the size of its stock from the tuning table, and the scatter of its 52 cards
// over the middle of the card area at random places and angles (a new one every game, never seeded).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class c52PickupDeal {
public:
    c52PickupDeal() = delete;

    static constexpr std::int32_t SCATTER_CARDS = 52;
    // The tuning table's `card_matches_per_card_dealt` as shipped: 52 / 1.5 gives 34 stock cards.
    static constexpr double DEFAULT_CARD_MATCHES_PER_CARD_DEALT = 1.5;

    // The stock: the whole part of 52 / the setting. A setting that is not a positive number, or that
    // gives no stock card or more than a layout game may deal, keeps the shipped value.
    static std::int32_t stockSize(std::string_view cardMatchesPerCardDealt);

    struct Place {
        double x = 0;
        double y = 0;
        double angle = 0;
    };
    // One card's place from three numbers of `random` in [0, 1), drawn in this order: x over the middle
    // 60 % of the 1024 width, y over the middle 70 % of the 451 height, the angle from -90 to 90.
    static Place scatterPlace(const std::function<double()>& random);
    // The 52 places, card by card.
    static std::vector<Place> scatter(const std::function<double()>& random);
};
