/*
 * Compares a gate's price with the wallet held in cMain and turns the result into a message or a
 * payment. Nothing is reserved between the question and the payment, so payAndPass checks the
 * wallet again itself.
 */
#include "src/scenes/map/cGateVisit.h"

#include "src/cMapStatus.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cMap.h"

#include <algorithm>

cGateVisit::cGateVisit(std::int32_t coinsNeeded, std::int32_t diamondsNeeded)
    : coinsNeeded_(std::max(coinsNeeded, 0)), diamondsNeeded_(std::max(diamondsNeeded, 0)) {}

bool cGateVisit::canPay() const {
    return cMain::diamonds >= diamondsNeeded_ && cMain::coins >= coinsNeeded_;
}

cGateVisit::Message cGateVisit::question() const {
    return {"puzzle", "puzzle_body", {cMain::addCommas(coinsNeeded_), std::to_string(diamondsNeeded_)}};
}

cGateVisit::Message cGateVisit::shortMessage() const {
    const std::int32_t md = diamondsNeeded_ - cMain::diamonds;
    const std::int32_t mc = coinsNeeded_ - cMain::coins;
    // The plural follows the missing diamonds only: 1 gives an empty ending, 2 gives "s".
    const std::string plural = md == 1 ? "" : "s";
    const bool diamondsShort = md > 0;
    const bool coinsShort = mc > 0;
    if (diamondsShort && coinsShort) {
        return {
            "diamonds_and_coins", "coins_and_diamonds_needed_body", {cMain::addCommas(mc), std::to_string(md), plural}};
    }
    if (diamondsShort) {
        return {"diamonds_needed", "diamonds_needed_body", {std::to_string(md), plural}};
    }
    if (coinsShort) {
        return {"coins_needed", "coins_needed_body", {cMain::addCommas(mc)}};
    }
    // Empty when nothing is lacking, so this is meant for a wallet that fails canPay.
    return {};
}

bool cGateVisit::payAndPass() {
    if (!active() || !canPay() || cMapStatus::currentRoom != cMapStatus::room()) {
        return false;
    }
    // Set before the save, so a second call made while it runs is refused.
    bPassed_ = true;
    // The room passed and the price taken, both or neither.
    cMain::saveWithProgress(cMap::mapSharedObjectString, -coinsNeeded_, -diamondsNeeded_,
                            [] { return cMap::passedLevel(); });
    return true;
}
