// The three moves of every card game: a free layout card onto the open card, a draw from the stock and a
// joker from the pile; the points with the run, the stock counter and the fade of a covered open card.
// Each move records its undo step before it changes the table (cBaseCardGameUndo.cpp takes it back).
#include "framework/events/zelEvent.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/games/effects/cCardEffects.h"
#include "src/scenes/games/effects/cScoreDisplay.h"

#include <cmath>
#include <string>

namespace {

const platform::DisplayObject* keyOf(const cCard& card) {
    return static_cast<const platform::DisplayObject*>(&card);
}

// Counts every tween on the card, including the half-second hold that holdOldOpenCard puts on a
// covered card, not just a flight across the table.
bool tweening(const cCard& card) {
    return platform::Juggler::instance().containsTweens(keyOf(card));
}

void playSfx(std::string_view name, double volume = 1) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name, volume);
    }
}

void playDelayedSfx(std::string_view name, double delay) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playDelayedSfx(name, delay);
    }
}

// Puts `upper` just above `lower` when both lie in the same parent and it is below it now.
void raiseAbove(platform::DisplayObjectContainer& parent, const platform::DisplayObject& upper,
                const platform::DisplayObject& lower) {
    const int at = parent.getChildIndex(&upper);
    const int under = parent.getChildIndex(&lower);
    // An index below zero means the card is not in this parent, and nothing moves. With upper at 2
    // and lower at 5, upper takes 5 and lower slips to 4, so upper ends directly above it.
    if (at >= 0 && under >= 0 && at < under) {
        parent.setChildIndex(&upper, under);
    }
}

} // namespace

bool cBaseCardGame::cardsMatch(const cCard& open, const cCard& candidate) const {
    return cCardRules::cardsMatch(cCardRules::faceOf(open), cCardRules::faceOf(candidate), isLayoutEditor());
}

// Sorts a touch on a layout card or the open card into one outcome and carries it out. Only a
// match changes the table here; a draw is handed to playDeckPressed, which makes its own checks
// and its own undo step.
void cBaseCardGame::cardClicked(const CardPtr& card) {
    if (!bReadyToPlay || !playDeck || !playDeck->bClickable || !playCard || !card) {
        return;
    }
    // A match flies to the open card's current x and y, so an open card still moving would give
    // the new one a wrong resting place.
    if (tweening(*card) || tweening(*playCard)) {
        return; // still in flight: the touch is not taken
    }
    hint.arm();
    const auto touch =
        cCardRules::touchOutcome(card == playCard, card->isPlayable(), card->getCoverageCount(),
                                 cCardRules::faceOf(*playCard), cCardRules::faceOf(*card), isLayoutEditor());
    switch (touch) {
    case cCardRules::Touch::Draw:
        playDeckPressed();
        break;
    case cCardRules::Touch::ShakeOpen:
        shakeCard(playCard);
        break;
    case cCardRules::Touch::RefuseAndBreak:
        // Only this refusal costs the run; the webbed card below shakes the same way but leaves
        // the sequence alone.
        shakeCard(card, true);
        cCardRules::breakRun(run);
        break;
    case cCardRules::Touch::ShakeWebbed:
        shakeCard(card, true);
        break;
    case cCardRules::Touch::None:
        break;
    case cCardRules::Touch::Match: {
        // Kept because playCard is replaced halfway through, while the later steps still need the
        // covered card.
        const CardPtr open = playCard;
        // 1.-4.
        playDelayedSfx("card_placed", 0.1);
        // Picks swoosh 1 to 3: a draw of 0.5 gives floor(1.5) + 1 = 2. The min below keeps a draw
        // of exactly 1 from asking for a fourth sound.
        const int swoosh = 1 + static_cast<int>(std::floor(cSystemRandom::next() * 3));
        playSfx("swoosh" + std::to_string(std::min(swoosh, 3)), 0.5);
        if (prevPlayCard) {
            prevPlayCard->setVisible(false);
        }
        // Opens the undo step, which stays open until pushStack at the end of the case; the web
        // layers below and whatever matchMade records join it.
        cUndoStack::addCard(card, open, prevPlayCard);
        cUndoStack::addCard(open);
        cUndoStack::addRows(rows());
        // Must run while playCard is still the old open card, since it acts on that card's suit.
        arrangeJokerAndDecks();
        // 5.-7.
        card->bPlayed = true;
        if (dealDeck) {
            raiseAbove(*sprCards, *playDeck, *dealDeck);
        }
        if (card->parent() && card->parent() == open->parent()) {
            raiseAbove(*card->parent(), *card, *open);
        }
        // A weapon leaves the card under it visible, so that card is remembered here for the next
        // move to hide.
        if (card->faceSuit == cCard::WEAPON) {
            prevPlayCard = open;
        }
        // 8.-9.
        platform::Juggler::instance().tween(
            card, 0.15, {{"x", std::floor(open->x())}, {"y", std::floor(open->y())}, {"rotation", 0}}, "easeInBack");
        holdOldOpenCard(open);
        playCard = card;
        if (card->faceSuit == cCard::JOKER) {
            updateCostText();
        }
        // 10.-11.
        playDeck->calculateCardPlayability(true, true);
        checkRemoveCardFromRows(card);
        // 12.-16.
        cUndoStack::addScores(score, run.scoreMult, run.sequence, run.largestSequence);
        // The step has already stored the score and the run, so an undo returns to the values
        // before this match.
        const double points = cCardRules::scoreMatch(run, bonusScoreMult);
        playSfx("match", cCardRules::matchVolume(run.sequence));
        addScore(points, card->x(), card->y(), true);
        // 17.-20.
        playCardUpdated(false);
        // A free webbed card loses a layer; the step keeps the layers it had, so that the undo gives them back.
        for (const auto& webbed : playDeck->getCards()) {
            if (webbed->getCoverageCount() > 0 && webbed->playableFlag()) {
                cUndoStack::addCard(webbed);
                if (webbed->updateCoverage(-1)) {
                    cCardEffects::spawnWebRemoval(*this, webbed->x(), webbed->y());
                }
            }
        }
        matchMade();
        cUndoStack::pushStack();
        break;
    }
    }
}

void cBaseCardGame::playDeckPressed(platform::Event*, bool bFirstDeal) {
    // An empty stock ends here, as does a following deck that is still flying in and not yet
    // clickable.
    if (!bReadyToPlay || !dealDeck || !dealDeck->bClickable || dealDeck->getCardsLeft() <= 0) {
        return;
    }
    // The opening draw may find no open card, and refusedByOpenCard dereferences it, hence the
    // test first.
    if (playCard && refusedByOpenCard(cCardRules::drawAllowed(playCard->faceSuit), !bFirstDeal)) {
        return;
    }
    // 1.-3.
    const CardPtr open = beginMove();
    // The opening draw records no step, so an undo can't take the first open card away.
    if (!bFirstDeal) {
        // Looks at the next card without taking it; dealNext below removes it from the stock.
        cUndoStack::addCard(dealDeck->getNextCardNoAlter(), open, prevPlayCard);
        cUndoStack::addCard(open);
        cUndoStack::addRows(rows());
        cUndoStack::addScores(score, run.scoreMult, run.sequence, run.largestSequence);
    }
    // 4.-7.
    const CardPtr card = dealDeck->dealNext(OPEN_CARD_X, openCardY(), 0, true, false, true, true);
    if (open) {
        holdOldOpenCard(open);
    }
    // Still sees the old open card, because playCard changes only below.
    if (!bFirstDeal) {
        arrangeJokerAndDecks();
    }
    if (card) {
        // A draw ends the run, but the step holds the earlier values and an undo restores them.
        cCardRules::breakRun(run);
        playCard = card;
        raiseAbove(*sprCards, *dealDeck, *playDeck);
    }
    // 8. The emptied deal deck gives way to the next one, which flies in card by card.
    if (dealDeck->getCardsLeft() <= 0 && deckIndex + 1 < static_cast<std::int32_t>(dealDecks.size())) {
        if (!bFirstDeal) {
            cUndoStack::addDeck(dealDeck);
        }
        // With three decks, index 0 moves to 1 and then 2. At 2 the test fails, so the empty last
        // deck stays in use and further presses are refused.
        ++deckIndex;
        dealDeck = dealDecks[static_cast<std::size_t>(deckIndex)];
        listenToStock();
        sprCards->addChild(dealDeck);
        dealDeck->stackRemainingCards(0.18, 0.18, dealDeck->deckX + 200, dealDeck->deckY + 250, 0, 0.075);
        dealDeck->bClickable = false;
    }
    // 9.-12.
    setDeckText();
    // Closed before playCardUpdated, unlike a match, so nothing recorded by that hook belongs to
    // this step.
    if (!bFirstDeal) {
        cUndoStack::pushStack();
    }
    playCardUpdated(false);
    if (playCard && playCard->faceSuit == cCard::JOKER) {
        updateCostText();
    }
}

// Plays the top joker onto the open card. Unlike a draw it doesn't break the run, and the undo
// step is complete before the pile changes.
void cBaseCardGame::jokerClicked(const CardPtr& joker) {
    if (!bReadyToPlay || !playCard || jokerCards.empty() || joker != jokerCards.back()) {
        return; // only the top joker of the pile plays
    }
    if (refusedByOpenCard(cCardRules::jokerPlayAllowed(playCard->faceSuit), true)) {
        return;
    }
    // 1.-3.
    const CardPtr open = beginMove();
    cUndoStack::addCard(open);
    cUndoStack::addCard(joker, open, prevPlayCard);
    cUndoStack::addRows(rows());
    cUndoStack::addScores(score, run.scoreMult, run.sequence, run.largestSequence);
    cUndoStack::pushStack();
    // 4.
    joker->bPlayed = true;
    jokerCards.pop_back();
    // Re-adding brings the new top joker to the front; the played one is added after it and so
    // flies above it.
    if (!jokerCards.empty()) {
        sprCards->addChild(jokerCards.back());
    }
    setJokerText();
    // 5.-6.
    sprCards->addChild(joker);
    platform::Juggler::instance().tween(joker, 0.2, {{"x", open->x()}, {"y", open->y()}, {"rotation", 0}},
                                        "easeInBack");
    holdOldOpenCard(open);
    playCard = joker;
    playCardUpdated(false);
    updateCostText();
}

// Answers true to refuse. The landing test comes first and refuses without a shake; playCard must
// not be null.
bool cBaseCardGame::refusedByOpenCard(bool bAllowed, bool bWaitForLanding) {
    if (bWaitForLanding && tweening(*playCard)) {
        return true; // the open card is still landing: its place is not settled yet
    }
    if (!bAllowed) {
        shakeCard(playCard);
        return true;
    }
    return false;
}

// Must be called before playCard is replaced, as it returns the card about to be covered, which is
// null if none is open.
cBaseCardGame::CardPtr cBaseCardGame::beginMove() {
    if (prevPlayCard) {
        prevPlayCard->setVisible(false);
    }
    hint.arm();
    playSfx("card_placed");
    return playCard;
}

void cBaseCardGame::addScore(double value, double x, double y, bool bFloat) {
    if (!bScored) {
        return;
    }
    // The score counts even without a display. The floating number drops the fraction, so 12.7
    // shows as 12.
    score = cCardRules::addPoints(score, value);
    if (!scoreDisplay) {
        return;
    }
    if (bFloat && score > 0) {
        scoreDisplay->floatPoints(std::trunc(value), x, y, score);
    } else {
        scoreDisplay->show(score);
    }
}

void cBaseCardGame::setDeckText(bool bDelayedIndex) {
    if (!deckText || !dealDeck) {
        return;
    }
    // Decks still waiting behind the current one: three decks at index 0 give 2.
    const auto after = static_cast<std::int32_t>(dealDecks.size()) - 1 - deckIndex;
    // Under the stock card and no wider than it (a stock of a hundred cards and more).
    deckText->setTextWithin(cCardRules::deckCountText(dealDeck->getCardsLeft(bDelayedIndex), after), deckText->width());
}

// Runs when the hold ends, so it judges the card open at that moment: under a weapon the old card
// stays visible. The game state is checked either way.
void cBaseCardGame::hideCard(const CardPtr& card) {
    if (card && !(playCard && playCard->faceSuit == cCard::WEAPON)) {
        card->setVisible(false);
    }
    checkGameState();
}

// With a joker open, moves both decks to the front of sprCards, the stock last and so on top.
void cBaseCardGame::arrangeJokerAndDecks() {
    if (playCard && playCard->faceSuit == cCard::JOKER) {
        if (playDeck) {
            sprCards->addChild(playDeck);
        }
        if (dealDeck) {
            sprCards->addChild(dealDeck);
        }
    }
}

// The tween to alpha 1 serves as a timer tied to the card, so stopping the card's tweens also
// cancels the hiding. The weak pointer keeps the callback from holding the card alive.
void cBaseCardGame::holdOldOpenCard(const CardPtr& card) {
    std::weak_ptr<cCard> weak = card;
    platform::Juggler::instance().tween(card, 0.5, {{"alpha", 1}}, "linear", 0, bound([this, weak] {
                                            if (auto held = weak.lock()) {
                                                hideCard(held);
                                            }
                                        }));
}

void cBaseCardGame::listenToStock() {
    // dealDeck may already point to the next deck, so the listener is removed from the remembered
    // one. Repeated calls leave a single listener, and one touch draws once.
    if (stockListenedDeck_ && stockListener_ != 0) {
        stockListenedDeck_->removeEventListener(zelEvent::MOUSE_DOWN, stockListener_);
    }
    stockListener_ = 0;
    stockListenedDeck_ = dealDeck;
    if (dealDeck) {
        stockListener_ = dealDeck->addEventListener(zelEvent::MOUSE_DOWN,
                                                    [this](platform::Event& event) { playDeckPressed(&event); });
    }
}
