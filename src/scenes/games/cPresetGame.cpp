// The layout game: the deal of a layout with its stock and joker, the scroll of tall layouts, the end when
// the layout is cleared or no move is left.
#include "src/scenes/games/cPresetGame.h"

#include "framework/text/zelQuadBatch.h"
#include "platform/runtime/NativeStage.h"
#include "platform/tween/Juggler.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cEditGame.h"
#include "src/scenes/menus/cSolitaireSelect.h"

#include <cmath>

// The 26 lasts until the first setupLevel, which overwrites it with the size of the level's stock.
std::int32_t cPresetGame::startCards = 26;

cPresetGame::cPresetGame() : cPresetGame("cPresetGame") {}

cPresetGame::cPresetGame(std::string sceneName) : cBaseCardGame(std::move(sceneName)) {}

// ---- The scene ---------------------------------------------------------------------------------------------

void cPresetGame::init(const cSceneObject* sceneXML) {
    cMain::bTimed = false;
    cBaseCardGame::init(sceneXML);
    // An undo that covers a card again turns it face down.
    bLeaveVisibleAloneInCalculatePlayability = false;
    setupLevel(0);
    // The developer's way into the layout editor; players never have the switch.
    if (cEditGame::developerMode() && keyListener_ == 0) {
        // The handler captures a bare this, so destroy must remove it; the test for 0 keeps a
        // second init from registering another.
        keyListener_ = platform::NativeStage::instance().addEventListener(
            platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& event) {
                if (static_cast<platform::KeyboardEvent&>(event).keyCode == cEditGame::OPEN_KEY) {
                    requestState(cState::GAME_EDIT);
                }
            });
    }
}

void cPresetGame::destroy() {
    if (keyListener_ != 0) {
        platform::NativeStage::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, keyListener_);
        keyListener_ = 0;
    }
    cBaseCardGame::destroy();
}

// ---- The deal ------------------------------------------------------------------------------------------------

std::vector<cLayoutCard> cPresetGame::layoutCards() const {
    return cLayoutString::parse(cSolitaireSelect::currentLayout);
}

// The size comes from the level's decksize setting alone, whatever the number of cards in the
// layout.
std::int32_t cPresetGame::stockCards(std::size_t) const {
    return cLayoutString::stockSize(Settings::getInstance().getSolitaireLevelValue(
        cSolitaireSelect::currentGroup, cSolitaireSelect::currentLevelName, "decksize"));
}

void cPresetGame::setupLevel(std::int32_t levelIn) {
    // 1.
    cBaseCardGame::setupLevel(levelIn);
    for (const char* label : {"level", "levelHeader"}) {
        if (auto text = cSceneManager::getTextPointer(label)) {
            text->setVisible(false);
        }
    }
    // 2.-3. One pack of the layout's cards and the stock, shuffled together.
    layout_ = layoutCards();
    startCards = stockCards(layout_.size());
    // The pack must cover both parts: 30 layout cards and a stock of 24 make 54 cards.
    const std::size_t pack = layout_.size() + static_cast<std::size_t>(startCards);
    for (std::size_t i = 0; i < pack; ++i) {
        playDeck->newCardFromSequence();
    }
    // Shuffling comes before makeStock takes its share, so stock and layout both come from the
    // mixed pack.
    playDeck->justShuffle(10);
    playDeck->stackRemainingCards(0.02, 0.02);
    // 4.
    makeStock(startCards);
    // 5.
    placeLayout(layout_);
    dealLayout();
    // 6.
    dealDeck->stackRemainingCards(0.18, 0.18, dealDeck->deckX + 200, dealDeck->deckY + 250, 0, DEAL_STEP);
    sprCards->addChild(dealDeck);
    sprCards->addChild(playDeck);
    setDeckText(true);
    // 7.-8.
    listenForDealReady();
    if (auto top = setupJokerCards(layoutJokers())) {
        sprCards->addChild(top);
    }
    if (auto undo = cUndoStack::sprUndo.lock()) {
        undo->setVisible(false);
    }
    playDeck->bClickable = false;
    // A layout without a single whole card deals nothing that could report the deal's end.
    if (layout_.empty()) {
        readyToPlay(nullptr);
    }
}

// Splits the stock over one or more decks filled from playDeck, so it must run after the shuffle
// and before dealLayout deals the layout's cards. Play begins with the first deck, and front()
// relies on dealDeckSizes giving at least one size.
void cPresetGame::makeStock(std::int32_t cards) {
    destroyDealDecks();
    for (const std::int32_t size : cLayoutString::dealDeckSizes(cards)) {
        auto deck = std::make_shared<cDeck>(STOCK_X, stockY(), cDeck::CardCallback{}, false);
        deck->initFromDeck(*playDeck, size, true);
        dealDecks.push_back(deck);
    }
    deckIndex = 0;
    dealDeck = dealDecks.front();
}

// Deals in the layout's order, each card DEAL_STEP later than the one before. Places are floored
// to whole units, so 120.7 becomes 120 and -3.2 becomes -4. When no card comes, the place is
// skipped and the delay does not grow, so the deal shows no pause.
void cPresetGame::dealLayout() {
    double delay = 0;
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        const cLayoutCard& place = layout_[i];
        const CardPtr card =
            playDeck->dealNext(std::floor(place.x), std::floor(place.y), delay, true, false, false, false, true);
        if (!card) {
            continue;
        }
        card->setRotation(place.rotation);
        card->startRotation = place.rotation;
        layoutCardDealt(card, place, i, delay);
        delay += DEAL_STEP;
    }
}

// ---- Play ------------------------------------------------------------------------------------------------------

void cPresetGame::readyToPlay(platform::Event* event) {
    cBaseCardGame::readyToPlay(event);
    // A layout that starts wholly above the area (or with nothing reaching down to the trigger) comes into
    // view at once; it is no move, so nothing of it goes into the undo store.
    if (scrollsLayout()) {
        scrollLayout(false);
    }
}

// Unlike the scroll right after the deal, this one follows a move, so it is recorded for undo.
void cPresetGame::matchMade() {
    if (scrollsLayout()) {
        scrollLayout(true);
    }
}

// Moves the cards still on the table by one common shift, so their spacing holds, and answers that
// shift. A shift of 0 returns early and leaves the taps, the undo store and the sound alone.
double cPresetGame::scrollLayout(bool bRecordUndo) {
    spans_.clear();
    for (const auto& card : playDeck->getCards()) {
        if (!card->bPlayed && card->dealt()) {
            // The y of a card is taken as its centre: a height of 100 at y 300 gives the span 250
            // to 350.
            const double b = card->getRect().height;
            spans_.push_back({card->y() - b / 2, card->y() + b / 2});
        }
    }
    const double shift = cLayoutString::scrollShift(spans_, triggerShiftY, triggerShiftToY);
    if (shift == 0) {
        return 0;
    }
    playDeck->bClickable = false;
    for (const auto& card : playDeck->getCards()) {
        if (card->bPlayed || !card->dealt()) {
            continue;
        }
        if (bRecordUndo) {
            // Recorded before the tween starts, while the card still has its old y.
            cUndoStack::addCard(card);
        }
        platform::Juggler::instance().tween(card, 0.5, {{"y", card->y() + shift}}, "easeOutSine");
    }
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("stone_move");
    }
    return shift;
}

// With no cards in the deck the loop finds nothing unplayed and the answer is true.
bool cPresetGame::layoutCleared() const {
    for (const auto& card : playDeck->getCards()) {
        if (!card->bPlayed) {
            return false;
        }
    }
    return true;
}

// A card left in the stock or a joker counts as a move without a look at whether it would lead to
// a match; the table is searched just when both are gone.
bool cPresetGame::moveLeft() const {
    if ((dealDeck && dealDeck->getCardsLeft() > 0) || getJokersLeft() > 0) {
        return true;
    }
    if (!playCard) {
        return false;
    }
    for (const auto& card : playDeck->getCards()) {
        if (!card->bPlayed && card->isPlayable() && cardsMatch(*playCard, *card)) {
            return true;
        }
    }
    return false;
}

void cPresetGame::checkGameState() {
    if (bGameOver || bDoingTease || rescueShowing() || !playDeck) {
        return;
    }
    // The win is tested first: when the last card goes with stock and jokers spent, moveLeft is
    // false as well, and the other order would report a loss.
    if (layoutCleared()) {
        initGameOver(LEVEL_COMPLETE);
    } else if (!moveLeft()) {
        initGameOver(lossReason());
    }
}

void cPresetGame::update(double dt) {
    if (bGameOver) {
        return;
    }
    updateDecks(dt);
}
