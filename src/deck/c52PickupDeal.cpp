/*
 * Turns a text setting into a stock count, falling back to the default when it is unusable, and
 * draws random places for the scattered cards one after another.
 */
#include "src/deck/c52PickupDeal.h"

#include "framework/utils/cNumbers.h"
#include "src/deck/cLayoutString.h"

#include <cmath>

namespace {

constexpr double kAreaWidth = 1024;
constexpr double kAreaHeight = 451;

std::int32_t stockFor(double matchesPerCard) {
    return static_cast<std::int32_t>(std::trunc(c52PickupDeal::SCATTER_CARDS / matchesPerCard));
}

} // namespace

std::int32_t c52PickupDeal::stockSize(std::string_view cardMatchesPerCardDealt) {
    const double value = cNumbers::toNumber(cardMatchesPerCardDealt);
    // Written as a negated test so that NaN also fails it and takes the default.
    if (!(value > 0) || !std::isfinite(value)) {
        return stockFor(DEFAULT_CARD_MATCHES_PER_CARD_DEALT);
    }
    // Compared as reals first: a tiny setting gives a quotient beyond any integer.
    const double quotient = SCATTER_CARDS / value;
    // A setting of 60 gives about 0.87, no whole card, so the default applies.
    if (quotient < 1 || quotient >= cLayoutString::MAX_STOCK_CARDS + 1) {
        return stockFor(DEFAULT_CARD_MATCHES_PER_CARD_DEALT);
    }
    return stockFor(value);
}

c52PickupDeal::Place c52PickupDeal::scatterPlace(const std::function<double()>& random) {
    Place place;
    // Separate statements fix the order of the draws. Three draws of 0.5 give x 512, y 225.5 and
    // angle 0.
    place.x = 0.2 * kAreaWidth + random() * 0.6 * kAreaWidth;
    place.y = 0.15 * kAreaHeight + random() * 0.7 * kAreaHeight;
    place.angle = random() * 180 - 90;
    return place;
}

std::vector<c52PickupDeal::Place> c52PickupDeal::scatter(const std::function<double()>& random) {
    std::vector<Place> places;
    places.reserve(SCATTER_CARDS);
    for (std::int32_t i = 0; i < SCATTER_CARDS; ++i) {
        places.push_back(scatterPlace(random));
    }
    return places;
}
