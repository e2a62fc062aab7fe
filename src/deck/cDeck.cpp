/*
 * Keeps a pile as one ordered list in which dealing moves a cursor instead of removing the card,
 * so that an undeal is a step back. Cards before dealIndex are dealt, the rest form the stack that
 * restack lays out. dealNext either deals at once through dealNow or queues the deal, and update,
 * which must be called with the elapsed time, runs the queue and announces its end.
 * dealIndexDelayed counts the queued deals when they are made, dealIndex counts a card when it is
 * really dealt.
 */
#include "src/deck/cDeck.h"

#include "framework/events/zelEvent.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/common/CustomEvent.h"
#include "src/deck/cCard.h"
#include "src/rand/SeededRand.h"
#include "src/rand/cSystemRandom.h"

#include <cmath>

std::shared_ptr<SeededRand> cDeck::rand;
std::function<double(std::int32_t)> cDeck::bonusAmount;

namespace {

void playSfx(const char* name, double volume) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name, volume);
    }
}

} // namespace

// The sequence is filled for a non-standard deck too, since newCardFromSequence reads it. The
// joker power-up is asked for once, here, so a later change of it does not touch this deck.
cDeck::cDeck(double x, double y, CardCallback callback, bool bStandardDeck)
    : deckX(x), deckY(y), _cardPressed(std::move(callback)) {
    setTouchable(true);
    const bool jokers = bonusHeld(BONUS_JOKERS);
    std::size_t at = 0;
    for (std::int32_t suit = cCard::HEARTS; suit <= cCard::SPADES; ++suit) {
        for (std::int32_t value = cCard::ACE; value <= cCard::KING; ++value) {
            // The extra-jokers power-up turns the 4 and the 8 of diamonds of every run into jokers.
            const bool joker = jokers && suit == cCard::DIAMONDS && (value == 4 || value == 8);
            sequence[at++] = joker ? 0 : value;
            sequence[at++] = joker ? cCard::JOKER : suit;
        }
    }
    if (bStandardDeck) {
        for (std::size_t i = 0; i < sequence.size(); i += 2) {
            cards.push_back(std::make_shared<cCard>(sequence[i], sequence[i + 1], this, _cardPressed));
        }
    }
}

cDeck::~cDeck() = default;

bool cDeck::bonusHeld(std::int32_t bonusId) {
    return bonusAmount && bonusAmount(bonusId) != 0;
}

// A card taken from another deck still reports presses to that deck's callback and names it as
// parent; both must point here once this deck holds it.
void cDeck::adopt(const CardPtr& card) {
    card->setCardPressedCallback(_cardPressed);
    card->parentDeck = this;
}

cDeck::CardPtr cDeck::newCardFromSequence() {
    auto card = std::make_shared<cCard>(sequence[sequenceIndex], sequence[sequenceIndex + 1], this, _cardPressed);
    card->setScaleX(defaultCardScaleX);
    card->setScaleY(defaultCardScaleY);
    cards.push_back(card);
    // Two numbers make one card, so the index steps by 2 and returns to 0 after 104: the 53rd card
    // repeats the first pair.
    sequenceIndex = (sequenceIndex + 2) % static_cast<std::int32_t>(sequence.size());
    return card;
}

void cDeck::setDefaultCardScale(double sx, double sy) {
    defaultCardScaleX = sx;
    defaultCardScaleY = sy;
    for (auto& card : cards) {
        card->setScaleX(sx);
        card->setScaleY(sy);
    }
}

void cDeck::initFromDeck(cDeck& source, std::int32_t count, bool bDelayedIndex) {
    for (std::int32_t i = 0; i < count; ++i) {
        auto card = source.getNextCard(true, bDelayedIndex);
        if (!card) {
            break; // the source ran dry: take what there was
        }
        adopt(card);
        cards.push_back(card);
    }
}

cDeck::CardPtr cDeck::getNextCard(bool bRemove, bool bDelayedIndex) {
    std::int32_t& index = bDelayedIndex ? dealIndexDelayed : dealIndex;
    if (index < 0 || index >= static_cast<std::int32_t>(cards.size())) {
        return nullptr;
    }
    CardPtr card = cards[index];
    if (bRemove) {
        // The next card slides into this place, so the cursor stays where it is; moving it as well
        // would skip a card. The other cursor is not adjusted.
        cards.erase(cards.begin() + index);
    } else {
        ++index;
    }
    return card;
}

cDeck::CardPtr cDeck::getNextCardNoAlter() const {
    return dealIndex < static_cast<std::int32_t>(cards.size()) ? cards[dealIndex] : nullptr;
}

void cDeck::alterNextCard(std::int32_t value, std::int32_t suit, bool bDelayed) {
    const std::int32_t index = bDelayed ? dealIndexDelayed : dealIndex;
    if (index < static_cast<std::int32_t>(cards.size())) {
        cards[index]->initCard(value, suit);
    }
}

// Swaps each place from the last down to offset with a random place at or below it; cards before
// offset stay put. With 10 cards, offset 4 and r = 0.5, the first step gives j = 3 + 4 = 7 and
// swaps places 9 and 7. A pass takes one random number per card past offset, so changing the
// number or order of draws changes what a seed deals.
void cDeck::justShuffle(std::int32_t passes, std::int32_t offset) {
    offset = std::max(offset, 0);
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        auto L = static_cast<std::int32_t>(cards.size());
        while (L > offset) {
            const double r = rand ? rand->floatValue() : cSystemRandom::next();
            auto j = static_cast<std::int32_t>(std::floor(r * (L - offset))) + offset;
            --L;
            // A seeded draw of exactly 1 lands one past the end on a pass's first step: keep the last card
            // where it is instead of reading outside the deck.
            if (j >= static_cast<std::int32_t>(cards.size())) {
                j = L;
            }
            std::swap(cards[L], cards[j]);
        }
    }
}

void cDeck::shuffle(double xSpread, double ySpread) {
    justShuffle(1);
    for (auto& card : cards) {
        card->hideFace();
    }
    const auto n = static_cast<std::int32_t>(cards.size());
    // Runs from the last card to the first so that cards[0], the next to be dealt, is added last
    // and lies on top.
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const std::int32_t k = n - 1 - i;
        auto& card = cards[i];
        card->removeFromParent();
        card->setX(deckX - k * xSpread);
        card->setY(deckY - k * ySpread);
        addChild(card);
    }
    dealIndex = 0;
}

void cDeck::restack(double delay, double delayStep, double startX, double startY, bool bAnimated) {
    // Flights that are over have expired; dropping them keeps the list from growing with each
    // stacking.
    std::erase_if(stackFlights_, [](const auto& flight) { return flight.second.expired(); });
    std::int32_t n = 0;
    // Stops at dealIndex, so dealt cards stay where they lie on the table.
    for (auto i = static_cast<std::int32_t>(cards.size()) - 1; i >= dealIndex; --i, ++n) {
        CardPtr card = cards[i];
        card->removeFromParent();
        // The lean is cut to whole units: with deckX 100 and a spread of 0.18, the card at n = 10
        // is worked out as 98.2 and lies at 98.
        const double placeX = std::trunc(deckX - n * deckXSpread);
        const double placeY = std::trunc(deckY - n * deckYSpread);
        if (!bAnimated) {
            card->setX(placeX);
            card->setY(placeY);
        } else {
            card->setX(startX);
            card->setY(startY);
            stackFlights_.emplace_back(card.get(), platform::Juggler::instance().tween(
                                                       card, 0.2, {{"x", placeX}, {"y", placeY}}, "linear", delay));
            if (cSoundManager::instance) {
                cSoundManager::instance->playDelayedSfx("card_placed", delay, 0.25);
            }
            delay += delayStep;
        }
        addChild(card);
    }
}

void cDeck::stackRemainingCards(double, double, double startX, double startY, double delay, double delayStep) {
    // The stack always leans 0.18 a card, whatever the caller asks.
    deckXSpread = 0.18;
    deckYSpread = 0.18;
    // Without a delay or a step the cards are placed at once, and startX and startY go unused.
    restack(delay, delayStep, startX, startY, delay != 0 || delayStep != 0);
}

cDeck::CardPtr cDeck::dealNow(double destX, double destY, double delay, bool bForceToTop, bool bInstant,
                              bool bForceShow, bool bPlayable) {
    const bool reveal = bonusHeld(BONUS_REVEAL);
    if (dealIndex >= static_cast<std::int32_t>(cards.size())) {
        return nullptr;
    }
    // lastSound runs down in update, so a burst of deals within 0.03 of each other plays one sound
    // instead of many.
    if (lastSound <= 0 && !cCard::bDoingPreset) {
        playSfx("card_placed", 0.5);
        lastSound = 0.03;
    }
    CardPtr card = cards[dealIndex];
    // Must come before the new tween below: it cancels this card's pending flight to the stack,
    // and clears expired records on the way.
    for (auto it = stackFlights_.begin(); it != stackFlights_.end();) {
        if (const auto flight = it->second.lock(); it->first == card.get() || !flight) {
            if (flight && it->first == card.get()) {
                platform::Juggler::instance().remove(flight.get());
            }
            it = stackFlights_.erase(it);
        } else {
            ++it;
        }
    }
    card->removeFromParent();
    if (bForceToTop) {
        addChild(card);
    } else {
        addChildAt(card, 0);
    }
    if (bInstant) {
        card->setX(destX);
        card->setY(destY);
    } else {
        platform::Juggler::instance().tween(card, 0.5, {{"x", destX}, {"y", destY}}, "easeOutExpo", delay);
    }
    card->setPlayable(bPlayable);
    card->setFaceState(bForceShow || reveal);
    // The card counts as dealt from here on, even while its flight is still waiting or under way.
    card->setDealt(true);
    ++dealIndex;
    return card;
}

cDeck::CardPtr cDeck::dealNext(double destX, double destY, double delay, bool bForceToTop, bool bInstant,
                               bool bForceShow, bool bPlayable, bool bDelayDealNext) {
    destX = std::floor(destX);
    destY = std::floor(destY);
    if (!bDelayDealNext) {
        return dealNow(destX, destY, delay, bForceToTop, bInstant, bForceShow, bPlayable);
    }
    // The power-up is read now and again in dealNow, so the card is shown if it was held at either
    // time.
    delayInfo.push_back(
        cDelayDealData{destX, destY, delay, bForceToTop, bInstant, bForceShow || bonusHeld(BONUS_REVEAL), bPlayable});
    // Reserves the next place, so several deals queued in a row each answer a different card. That
    // card is the one dealt only while the queued deals fall due in the order they were made,
    // because dealNow takes whatever dealIndex points to.
    ++dealIndexDelayed;
    const std::int32_t at = dealIndexDelayed - 1;
    return at < static_cast<std::int32_t>(cards.size()) ? cards[at] : nullptr;
}

// Puts the last dealt card back on the stack and answers the one dealt before it, or null if none
// is left. With dealIndex 3, cards[2] goes back and cards[1] is answered.
cDeck::CardPtr cDeck::undealCard() {
    if (dealIndex <= 0) {
        return nullptr;
    }
    --dealIndex;
    restack(0, 0, 0, 0, false);
    return dealIndex > 0 ? cards[dealIndex - 1] : nullptr;
}

void cDeck::updateCardBacks() {
    // The deck's own cards too: a rescue deck's cards lie in no display list until a deal deck stacks
    // them, and they must show the back chosen meanwhile.
    for (const auto& card : cards) {
        card->resetBackTextures();
    }
    for (const auto& child : children()) {
        if (auto card = std::dynamic_pointer_cast<cCard>(child)) {
            card->resetBackTextures();
        }
    }
}

// With bDelayedIndex, cards promised to queued deals are already counted as gone.
double cDeck::getCardsLeft(bool bDelayedIndex) const {
    return static_cast<double>(cards.size()) - (bDelayedIndex ? dealIndexDelayed : dealIndex);
}

void cDeck::update(double dt) {
    for (std::size_t i = 0; i < delayInfo.size();) {
        bSendEvent = true;
        cDelayDealData& deal = delayInfo[i];
        deal.delay -= dt;
        if (deal.delay <= 0) {
            // Copied because the erase below ends the life of the entry that deal refers to. The
            // index then stays, as the next entry moves into its place.
            const cDelayDealData run = deal;
            delayInfo.erase(delayInfo.begin() + static_cast<std::ptrdiff_t>(i));
            dealNow(run.destX, run.destY, 0, run.bForceToTop, run.bInstant, run.bForceShow, run.bPlayable);
            if (delayInfo.empty()) {
                // Leaves time for the last card's 0.5 flight before the batch is announced.
                finalDelay = 0.5;
            }
        } else {
            ++i;
        }
    }
    lastSound -= dt;
    finalDelay -= dt;
    // Deals queued during the final wait hold the event back until they have run too.
    if (delayInfo.empty() && bSendEvent && finalDelay <= 0) {
        bSendEvent = false;
        CustomEvent ready(CustomEvent::DELAY_DEAL_COMPLETE, 0);
        dispatchEvent(ready);
    }
    // Only raises the flag, once no card of the deck has a tween; while it is true, new tweens do
    // not lower it here.
    if (!bClickable) {
        bClickable = true;
        for (const auto& card : cards) {
            if (platform::Juggler::instance().containsTweens(static_cast<const platform::DisplayObject*>(card.get()))) {
                bClickable = false;
                break;
            }
        }
    }
}

void cDeck::destroy() {
    // Dealt cards are still in the list, so those on the table are destroyed along with the stack.
    for (auto& card : cards) {
        card->destroy();
    }
    cards.clear();
    delayInfo.clear();
    stackFlights_.clear();
    removeFromParent();
}
