#pragma once
// The rescue offered when a Classic game or an adventure round is lost: extra stock cards after the
// moves ran out, extra time after the clock did. The more cards are left in play, the more cards the
// offer holds and the more it costs; in the adventure each pyramid after the first costs more. The
// rescue cards come from a rescue deck that lasts as long as the game.
#include "src/deck/cCardTuning.h"

#include <cstdint>
#include <memory>

class cDeck;

class cRescueRules {
public:
    cRescueRules() = delete;

    struct Offer {
        double rescueMult = 1;     // multiplies the rescue cards: 1, 2 or 3
        double rescueCostMult = 1; // multiplies their price: 1, 1.5 or 2, plus 0.5 a pyramid past the first
        std::int32_t cards = 0;    // the cards offered
        std::int32_t cardsPrice = 0;
        std::int32_t seconds = 0; // the time rescue, the same whatever is left in play
        std::int32_t timePrice = 0;
    };
    // unplayed: the cards the layout deck holds that are not played (the layout's, those of rows still to
    // come and of deal decks not yet stacked). bAdventure: the game was started from the adventure map.
    static Offer offer(std::int32_t unplayed, bool bAdventure, std::int32_t currentPyramid, const cCardTuning& t);

    enum class Kind { Cards, Time };
    // The rescue that a loss offers: time after the clock ran out, cards after any other loss.
    static Kind kindFor(std::int32_t reason);

    // The rescue deck is made again when there is none or it holds fewer than the cards asked.
    static bool needsNewDeck(const cDeck* rescueDeck, std::int32_t cards);
    // A shuffled rescue deck for a rescue of `cards` cards: as many runs of the 52-card sequence as it
    // takes (one for any rescue of up to 52), with the jokers of the extra-jokers power-up, no touch
    // callback, its cards at the given scale, shuffled with 5 passes (drawing from the numbered deal's
    // generator while one is played).
    static std::shared_ptr<cDeck> makeRescueDeck(std::int32_t cards, double cardScale);
    static constexpr std::int32_t RESCUE_SHUFFLE_PASSES = 5;
};
