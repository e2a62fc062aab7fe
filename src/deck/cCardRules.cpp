/*
 * Settles moves, scores and undo prices from plain values, so each result depends on the arguments
 * alone. touchOutcome sorts a touch and leans on cardsMatch for a free card; for a match,
 * scoreMatch gets the points from matchPoints and the next multiplier from runMultiplier. The Run
 * given to scoreMatch is the one thing changed here. The price from undoPrice is what undoDecision
 * weighs against the coins.
 */
#include "src/deck/cCardRules.h"

#include "framework/utils/cNumbers.h"
#include "framework/utils/zelString.h"
#include "src/deck/cCard.h"

#include <algorithm>
#include <cmath>

cCardRules::Face cCardRules::faceOf(const cCard& card) {
    return Face{card.faceValue, card.faceSuit, card.visible()};
}

bool cCardRules::cardsMatch(const Face& open, const Face& candidate, bool bEditor) {
    // Tested before the joker and scepter rules below, so an open scepter refuses even a joker or
    // another scepter.
    if (bEditor || open.suit == cCard::WEAPON) {
        return false;
    }
    if (!open.visible || !candidate.visible) {
        return false;
    }
    if (candidate.suit == cCard::WEAPON) {
        return true;
    }
    if (open.suit == cCard::JOKER || candidate.suit == cCard::JOKER) {
        return true;
    }
    const std::int32_t a = open.value;
    const std::int32_t b = candidate.value;
    // King and Ace stand at opposite ends of the ranks, so the difference of 1 would miss this
    // pair.
    const bool kingOnAce = (a == cCard::KING && b == cCard::ACE) || (a == cCard::ACE && b == cCard::KING);
    return a - b == 1 || b - a == 1 || kingOnAce;
}

bool cCardRules::jokerPlayAllowed(std::int32_t openSuit) {
    return openSuit != cCard::JOKER && openSuit != cCard::WEAPON;
}

bool cCardRules::drawAllowed(std::int32_t openSuit) {
    return openSuit != cCard::WEAPON;
}

cCardRules::Touch cCardRules::touchOutcome(bool bIsOpenCard, bool bPlayable, std::int32_t webLayers, const Face& open,
                                           const Face& card, bool bEditor) {
    if (bIsOpenCard) {
        return Touch::Draw;
    }
    if (bPlayable) {
        // cardsMatch refuses everything on an open scepter, so without this earlier test the pair
        // would come out as RefuseAndBreak.
        if (open.suit == cCard::WEAPON && card.suit == cCard::WEAPON) {
            return Touch::ShakeOpen;
        }
        return cardsMatch(open, card, bEditor) ? Touch::Match : Touch::RefuseAndBreak;
    }
    return webLayers > 0 ? Touch::ShakeWebbed : Touch::None;
}

double cCardRules::runMultiplier(double longestRun) {
    if (longestRun >= 16) {
        return 5;
    }
    if (longestRun >= 12) {
        return 3;
    }
    if (longestRun >= 8) {
        return 2;
    }
    if (longestRun >= 4) {
        return 1.5;
    }
    return 1;
}

double cCardRules::matchPoints(double sequence, double scoreMult, double bonusScoreMult) {
    return (1 + sequence) * scoreMult * bonusScoreMult * 100;
}

double cCardRules::scoreMatch(Run& run, double bonusScoreMult) {
    run.sequence += 1;
    // A run going from 3 to 4 at multiplier 1 and bonus 1 earns (1 + 4) x 100 = 500; only the next
    // match gets 1.5, (1 + 5) x 1.5 x 100 = 900.
    const double points = matchPoints(run.sequence, run.scoreMult, bonusScoreMult);
    if (run.sequence > run.largestSequence) {
        run.largestSequence = run.sequence;
        run.scoreMult = runMultiplier(run.largestSequence);
    }
    return points;
}

double cCardRules::addPoints(double score, double value) {
    // Not-a-number adds nothing, and -2.7 takes off 2, as trunc cuts towards zero.
    const double sum = score + (std::isnan(value) ? 0 : std::trunc(value));
    return sum > 0 ? sum : 0;
}

std::string cCardRules::deckCountText(double cardsLeft, std::int32_t decksAfter) {
    return "x" + std::to_string(cNumbers::truncSaturate(cardsLeft)) + "(" + std::to_string(decksAfter) + ")";
}

std::string cCardRules::jokerCountText(std::int32_t jokers) {
    return "x" + std::to_string(jokers);
}

std::int32_t cCardRules::undoPrice(bool bOpenIsJoker, bool bFreePlayDay, double undoCost, double undoCostIncrement,
                                   std::int32_t undosSinceMove) {
    if (bOpenIsJoker || bFreePlayDay) {
        return 0;
    }
    // Base 50, increment 100 and two undos since the move give 50 + 100 x 2 = 250.
    const double price = undoCost + undoCostIncrement * static_cast<double>(undosSinceMove);
    return std::max(cNumbers::truncSaturate(price), 0);
}

std::string cCardRules::undoPriceText(std::int32_t price) {
    return zelString::addCommas(static_cast<std::int64_t>(price));
}

cCardRules::Undo cCardRules::undoDecision(bool bStepStored, std::int32_t coins, std::int32_t price) {
    if (!bStepStored) {
        return Undo::NothingToUndo;
    }
    return coins < price ? Undo::TooFewCoins : Undo::Pay;
}
