// The row games' table: the opening rows, an incoming row dealt above the top row, the row check after a
// match that slides every row down one when the bottom row is cleared (or, once nothing waits at the top,
// lets the rows empty in place), and the progress flag that climbs one step for every row of the level.
#include "src/scenes/games/cRowGame.h"

#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"

cRowGame::cRowGame(std::string sceneName, const cRowRound::Rules& rules)
    : cBaseCardGame(std::move(sceneName)), rules_(&rules) {}

void cRowGame::initRows() {
    spacingVert = cRowRound::spacingVert(cardHeight);
    newRowsStartY = cRowRound::newRowsStartY(cardHeight);
    newRowAddIndex = 0;
    if (sprProgress) {
        startProgressY = sprProgress->y();
        bannerHeight = cRowRound::bannerHeight(*rules_, sprProgress->height());
    }
}

void cRowGame::resetRows() {
    bStartCheckingOneUp = false;
    oneUpOffset = 0;
    clearedRows = 0;
    if (sprProgress) {
        platform::Juggler::instance().removeTweens(static_cast<const platform::DisplayObject*>(sprProgress.get()));
        sprProgress->setVisible(true);
        sprProgress->setY(startProgressY);
    }
    flagY_ = startProgressY;
    newRowAddIndex = 0;
    visibleRows = Grid{};
}

void cRowGame::dealOpeningRows() {
    for (const cRowRound::DealSpot& spot : cRowRound::openingDeal(*rules_, cardWidth, cardHeight)) {
        const CardPtr card =
            playDeck->dealNext(spot.x, spot.y, spot.delay, true, false, spot.bFaceUp, spot.bPlayable, true);
        if (!card) {
            continue;
        }
        card->setRotation(0);
        card->startRotation = 0;
        card->setVisible(spot.bShown);
        (*visibleRows)[static_cast<std::size_t>(spot.gridRow)][static_cast<std::size_t>(spot.cell)] = card;
    }
}

double cRowGame::addRow(double startY, std::int32_t cards, double delay, bool bForceShow, std::int32_t rowIndex,
                        bool bPositionInstantly, bool bForceToTop, bool bDelayDeal) {
    std::vector<CardPtr> row;
    for (const double x : cRowRound::rowXs(*rules_, cards, cardWidth)) {
        if (!bDelayDeal) {
            cUndoStack::addCard(playDeck->getNextCardNoAlter());
        }
        const CardPtr card =
            playDeck->dealNext(x, startY, delay, bForceToTop, bPositionInstantly, bForceShow, false, bDelayDeal);
        if (!card) {
            break;
        }
        card->setRotation(0);
        card->startRotation = 0;
        row.push_back(card);
        if (bDelayDeal) {
            delay += cRowRound::DEAL_STEP;
        }
    }
    if (visibleRows) {
        cRowRound::placeRow(*visibleRows, rowIndex, row);
    }
    if (rules_->bHiddenTopRow) {
        // The top row waits unseen; every other row shows.
        for (const CardPtr& card : row) {
            card->setVisible(rowIndex != startRows - 1);
        }
    }
    return delay;
}

void cRowGame::checkRemoveCardFromRows(const CardPtr& card) {
    if (!visibleRows) {
        return;
    }
    cRowRound::removeFromGrid(*visibleRows, card.get());
    checkShiftDown();
}

std::vector<cRowGame::CardPtr> cRowGame::rowCards(std::int32_t row) const {
    std::vector<CardPtr> cards;
    for (const CardPtr& card : (*visibleRows)[static_cast<std::size_t>(row)]) {
        if (card) {
            cards.push_back(card);
        }
    }
    return cards;
}

void cRowGame::slideDown(const std::vector<CardPtr>& cards, bool bFadeIn) {
    auto& juggler = platform::Juggler::instance();
    for (const CardPtr& card : cards) {
        if (bFadeIn) {
            card->setVisible(true);
            card->setAlpha(0);
            juggler.tween(card, cRowRound::SLIDE_SECONDS, {{"y", card->y() + spacingVert}, {"alpha", 1}},
                          "easeOutSine");
        } else {
            juggler.tween(card, cRowRound::SLIDE_SECONDS, {{"y", card->y() + spacingVert}}, "easeOutSine");
        }
    }
}

void cRowGame::checkShiftDown() {
    cRowRound::RowState state{bStartCheckingOneUp, oneUpOffset, newRowAddIndex};
    const cRowRound::RowCheck check = cRowRound::checkShiftDown(*rules_, *visibleRows, state, playDeck->getCardsLeft());
    bStartCheckingOneUp = state.bStartCheckingOneUp;
    oneUpOffset = state.oneUpOffset;
    newRowAddIndex = state.newRowAddIndex;
    for (std::int32_t i = 0; i < check.flagSteps; ++i) {
        stepFlag();
    }
    if (!check.bSlide) {
        return;
    }
    // Every row moves down one; a waiting hidden top row fades in as it comes.
    playDeck->bClickable = false;
    for (std::int32_t r = 0; r < startRows; ++r) {
        slideDown(rowCards(r), rules_->bHiddenTopRow && r == startRows - 1);
    }
    cRowRound::shiftDown(*visibleRows);
    if (check.incoming > 0) {
        cUndoStack::addPrevRowAddIndex(check.prevRowAddIndex);
        // A hidden top row comes as dealt; a shown one face up when its shape says so.
        const bool bFaceUp = !rules_->bHiddenTopRow && cRowRound::rowShape(*rules_, check.incoming).bFaceUp;
        addRow(newRowsStartY, check.incoming, 0, bFaceUp, startRows - 1, true, false, false);
        slideDown(rowCards(startRows - 1), false);
    }
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("stone_move");
    }
}

void cRowGame::stepFlag() {
    ++clearedRows;
    if (!sprProgress) {
        return;
    }
    // Steps taken together add up: each tween goes on from where the last one was bound.
    flagY_ -= cRowRound::flagStep(bannerHeight, totalRows);
    auto& juggler = platform::Juggler::instance();
    juggler.removeTweens(static_cast<const platform::DisplayObject*>(sprProgress.get()));
    juggler.tween(sprProgress, 0.5, {{"y", flagY_}}, "easeOutQuad");
}

bool cRowGame::gridCardMatches() const {
    if (!visibleRows || !playCard) {
        return false;
    }
    for (const auto& row : *visibleRows) {
        for (const auto& card : row) {
            if (card && card->isPlayable() && cardsMatch(*playCard, *card)) {
                return true;
            }
        }
    }
    return false;
}

cRowRound::LevelState cRowGame::rowLevelState() const {
    const bool bLaterDeck = deckIndex + 1 < static_cast<std::int32_t>(dealDecks.size());
    return cRowRound::levelState(cRowRound::gridEmpty(*visibleRows), dealDeck && dealDeck->getCardsLeft() > 0,
                                 bLaterDeck, getJokersLeft() > 0, gridCardMatches());
}
