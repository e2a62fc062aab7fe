/*
 * Sizes a round's stock by dividing its cards by tuning values first made usable as divisors.
 */
#include "src/scenes/map/cRoundStock.h"

#include <algorithm>
#include <cmath>

double cRoundStock::divisor(double value) {
    return std::isfinite(value) && value > 0 ? value : 1;
}

std::int32_t cRoundStock::stockCards(double cards, double matchesPerCard, double difficulty) {
    // The product is checked too, since two tiny factors can underflow to 0.
    const double stock = std::trunc(cards / divisor(divisor(matchesPerCard) * divisor(difficulty)));
    if (!(stock >= 1)) {
        return 1;
    }
    // Capped while still a double, because converting an out-of-range value to an integer is
    // undefined.
    return static_cast<std::int32_t>(std::min(stock, static_cast<double>(MAX_STOCK_CARDS)));
}
