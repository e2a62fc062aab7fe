// The adventure's row rounds: the scene's start, the deal of the room (the pack, the stock split into deal
// decks, the opening rows, the jokers) and the round's state after every move.
#include "src/scenes/map/cRowRoundGame.h"

#include "framework/text/zelQuadBatch.h"
#include "platform/runtime/DebugLog.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cRoundStandIn.h"

#include <algorithm>
#include <string_view>

namespace {

// A card as the debug output names it: its rank and its suit's letter ("12h", "1s"; jokers "0j").
void addCard(std::string& line, const cCard& card) {
    constexpr std::string_view suits = "hdcsjw";
    line += ' ';
    line += std::to_string(card.faceValue);
    const auto suit = static_cast<std::size_t>(card.faceSuit);
    line += suit < suits.size() ? suits[suit] : '?';
}

} // namespace

cRowRoundGame::cRowRoundGame(std::string sceneName, const cRowRound::Rules& rules)
    : cRowGame(std::move(sceneName), rules) {}

void cRowRoundGame::init(const cSceneObject* sceneXML) {
    cRowGame::init(sceneXML);
    if (auto header = cSceneManager::getTextPointer("levelHeader")) {
        header->setVisible(false);
    }
    initRows();
    setupLevel(0);
}

void cRowRoundGame::setupLevel(std::int32_t levelIn) {
    // 1. The base's reset; one round, no levels.
    cRowGame::setupLevel(levelIn);
    resetRows();
    if (auto level = cSceneManager::getTextPointer("level")) {
        level->setVisible(false);
    }
    // 2.-3. The room's pack: the rows' cards and the stock, shuffled together.
    const cRoomData room =
        cRoomData::read(cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom);
    roomRows = readRoom(room);
    startCards = roomRows.startCards;
    for (std::int64_t i = 0; i < roomRows.packCards; ++i) {
        playDeck->newCardFromSequence();
    }
    playDeck->justShuffle(rowRules().shufflePasses);
    playDeck->stackRemainingCards(0.02, 0.02);
    // 4. The stock off the front of the pack, then 5. the rows from what is left.
    makeStock();
    dealOpeningRows();
    // 6.
    sprCards->addChild(playDeck);
    setDeckText(true);
    listenForDealReady();
    if (auto top = setupJokerCards(std::max(room.jokers, 0))) {
        sprCards->addChild(top);
    }
    // 7.-8.
    totalRows = roomRows.totalRows;
    newRowAddIndex = 0;
    clearedRows = 0;
    if (auto undo = cUndoStack::sprUndo.lock()) {
        undo->setVisible(false);
    }
    playDeck->bClickable = false;
}

void cRowRoundGame::readyToPlay(platform::Event* event) {
    cRowGame::readyToPlay(event);
    logDeal();
}

void cRowRoundGame::logDeal() const {
    // The deal in the debug output, so that a developer can replay a round (with ZENDRAL_SEED) or follow one:
    // the rows from the bottom (each from its first cell), the cards still to come in, the open card and the
    // stock in the order it is drawn.
    std::string rows = sceneName() + ": dealt rows";
    for (std::int32_t r = 0; r < startRows; ++r) {
        rows += r == 0 ? "" : " /";
        for (const CardPtr& card : (*visibleRows)[static_cast<std::size_t>(r)]) {
            if (card) {
                addCard(rows, *card);
            }
        }
    }
    platform::debugLog(rows);
    std::string coming = sceneName() + ": dealt to come";
    const auto& cards = playDeck->getCards();
    for (std::size_t i = static_cast<std::size_t>(std::max(playDeck->getDealIndex(), 0)); i < cards.size(); ++i) {
        addCard(coming, *cards[i]);
    }
    platform::debugLog(coming);
    std::string stock = sceneName() + ": dealt open";
    if (playCard) {
        addCard(stock, *playCard);
    }
    stock += ", stock";
    for (std::size_t d = static_cast<std::size_t>(std::max(deckIndex, 0)); d < dealDecks.size(); ++d) {
        const auto& deck = dealDecks[d]->getCards();
        for (std::size_t i = static_cast<std::size_t>(std::max(dealDecks[d]->getDealIndex(), 0)); i < deck.size();
             ++i) {
            addCard(stock, *deck[i]);
        }
    }
    platform::debugLog(stock);
}

void cRowRoundGame::makeStock() {
    destroyDealDecks();
    const auto count = roomRows.dealDecks.size();
    for (std::size_t i = 0; i < count; ++i) {
        dealDecks.push_back(std::make_shared<cDeck>(STOCK_X, stockY(), cDeck::CardCallback{}, false));
    }
    // Filled from the last deck to the first, so the first deck used holds the remainder.
    for (std::size_t i = count; i-- > 0;) {
        dealDecks[i]->initFromDeck(*playDeck, roomRows.dealDecks[i], true);
    }
    deckIndex = 0;
    dealDeck = dealDecks.empty() ? nullptr : dealDecks.front();
    if (dealDeck) {
        dealDeck->stackRemainingCards(0.18, 0.18, dealDeck->deckX + 200, dealDeck->deckY + 250, 0, 0.075);
        sprCards->addChild(dealDeck);
    }
}

void cRowRoundGame::checkGameState() {
    if (bLevelUp || bGameOver || bDoingTease || rescueShowing() || !visibleRows) {
        return;
    }
    switch (rowLevelState()) {
    case cRowRound::LevelState::Complete:
        cMap::passedLevel();
        initGameOver(LEVEL_COMPLETE);
        break;
    case cRowRound::LevelState::NoMatches:
        initGameOver(NO_MATCHES_LF);
        break;
    case cRowRound::LevelState::Playing:
        break;
    }
}

void cRowRoundGame::update(double dt) {
    if (bLevelUp || bGameOver) {
        return;
    }
    updateDecks(dt);
    // For developers only, as the rounds' stand-in has it: ZENDRAL_ROOM_RESULT ends the round on its first frame.
    if (!bForcedEnd_) {
        if (const auto reason = cRoundStandIn::forcedResult()) {
            bForcedEnd_ = true;
            bGameOver = true;
            cRoundStandIn::endAtOnce(*this, *reason, coinsEarnedOnLevelComplete);
        }
    }
}
