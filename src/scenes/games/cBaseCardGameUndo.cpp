// The undo of the last move, one step deep, for a price in coins: the price and its text, the payment and
// what the scene does with the step the undo store gives back (the store restores the cards itself).
#include "framework/events/zelEvent.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/games/effects/cCardEffects.h"

std::int32_t cBaseCardGame::getUndoCost() const {
    const bool bOpenIsJoker = playCard && playCard->faceSuit == cCard::JOKER;
    return cCardRules::undoPrice(bOpenIsJoker, bFreePlayDayGame, tuning.undoCost, tuning.undoCostIncrement,
                                 cUndoStack::clickedUndoCount);
}

void cBaseCardGame::updateCostText() {
    if (undoCostText) {
        undoCostText->setText(cCardRules::undoPriceText(getUndoCost()));
    }
}

bool cBaseCardGame::undoStackCostAdjustment() {
    const std::int32_t price = getUndoCost();
    if (!cMain::canAfford(price)) {
        cCardEffects::wiggle(cUndoStack::sprUndo.lock());
        if (cSoundManager::instance) {
            cSoundManager::instance->playSfx("no_money");
        }
        return false;
    }
    if (price > 0) {
        cMain::addCoins(-price);
    }
    updateCoinsText();
    return true;
}

void cBaseCardGame::stopTweens(const CardPtr& card) {
    if (card) {
        platform::Juggler::instance().removeTweens(static_cast<const platform::DisplayObject*>(card.get()));
    }
}

void cBaseCardGame::undoStack() {
    // The store is asked first: with no step to take back nothing is charged and the button goes.
    if (!cUndoStack::undoAvailable()) {
        if (auto layer = cUndoStack::sprUndo.lock()) {
            layer->setVisible(false);
        }
        return;
    }
    if (playCard &&
        platform::Juggler::instance().containsTweens(static_cast<const platform::DisplayObject*>(playCard.get()))) {
        return; // the move is still landing
    }
    // 1.
    if (!undoStackCostAdjustment()) {
        showCoinsBox();
        return;
    }
    // The cards of the step stop where they are before they are put back (a slide or a hold under way
    // must not carry them off again).
    const std::int32_t latest = cUndoStack::undoIndex - 1;
    if (latest >= 0 && latest < static_cast<std::int32_t>(cUndoStack::stack.size())) {
        for (const auto& state : cUndoStack::stack[static_cast<std::size_t>(latest)]->cardStates) {
            stopTweens(state.card);
        }
    }
    // 2.-3.
    const std::shared_ptr<cUndoStack> step = cUndoStack::popStack(rows());
    hint.arm();
    updateCostText();
    // 4.
    if (step) {
        if (step->dealDeck && deckIndex > 0) {
            if (dealDeck) {
                dealDeck->removeFromParent();
            }
            --deckIndex;
            dealDeck = dealDecks[static_cast<std::size_t>(deckIndex)];
            listenToStock();
        }
        score = step->score;
        run = cCardRules::Run{step->sequence, step->largestSequence, step->scoreMult};
        addScore(0, 0, 0, false);
        if (step->playCard) {
            playCard = step->playCard;
            stopTweens(playCard);
        }
        prevPlayCard = step->prevPlayCard;
        stopTweens(prevPlayCard);
        if (step->prevRowAddIndex != -1) {
            newRowAddIndex = step->prevRowAddIndex;
        }
        restoreFromUndo(*step);
        playDeck->calculateCardPlayability(true, bLeaveVisibleAloneInCalculatePlayability);
        playCardUpdated(true);
        setDeckText();
    }
    // 5.
    updateCostText();
}
