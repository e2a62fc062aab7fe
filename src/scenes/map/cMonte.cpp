// The Monte round's set-up, its update, the diamond show, the shuffle of the three cards and the layers dealt
// around and over them.
#include "src/scenes/map/cMonte.h"

#include "framework/display/zelTimer.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cRoundStock.h"

#include <string>

std::int32_t cMonte::startCards = 1;

namespace {

constexpr const char* kDiamond = "large_diamond.png";

// The juggler finds an object's tweens by its address as a DisplayObject, so cards and sprites
// both go through this one conversion before removeTweens or containsTweens.
const platform::DisplayObject* keyOf(const platform::DisplayObject& node) {
    return &node;
}

// Without a sound manager the call does nothing, and the shuffle runs on in silence.
void playSfx(std::string_view name, double volume = 1) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name, volume);
    }
}

} // namespace

cMonte::cMonte() : cBaseCardGame("cMonte") {}

// ---- Set-up ------------------------------------------------------------------------------------------------

void cMonte::init(const cSceneObject* sceneXML) {
    // Cleared ahead of the base set-up, so that whatever runs in there already sees an untimed
    // round.
    cMain::bTimed = false;
    cBaseCardGame::init(sceneXML);
    // An undo that covers a card again turns it face down.
    bLeaveVisibleAloneInCalculatePlayability = false;
    setupLevel(0);
}

// Builds the table in an order that matters, because everything is drawn from one pack: playDeck
// is filled and shuffled, the stock is split off it, the three swap cards are dealt next, and what
// remains serves the layers in dealRemaining. The room's data has to be read first, as the pack
// size, the stock and the award come from it.
void cMonte::setupLevel(std::int32_t level) {
    // 1.
    cBaseCardGame::setupLevel(level);
    for (const char* label : {"levelHeader", "level", "time", "timeHeader"}) {
        if (auto text = cSceneManager::getTextPointer(label)) {
            text->setVisible(false);
        }
    }
    if (sprProgress) {
        sprProgress->setVisible(false);
    }
    phase_ = Phase::Setup;
    showTime_ = 0;
    showStep_ = 0;
    bFadedOut_ = false;
    round_ = 0;
    bRoundDone_ = false;
    // Stays empty until dealRemaining, so a value here means that the shuffle is over.
    swapArray.reset();
    shuffle_ = {};
    // 2.-3.
    room_ = cRoomData::read(cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom);
    setup_ = cMonteRound::setup(room_);
    startCards = setup_.startCards;
    awardAmount = setup_.awardAmount;
    payout_ = cMontePayout(awardAmount);
    // 4.
    for (std::int64_t i = 0; i < setup_.packCards; ++i) {
        playDeck->newCardFromSequence();
    }
    playDeck->justShuffle(cMonteRound::SHUFFLE_PASSES);
    playDeck->stackRemainingCards(0.02, 0.02);
    // 5.
    makeStock(startCards);
    dealDeck->stackRemainingCards(0.18, 0.18, dealDeck->deckX + 200, dealDeck->deckY + 250, 0, 0.075);
    sprCards->addChild(dealDeck);
    sprCards->addChild(playDeck);
    // 6.
    const auto spots = cMonteRound::finalSpots(cardHeight);
    // The spots are also kept in endX and endY, because the show later slides the diamond to one
    // of them.
    for (std::size_t i = 0; i < cMonteRound::SWAP_CARDS; ++i) {
        endX[i] = spots[i].x;
        endY[i] = spots[i].y;
        swapCards[i] =
            playDeck->dealNext(endX[i], endY[i], cMonteRound::SWAP_DEAL_DELAYS[i], true, false, false, false, true);
    }
    // 7. Beneath the decks, so that its card covers it; it takes no touches.
    zelDiamond = std::make_shared<zelSprite>(kDiamond, true);
    zelDiamond->setX(cMonteRound::CENTRE_X);
    zelDiamond->setY(cMonteRound::CENTRE_Y);
    zelDiamond->setAlpha(0);
    zelDiamond->setTouchable(false);
    sprCards->addChildAt(zelDiamond, 0);
    // Names a card, not a place on the table: the shuffle moves swapCards[dcIndex] about while the
    // index stays the same. The targets and final spots are ordered by card too, so this one index
    // finds the diamond's place in each of them.
    dcIndex = cMonteRound::diamondCard({});
    bStartSwappingOnNextUpdate = true;
    // 8.
    if (auto top = setupJokerCards(setup_.jokers)) {
        sprCards->addChild(top);
    }
    if (auto undo = cUndoStack::sprUndo.lock()) {
        undo->setVisible(false);
    }
    playDeck->bClickable = false;
    zelTimer::reset();
}

// Replaces the stock with new decks whose cards are taken from playDeck, so the pack must already
// be filled and shuffled. dealDeckSizes has to give at least one size, since the front deck is
// read without a test.
void cMonte::makeStock(std::int32_t cards) {
    destroyDealDecks();
    // Built from the last to the first, 24 cards each, so that the first deck holds the remainder.
    const std::vector<std::int32_t> sizes = cRoundStock::dealDeckSizes(cards);
    dealDecks.resize(sizes.size());
    // The test comes before the decrement, so the unsigned index visits 0 last and the loop ends
    // without wrapping.
    for (std::size_t i = sizes.size(); i-- > 0;) {
        auto deck = std::make_shared<cDeck>(STOCK_X, stockY(), cDeck::CardCallback{}, false);
        deck->initFromDeck(*playDeck, sizes[i], true);
        dealDecks[i] = deck;
    }
    deckIndex = 0;
    dealDeck = dealDecks.front();
}

void cMonte::destroy() {
    // Diamonds still flying are the player's: they go into the wallet now, and nothing passes the room.
    if (!bLeft_) {
        // Set before the payout is asked, so that a second destroy does not pay the same diamonds
        // again.
        bLeft_ = true;
        if (const std::int32_t owed = payout_.leave(); owed > 0) {
            cMain::addDiamonds(owed);
        }
    }
    // Motions of the cards and diamonds are stopped before the base class takes the scene down, so
    // none of these tweens runs on, or calls back, into a round that has ended.
    auto& juggler = platform::Juggler::instance();
    for (const auto& card : swapCards) {
        if (card) {
            juggler.removeTweens(keyOf(*card));
        }
    }
    if (zelDiamond) {
        juggler.removeTweens(keyOf(*zelDiamond));
    }
    for (const auto& diamond : flying_) {
        juggler.removeTweens(keyOf(*diamond));
    }
    flying_.clear();
    cBaseCardGame::destroy();
}

// ---- Every frame -----------------------------------------------------------------------------------------

void cMonte::update(double dt) {
    // 1.
    bool bHelpShown = false;
    // When the help box opens, it pauses the tweens and holds back the show in this same frame.
    // bStartSwappingOnNextUpdate stays set meanwhile, so the show starts on the first update after
    // the pause is lifted.
    if (bShowModeTip) {
        bShowModeTip = false;
        if (cMain::showToggleBox("monte_help")) {
            cMain::bPauseTweens = true;
            setupToggleBox(cLanguage::getText("monte"), cLanguage::getText("monte_body"), "monte_help");
            bHelpShown = true;
        }
    }
    // 2.
    if (!bHelpShown && bStartSwappingOnNextUpdate && !cMain::bPauseTweens) {
        bStartSwappingOnNextUpdate = false;
        startShow();
    }
    // 3.
    if (bLevelUp || bGameOver) {
        return;
    }
    // 4.
    advanceShow(dt);
    updateDecks(dt);
}

void cMonte::readyToPlay(platform::Event* event) {
    // Set before the base call, so that code run from there already finds the round in Play.
    phase_ = Phase::Play;
    cBaseCardGame::readyToPlay(event);
}

// ---- The diamond show --------------------------------------------------------------------------------------

void cMonte::startShow() {
    phase_ = Phase::Show;
    showTime_ = 0;
    showStep_ = 0;
}

// Runs the show as a row of timed steps and then the shuffle round by round. showStep_ lets each
// step fire once and in order; as the tests are separate ifs, one long frame can pass several of
// them. The tween callbacks merely raise flags, and the next stage is started from here, on the
// round's update.
void cMonte::advanceShow(double dt) {
    auto& juggler = platform::Juggler::instance();
    if (phase_ == Phase::Show) {
        showTime_ += dt;
        if (showStep_ == 0 && showTime_ >= cMonteRound::SHOW_FADE_IN) {
            ++showStep_;
            juggler.tween(zelDiamond, cMonteRound::SHOW_FADE_IN_SECONDS, {{"alpha", 1}}, "linear");
        }
        if (showStep_ == 1 && showTime_ >= cMonteRound::SHOW_SHAKE) {
            ++showStep_;
            // The fade-in may still have its last frame to run: the wiggle starts from an opaque diamond.
            juggler.removeTweens(keyOf(*zelDiamond));
            zelDiamond->setAlpha(1);
            shakeSprite(zelDiamond, true);
        }
        if (showStep_ == 2 && showTime_ >= cMonteRound::SHOW_SLIDE) {
            ++showStep_;
            const auto at = static_cast<std::size_t>(dcIndex);
            juggler.tween(zelDiamond, cMonteRound::SHOW_SLIDE_SECONDS,
                          {{"x", endX[at]},
                           {"y", endY[at]},
                           {"scaleX", cMonteRound::SHOW_SLIDE_SCALE},
                           {"scaleY", cMonteRound::SHOW_SLIDE_SCALE}},
                          "easeOutCubic");
        }
        if (showStep_ == 3 && showTime_ >= cMonteRound::SHOW_FADE_OUT) {
            ++showStep_;
            juggler.tween(zelDiamond, cMonteRound::SHOW_FADE_OUT_SECONDS, {{"alpha", 0}}, "linear", 0,
                          bound([this] { bFadedOut_ = true; }));
        }
        // The shuffle waits for the three cards to lie on their spots.
        if (showStep_ == 4 && bFadedOut_ && threeLanded()) {
            mixupCards();
        }
        return;
    }
    if (phase_ == Phase::Shuffle && bRoundDone_) {
        // Lowered before the next round starts, or the following update would count the same round
        // twice. With three rounds, round_ goes 0, 1, 2; the third finish makes it 3 and the
        // layers are dealt.
        bRoundDone_ = false;
        if (++round_ < shuffle_.rounds.size()) {
            startShuffleRound(round_);
        } else {
            dealRemaining();
        }
    }
}

// ---- The shuffle -------------------------------------------------------------------------------------------

bool cMonte::threeLanded() const {
    // A card without a tween has not necessarily been dealt, so the deal index is checked before
    // the tweens are.
    if (playDeck->getDealIndex() < cMonteRound::SWAP_CARDS) {
        return false;
    }
    for (const auto& card : swapCards) {
        if (platform::Juggler::instance().containsTweens(keyOf(*card))) {
            return false;
        }
    }
    return true;
}

void cMonte::mixupCards() {
    phase_ = Phase::Shuffle;
    // Opaque again beneath its card, which it follows from now on.
    zelDiamond->setAlpha(1);
    // Plans all the rounds at once from the room's swap count and times; the calls that follow
    // just play them back. At least one round is needed, as rounds[0] is started straight away.
    shuffle_ = cMonteRound::shuffle(room_.swapcount, room_.minSwapTime, room_.randSwapTime, cardHeight, {});
    round_ = 0;
    bRoundDone_ = false;
    startShuffleRound(0);
}

// Slides the three cards to their targets of round k, with the diamond under its own card. The
// diamond must get the same start, target, duration and easing as that card, or it would show from
// beneath it on the way.
void cMonte::startShuffleRound(std::size_t k) {
    const cMonteRound::ShuffleRound& r = shuffle_.rounds[k];
    playSfx("swoosh" + std::to_string(r.sound), 0.8);
    auto& juggler = platform::Juggler::instance();
    for (std::size_t i = 0; i < cMonteRound::SWAP_CARDS; ++i) {
        const CardPtr& card = swapCards[i];
        // A card still landing from its deal slides on from where it is.
        juggler.removeTweens(keyOf(*card));
        // All three slides last r.seconds, so the callback on the last card alone marks the end of
        // the round.
        juggler.tween(card, r.seconds, {{"x", r.targets[i].x}, {"y", r.targets[i].y}}, "easeOutCubic", 0,
                      i + 1 == cMonteRound::SWAP_CARDS ? std::function<void()>(bound([this] { bRoundDone_ = true; }))
                                                       : std::function<void()>());
    }
    // From where its card lies, the same slide: it stays exactly beneath it.
    const CardPtr& card = swapCards[static_cast<std::size_t>(dcIndex)];
    const auto& under = r.targets[static_cast<std::size_t>(dcIndex)];
    juggler.removeTweens(keyOf(*zelDiamond));
    zelDiamond->setX(card->x());
    zelDiamond->setY(card->y());
    juggler.tween(zelDiamond, r.seconds, {{"x", under.x}, {"y", under.y}}, "easeOutCubic");
}

// ---- The layers --------------------------------------------------------------------------------------------

void cMonte::dealRemaining() {
    // Ends the shuffle and deals the layers. The cards and the diamond are first put exactly on
    // their final spots with their tweens removed, because the layers are placed from those same
    // spots and a slide still running would pull a card away from them.
    phase_ = Phase::Deal;
    swapArray = shuffle_.swapArray;
    // 1.
    const auto spots = cMonteRound::shuffledSpots(*swapArray, cardHeight);
    auto& juggler = platform::Juggler::instance();
    for (std::size_t i = 0; i < cMonteRound::SWAP_CARDS; ++i) {
        juggler.removeTweens(keyOf(*swapCards[i]));
        swapCards[i]->setX(spots[i].x);
        swapCards[i]->setY(spots[i].y);
    }
    juggler.removeTweens(keyOf(*zelDiamond));
    zelDiamond->setX(spots[static_cast<std::size_t>(dcIndex)].x);
    zelDiamond->setY(spots[static_cast<std::size_t>(dcIndex)].y);
    // 2.
    for (const cMonteRound::LayerCard& place : cMonteRound::layers(spots, setup_.repeat, cardWidth, cardHeight)) {
        const CardPtr card = playDeck->dealNext(place.x, place.y, place.delay, true, false, false, false, true);
        // dealNext may give no card, so the result is tested before it is turned; a place with
        // rotation 0 leaves the card as dealt.
        if (card && place.rotation != 0) {
            card->setRotation(place.rotation);
            card->startRotation = place.rotation;
        }
    }
    // 3.
    playDeck->bClickable = false;
    setDeckText(true);
    // Comes last, once the layer cards have been handed to the deal, so that the wait for its end
    // covers them.
    listenForDealReady();
}
