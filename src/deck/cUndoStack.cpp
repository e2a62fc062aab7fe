#include "src/deck/cUndoStack.h"

#include "framework/display/zelSprite.h"
#include "src/audio/cSoundManager.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"

#include <algorithm>

std::vector<std::shared_ptr<cUndoStack>> cUndoStack::stack;
std::int32_t cUndoStack::undoIndex = 0;
bool cUndoStack::bEnabled = false;
std::weak_ptr<zelSprite> cUndoStack::sprUndo;
std::int32_t cUndoStack::clickedUndoCount = 0;
std::function<void()> cUndoStack::pushCallbackUpdate;
bool cUndoStack::bWasDeckCard = false;
std::function<void(const cUndoStack::CardPtr&)> cUndoStack::putJokerBack;

void cUndoStack::showButton() {
    if (auto button = sprUndo.lock()) {
        button->setVisible(undoAvailable());
    }
}

void cUndoStack::initUndoStack(std::int32_t size, bool bResetCounter) {
    if (bResetCounter) {
        clickedUndoCount = 0;
    }
    stack.clear();
    // A ring needs a slot to record into.
    for (std::int32_t i = 0; i < std::max(size, 1); ++i) {
        stack.push_back(std::make_shared<cUndoStack>());
    }
    undoIndex = 0;
    showButton();
}

void cUndoStack::resetUndoStack() {
    initUndoStack(static_cast<std::int32_t>(stack.size()), false);
}

cUndoStack& cUndoStack::current() {
    if (stack.empty()) {
        initUndoStack(1, false);
    }
    if (undoIndex >= static_cast<std::int32_t>(stack.size())) {
        stack.erase(stack.begin());
        --undoIndex;
        stack.push_back(std::make_shared<cUndoStack>());
    }
    return *stack[undoIndex];
}

bool cUndoStack::undoAvailable() {
    return bEnabled && undoIndex > 0;
}

void cUndoStack::addCard(const CardPtr& card, const CardPtr& playCard, const CardPtr& prevPlayCard) {
    if (!bEnabled || !card) {
        return;
    }
    cUndoStack& step = current();
    cClassicCardState state;
    state.card = card;
    state.x = card->x();
    state.y = card->y();
    state.bDealt = card->dealt();
    state.bShowFace = card->showingFace();
    state.deck = card->parentDeck;
    state.bPlayed = card->bPlayed;
    state.visible = card->visible();
    state.alpha = card->alpha();
    // An unplayed card comes back at its laid-out angle, even if a shake has it turned right now.
    state.rotation = card->bPlayed ? card->rotation() : card->startRotation;
    state.coverageCount = card->getCoverageCount();
    step.cardStates.push_back(std::move(state));
    // The card under the open card goes with the open card: a later call that names no open card (the open
    // card itself, the cards of the rows) must not wipe the one the move's first call kept.
    if (playCard) {
        step.playCard = playCard;
        step.prevPlayCard = prevPlayCard;
    }
}

void cUndoStack::addRows(const Grid* grid) {
    if (!bEnabled || !grid) {
        return;
    }
    current().visibleRows = *grid;
    for (const auto& row : *grid) {
        for (const auto& cell : row) {
            if (cell) {
                addCard(cell);
            }
        }
    }
}

void cUndoStack::addScores(double score, double scoreMult, double sequence, double largestSequence) {
    cUndoStack& step = current();
    step.score = score;
    step.scoreMult = scoreMult;
    step.sequence = sequence;
    step.largestSequence = largestSequence;
}

void cUndoStack::addDeck(const std::shared_ptr<cDeck>& deck) {
    current().dealDeck = deck;
}

void cUndoStack::addPrevRowAddIndex(std::int32_t index) {
    current().prevRowAddIndex = index;
}

void cUndoStack::addRoundCount(std::int32_t count) {
    if (bEnabled) {
        current().roundCount = count;
    }
}

void cUndoStack::pushStack() {
    if (!bEnabled) {
        return;
    }
    current(); // the slot exists even for a step that recorded nothing
    ++undoIndex;
    showButton();
    if (pushCallbackUpdate) {
        pushCallbackUpdate();
    }
}

std::shared_ptr<cUndoStack> cUndoStack::popStack(Grid* grid) {
    if (!bEnabled || undoIndex <= 0 || stack.empty()) {
        return nullptr;
    }
    ++clickedUndoCount;
    --undoIndex;
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("undoSound");
    }
    std::shared_ptr<cUndoStack> R = stack[undoIndex];
    // The next step starts empty: nothing of this one may carry over into it.
    stack[undoIndex] = std::make_shared<cUndoStack>();
    if (grid) {
        *grid = R->visibleRows;
        R->visibleRows = Grid{};
    }
    bWasDeckCard = false;
    for (auto it = R->cardStates.rbegin(); it != R->cardStates.rend(); ++it) {
        const cClassicCardState& state = *it;
        const CardPtr& card = state.card;
        card->setX(state.x);
        card->setY(state.y);
        card->setAlpha(state.alpha);
        card->setRotation(state.rotation);
        card->setVisible(state.visible);
        card->setCoverage(state.coverageCount);
        card->updateCoverage(0);
        if (card->bPlayed && !state.bPlayed && card->faceSuit == cCard::JOKER && !card->parentDeck) {
            --clickedUndoCount; // taking back a joker from the pile is no undo
            if (putJokerBack) {
                putJokerBack(card);
            }
        }
        card->bPlayed = state.bPlayed;
        if (card->dealt() && !state.bDealt && state.deck) {
            bWasDeckCard = true;
            state.deck->undealCard();
        }
        card->setDealt(state.bDealt);
        card->setFaceState(state.bShowFace);
        if (auto* parent = card->parent()) {
            auto keep = card; // the parent holds the card: keep it while it moves to the top
            parent->removeChild(card.get());
            parent->addChild(keep);
        }
    }
    R->cardStates.clear();
    showButton();
    return R;
}
