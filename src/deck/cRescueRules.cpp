#include "src/deck/cRescueRules.h"

#include "framework/utils/cNumbers.h"
#include "src/deck/cDeck.h"
#include "src/deck/cGameOverRules.h"

#include <algorithm>

namespace {

constexpr std::int32_t kSequenceLength = 52;

// Whole coins or cards; never below 0, so that no offer can pay the player for taking it.
std::int32_t whole(double value) {
    return std::max(cNumbers::truncSaturate(value), 0);
}

} // namespace

cRescueRules::Offer cRescueRules::offer(std::int32_t unplayed, bool bAdventure, std::int32_t currentPyramid,
                                        const cCardTuning& t) {
    Offer o;
    if (unplayed >= 14) {
        o.rescueMult = 3;
        o.rescueCostMult = 2;
    } else if (unplayed >= 6) {
        o.rescueMult = 2;
        o.rescueCostMult = 1.5;
    }
    if (bAdventure) {
        o.rescueCostMult += 0.5 * (currentPyramid - 1);
    }
    o.cards = whole(t.cardRescueAward * o.rescueMult);
    o.cardsPrice = whole(t.cardRescueCost * o.rescueCostMult);
    o.seconds = whole(t.timeRescueAward);
    o.timePrice = whole(t.timeRescueCost);
    return o;
}

cRescueRules::Kind cRescueRules::kindFor(std::int32_t reason) {
    return cGameOverRules::isTimeLoss(reason) ? Kind::Time : Kind::Cards;
}

bool cRescueRules::needsNewDeck(const cDeck* rescueDeck, std::int32_t cards) {
    return rescueDeck == nullptr || static_cast<std::int64_t>(rescueDeck->getCards().size()) < cards;
}

std::shared_ptr<cDeck> cRescueRules::makeRescueDeck(std::int32_t cards, double cardScale) {
    // Up to 52 cards this is the standard deck in sequence order; a larger award takes further runs of
    // the sequence, so that every rescue is served in full.
    const std::int64_t runs = std::max<std::int64_t>(1, (std::int64_t{cards} + kSequenceLength - 1) / kSequenceLength);
    auto deck = std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false);
    for (std::int64_t i = 0; i < runs * kSequenceLength; ++i) {
        deck->newCardFromSequence();
    }
    deck->setDefaultCardScale(cardScale, cardScale);
    deck->justShuffle(RESCUE_SHUFFLE_PASSES);
    return deck;
}
