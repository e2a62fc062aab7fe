#pragma once
// A pile of cards and the node that holds them: the layout deck of a level (the card sequence, shuffles,
// deals, the covering test over its children), the stock's deal decks and the rescue deck. Timed deals run
// in update(); when a batch is over the deck dispatches "delaydealready" on itself.
#include "framework/display/zelSprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Tween;
}

class cCard;
class SeededRand;

struct cDelayDealData {
    double destX = 0;
    double destY = 0;
    double delay = 0;
    bool bForceToTop = true;
    bool bInstant = false;
    bool bForceShow = false;
    bool bPlayable = false;
};

class cDeck : public zelSprite {
public:
    using CardPtr = std::shared_ptr<cCard>;
    using CardCallback = std::function<void(const CardPtr&)>;

    static constexpr const char* DELAY_DEAL_COMPLETE = "delaydealready";
    // The pre-play screen's power-ups that change what a deck does.
    static constexpr std::int32_t BONUS_JOKERS = 1;
    static constexpr std::int32_t BONUS_REVEAL = 3;

    // The numbered deal's generator while one is played; every shuffle draws from it then, and from the
    // system's random numbers otherwise. Set by the pre-play screen and the Layouts chooser.
    static std::shared_ptr<SeededRand> rand;
    // The amount of a power-up bought for the game being started (the pre-play hand-off); none by default.
    static std::function<double(std::int32_t bonusId)> bonusAmount;

    // A standard deck makes one card of each of the 52 pairs of the sequence. Make it with std::make_shared.
    cDeck(double x, double y, CardCallback callback = {}, bool bStandardDeck = true);
    ~cDeck() override;

    CardPtr newCardFromSequence();
    void setDefaultCardScale(double sx, double sy);
    void initFromDeck(cDeck& source, std::int32_t count, bool bDelayedIndex = false);
    CardPtr getNextCard(bool bRemove = false, bool bDelayedIndex = false);
    CardPtr getNextCardNoAlter() const;
    void alterNextCard(std::int32_t value, std::int32_t suit, bool bDelayed = false);

    void justShuffle(std::int32_t passes, std::int32_t offset = 0);
    // One pass, every card face down and restacked at once with the given spread. No game calls it: they
    // shuffle with justShuffle and stack with stackRemainingCards.
    void shuffle(double xSpread, double ySpread);
    // The stack leans 0.18 a card whatever spreads are passed (the games pass 0.02, 0.08 or 0.18).
    void stackRemainingCards(double xSpread, double ySpread, double startX = 0, double startY = 0, double delay = 0,
                             double delayStep = 0);
    CardPtr dealNext(double destX = 0, double destY = 0, double delay = 0, bool bForceToTop = true,
                     bool bInstant = false, bool bForceShow = false, bool bPlayable = false,
                     bool bDelayDealNext = false);
    CardPtr undealCard();
    void updateCardBacks();
    // The covering test over the deck's children; see cDeckCovering.cpp.
    void calculateCardPlayability(bool bAlterFaces, bool bLeaveCoveredFaces);
    double getCardsLeft(bool bDelayedIndex = false) const;
    void update(double dt);
    void destroy();

    // Whether upper covers lower, by the cards' outlines; reach is the distance of centres beyond which
    // nothing is tested. Reads nothing of the deck but presetStepCount, the steps along each edge.
    bool covers(const cCard& lower, const cCard& upper, double reach) const;

    const std::vector<CardPtr>& getCards() const { return cards; }
    std::int32_t getDealIndex() const { return dealIndex; }
    std::int32_t getDealIndexDelayed() const { return dealIndexDelayed; }
    std::size_t queuedDeals() const { return delayInfo.size(); }

    double deckX;
    double deckY;
    bool bClickable = true;
    std::int32_t presetStepCount = 12;

private:
    static bool bonusHeld(std::int32_t bonusId);
    void restack(double delay, double delayStep, double startX, double startY, bool bAnimated);
    CardPtr dealNow(double destX, double destY, double delay, bool bForceToTop, bool bInstant, bool bForceShow,
                    bool bPlayable);
    void adopt(const CardPtr& card);

    std::vector<CardPtr> cards;
    std::int32_t dealIndex = 0;
    double deckXSpread = 0.18;
    double deckYSpread = 0.18;
    double finalDelay = 0;
    bool bSendEvent = false;
    double lastSound = 0;
    std::array<std::int32_t, 104> sequence{};
    std::int32_t sequenceIndex = 0;
    double defaultCardScaleX = 1;
    double defaultCardScaleY = 1;
    CardCallback _cardPressed;
    std::vector<cDelayDealData> delayInfo;
    std::int32_t dealIndexDelayed = 0;
    // The flights of an animated stacking still to come: a card dealt before its own flight into the stack
    // has begun must not be carried back to the stack by it.
    std::vector<std::pair<const cCard*, std::weak_ptr<platform::Tween>>> stackFlights_;
};
