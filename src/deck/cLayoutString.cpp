#include "src/deck/cLayoutString.h"

#include "framework/utils/cNumbers.h"
#include "framework/utils/zelNumber.h"
#include "framework/utils/zelString.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kFields = 4;

// A field read as a number; empty, non-numeric and endless values are none.
bool readField(std::string_view text, double& out) {
    if (zelString::trim(text).empty()) {
        return false;
    }
    out = cNumbers::toNumber(text);
    return std::isfinite(out);
}

} // namespace

std::vector<cLayoutCard> cLayoutString::parse(std::string_view layout) {
    std::vector<cLayoutCard> cards;
    std::string_view fields[kFields];
    std::size_t filled = 0;
    std::size_t start = 0;
    // Every field is followed by a comma; the empty piece after the final one is no field, and a string
    // without its final comma still ends with a whole card.
    if (!layout.empty() && layout.back() == ',') {
        layout.remove_suffix(1);
    }
    while (start <= layout.size()) {
        const std::size_t comma = std::min(layout.find(',', start), layout.size());
        fields[filled++] = layout.substr(start, comma - start);
        start = comma + 1;
        if (filled < kFields) {
            continue;
        }
        filled = 0;
        cLayoutCard card;
        if (readField(fields[0], card.x) && readField(fields[1], card.y) && readField(fields[2], card.rotation)) {
            card.rotation = foldRotation(card.rotation);
            card.face = std::string(fields[3]);
            cards.push_back(std::move(card));
        }
    }
    return cards;
}

std::string cLayoutString::write(const std::vector<cLayoutCard>& cards) {
    std::string out;
    for (const auto& card : cards) {
        for (const double v : {card.x, card.y, card.rotation}) {
            out += zelNumber::toText(v);
            out += ',';
        }
        out += card.face;
        out += ',';
    }
    return out;
}

double cLayoutString::foldRotation(double degrees) {
    if (degrees > 90) {
        return degrees - 180;
    }
    if (degrees < -90) {
        return degrees + 180;
    }
    return degrees;
}

std::int32_t cLayoutString::stockSize(std::string_view decksize) {
    const double value = cNumbers::toNumber(decksize);
    if (!(value >= 1)) {
        return 1; // missing, not a number, or below one card
    }
    return static_cast<std::int32_t>(std::min(std::trunc(value), static_cast<double>(MAX_STOCK_CARDS)));
}

std::vector<std::int32_t> cLayoutString::dealDeckSizes(std::int32_t cards) {
    cards = std::clamp(cards, 1, MAX_STOCK_CARDS);
    const std::int32_t decks = (cards + DEAL_DECK_CARDS - 1) / DEAL_DECK_CARDS;
    std::vector<std::int32_t> sizes(static_cast<std::size_t>(decks), DEAL_DECK_CARDS);
    sizes.front() = cards - DEAL_DECK_CARDS * (decks - 1);
    return sizes;
}

double cLayoutString::scrollShift(const std::vector<Span>& unplayed, double triggerY, double targetY) {
    if (unplayed.empty()) {
        return 0;
    }
    double highestTop = unplayed.front().top;
    double lowestBottom = unplayed.front().bottom;
    for (const auto& span : unplayed) {
        highestTop = std::min(highestTop, span.top);
        lowestBottom = std::max(lowestBottom, span.bottom);
    }
    if (highestTop >= -5 || lowestBottom >= triggerY) {
        return 0;
    }
    const double shift = targetY - lowestBottom;
    // Never further than the highest card's top edge to the top of the area.
    return highestTop + shift > 4 ? -highestTop : shift;
}
