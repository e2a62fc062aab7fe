#pragma once
// The layout string of the Layouts data: four fields per card (x, y, rotation, face), each followed by a
// comma, in units of the 1024 x 451 card area; later cards lie over earlier ones. Also the rules every
// layout game shares: the size of its stock and its split into deal decks, and the scroll that brings a
// tall layout down into view as it is cleared.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct cLayoutCard {
    double x = 0;
    double y = 0;
    // Degrees, already folded into -90 to 90 (the outline is the same either way).
    double rotation = 0;
    // "true" or "false"; the adventure's rooms also write "spiderweb" and "collect".
    std::string face;
};

class cLayoutString {
public:
    cLayoutString() = delete;

    // Cards per deal deck of the stock.
    static constexpr std::int32_t DEAL_DECK_CARDS = 24;
    // The most stock cards a layout game deals, whatever the data asks, so that a slip in the data cannot
    // make a game build cards without end.
    static constexpr std::int32_t MAX_STOCK_CARDS = 1000;

    // The cards in string order. A final group of fewer than four fields is no card, nor is a group whose
    // x, y or rotation is not a number (an empty field included): such a card is left out and the cards
    // after it keep their order.
    static std::vector<cLayoutCard> parse(std::string_view layout);

    // The string the parser reads back: each field followed by a comma, numbers in their shortest form.
    static std::string write(const std::vector<cLayoutCard>& cards);

    // Above 90 loses 180, below -90 gains 180.
    static double foldRotation(double degrees);

    // A level's `decksize` as the game deals it: its whole part, at least 1 (a missing, non-numeric or
    // non-positive value gives 1) and at most MAX_STOCK_CARDS.
    static std::int32_t stockSize(std::string_view decksize);

    // The deal decks of a stock of that many cards, in the order they are used: ceil(cards / 24) decks, all
    // of 24 but the first, which holds the remainder (50 gives 2, 24, 24). At least one card in one deck.
    static std::vector<std::int32_t> dealDeckSizes(std::int32_t cards);

    // An unplayed layout card's top and bottom edges (its y less and plus half its bounding-box height).
    struct Span {
        double top = 0;
        double bottom = 0;
    };
    // How far the unplayed cards move down after a match: 0 (no scroll) unless some card's top lies above
    // -5 and no card's bottom reaches triggerY; then the lowest bottom comes to targetY, or, when that would
    // bring the highest top below 4, the highest top comes to 0.
    static double scrollShift(const std::vector<Span>& unplayed, double triggerY, double targetY);
};
