// The Classic rows: an incoming row dealt above the top row, the row check after a match that slides every
// row down one when the bottom row is cleared (or, once nothing waits at the top, lets the rows empty in
// place), and the progress flag that climbs one step for every row of the level.
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cClassicGame.h"

#include <vector>

double cClassicGame::addRow(double startY, std::int32_t cards, double delay, bool bForceShow, std::int32_t rowIndex,
                            bool bPositionInstantly, bool bForceToTop, bool bDelayDeal) {
    std::vector<CardPtr> row;
    for (const double x : cClassicLayout::rowXs(cards, cardWidth)) {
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
            delay += cClassicLayout::DEAL_STEP;
        }
    }
    if (visibleRows) {
        cClassicLayout::placeRow(*visibleRows, rowIndex, row);
    }
    // The top row waits unseen; every other row shows.
    for (const CardPtr& card : row) {
        card->setVisible(rowIndex != startRows - 1);
    }
    return delay;
}

void cClassicGame::checkRemoveCardFromRows(const CardPtr& card) {
    if (!visibleRows) {
        return;
    }
    cClassicLayout::removeFromGrid(*visibleRows, card.get());
    checkShiftDown();
}

void cClassicGame::slideDown(const std::vector<CardPtr>& cards, bool bFadeIn) {
    auto& juggler = platform::Juggler::instance();
    for (const CardPtr& card : cards) {
        if (bFadeIn) {
            card->setVisible(true);
            card->setAlpha(0);
            juggler.tween(card, cClassicLayout::SLIDE_SECONDS, {{"y", card->y() + spacingVert}, {"alpha", 1}},
                          "easeOutSine");
        } else {
            juggler.tween(card, cClassicLayout::SLIDE_SECONDS, {{"y", card->y() + spacingVert}}, "easeOutSine");
        }
    }
}

void cClassicGame::checkShiftDown() {
    cClassicLayout::RowState state{bStartCheckingOneUp, oneUpOffset, newRowAddIndex};
    const cClassicLayout::RowCheck check =
        cClassicLayout::checkShiftDown(*visibleRows, state, playDeck->getCardsLeft());
    bStartCheckingOneUp = state.bStartCheckingOneUp;
    oneUpOffset = state.oneUpOffset;
    newRowAddIndex = state.newRowAddIndex;
    for (std::int32_t i = 0; i < check.flagSteps; ++i) {
        stepFlag();
    }
    if (!check.bSlide) {
        return;
    }
    // Every row moves down one; the waiting top row fades in as it comes.
    playDeck->bClickable = false;
    for (std::int32_t r = 0; r < startRows; ++r) {
        std::vector<CardPtr> cards;
        for (const CardPtr& card : (*visibleRows)[static_cast<std::size_t>(r)]) {
            if (card) {
                cards.push_back(card);
            }
        }
        slideDown(cards, r == startRows - 1);
    }
    cClassicLayout::shiftDown(*visibleRows);
    if (check.incoming > 0) {
        cUndoStack::addPrevRowAddIndex(check.prevRowAddIndex);
        addRow(newRowsStartY, check.incoming, 0, false, startRows - 1, true, false, false);
        std::vector<CardPtr> incoming;
        for (const CardPtr& card : (*visibleRows)[static_cast<std::size_t>(startRows - 1)]) {
            if (card) {
                incoming.push_back(card);
            }
        }
        slideDown(incoming, false);
    }
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("stone_move");
    }
}

void cClassicGame::stepFlag() {
    if (!sprProgress) {
        return;
    }
    // Steps taken together add up: each tween goes on from where the last one was bound.
    flagY_ -= cClassicLayout::flagStep(bannerHeight, totalRows);
    auto& juggler = platform::Juggler::instance();
    juggler.removeTweens(static_cast<const platform::DisplayObject*>(sprProgress.get()));
    juggler.tween(sprProgress, 0.5, {{"y", flagY_}}, "easeOutQuad");
}
