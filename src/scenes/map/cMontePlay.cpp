// The Monte round in play: the win and loss test, the diamonds of a win flying one by one into the wallet,
// the pass of the room after the last, and Back and the quit at every stage of the round.
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMonte.h"

#include <algorithm>

namespace {

constexpr const char* kDiamond = "large_diamond.png";

} // namespace

// ---- Win and loss ----------------------------------------------------------------------------------------

bool cMonte::moveLeft() const {
    if (dealDeck && dealDeck->getCardsLeft() > 0) {
        return true;
    }
    // The current deal deck is empty here, but a later one or a joker still gives the player a
    // move.
    if (deckIndex + 1 < static_cast<std::int32_t>(dealDecks.size()) || getJokersLeft() > 0) {
        return true;
    }
    if (!playCard || !playDeck) {
        return false;
    }
    for (const auto& card : playDeck->getCards()) {
        // A matching card counts as a move only if it is unplayed, already dealt and playable; a
        // covered match does not save the round.
        if (!card->bPlayed && card->dealt() && card->isPlayable() && cardsMatch(*playCard, *card)) {
            return true;
        }
    }
    return false;
}

void cMonte::checkGameState() {
    // 1.
    if (phase_ != Phase::Play || bLevelUp || bGameOver || bDoingTease || rescueShowing() || !playDeck) {
        // win() sets both the phase and bLevelUp, so a check made while the diamonds fly stops
        // here and cannot start a second payout or declare a loss.
        return;
    }
    // 2.
    const CardPtr& diamondCard = swapCards[static_cast<std::size_t>(dcIndex)];
    // The win is tested before the remaining moves: if the diamond's card was also the last
    // possible play, the round is won, not lost.
    if (diamondCard && diamondCard->bPlayed) {
        win();
        return;
    }
    // 3.-4.
    if (!moveLeft()) {
        initGameOver(NO_MATCHES_LF);
    }
}

// ---- The payout --------------------------------------------------------------------------------------------

void cMonte::win() {
    phase_ = Phase::Won;
    bLevelUp = true;
    // The table takes no more moves and no undo while the diamonds fly.
    bReadyToPlay = false;
    cUndoStack::disable();
    if (auto undo = cUndoStack::sprUndo.lock()) {
        undo->setVisible(false);
    }
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx("gem_stinger");
    }
    auto& juggler = platform::Juggler::instance();
    // Earlier tweens of the hidden diamond go first. Its fade-out must be added after this call,
    // or it would be removed with them.
    juggler.removeTweens(static_cast<const platform::DisplayObject*>(zelDiamond.get()));
    // The flights copy the hidden diamond's place and scale, so they are made while it is still on
    // the table.
    for (std::int32_t k = 0; k < awardAmount; ++k) {
        flyDiamond(k);
    }
    std::weak_ptr<zelSprite> hidden = zelDiamond;
    // The callback holds a weak pointer, so it does not keep the sprite alive and does nothing if
    // the sprite has already gone.
    juggler.tween(zelDiamond, cMontePayout::HIDDEN_FADE_SECONDS, {{"alpha", 0}}, "linear", 0, bound([hidden] {
                      if (auto diamond = hidden.lock()) {
                          diamond->removeFromParent();
                      }
                  }));
    // arrive() ignores landings until start() has run. Queuing the flights first is fine, because
    // the first one lands 3.05 s later (2.75 + 0.3).
    if (payout_.start().bPass) {
        payoutOver(false); // a room that pays no diamond
    }
}

void cMonte::flyDiamond(std::int32_t k) {
    auto diamond = std::make_shared<zelSprite>(kDiamond, true);
    diamond->setX(zelDiamond->x());
    diamond->setY(zelDiamond->y());
    diamond->setScaleX(zelDiamond->scaleX());
    diamond->setScaleY(zelDiamond->scaleY());
    diamond->setAlpha(0);
    diamond->setTouchable(false);
    sprCards->addChild(diamond);
    // Held here until it lands; diamondLanded() takes it out again.
    flying_.push_back(diamond);
    const cMontePayout::Flight f = cMontePayout::flight(k);
    const platform::Point counter = counterSpot();
    auto& juggler = platform::Juggler::instance();
    juggler.tween(diamond, cMontePayout::FADE_IN_SECONDS, {{"alpha", 1}}, "linear", f.fadeInAt);
    juggler.tween(diamond, cMontePayout::SLIDE_SECONDS,
                  {{"x", cMonteRound::CENTRE_X}, {"y", cMonteRound::CENTRE_Y}, {"scaleX", 1}, {"scaleY", 1}},
                  "easeOutCubic", f.centreAt);
    std::weak_ptr<zelSprite> weak = diamond;
    // Only this last leg reports back. If the sprite is gone by then, lock() gives null and
    // diamondLanded() credits nothing.
    juggler.tween(diamond, cMontePayout::SLIDE_SECONDS,
                  {{"x", counter.x},
                   {"y", counter.y},
                   {"scaleX", cMontePayout::COUNTER_SCALE},
                   {"scaleY", cMontePayout::COUNTER_SCALE}},
                  "easeOutCubic", f.counterAt, bound([this, weak] { diamondLanded(weak.lock()); }));
}

platform::Point cMonte::counterSpot() const {
    // Without a counter text the last leg ends at the middle of the area, so the diamond shrinks
    // in place and still lands and pays.
    if (!diamondsText) {
        return {cMonteRound::CENTRE_X, cMonteRound::CENTRE_Y};
    }
    // The text and the cards have different parents, so the point goes through global coordinates:
    // 25 units left of the text's origin and halfway down its height, then into the card layer
    // where the diamonds move.
    const platform::Point global = diamondsText->localToGlobal({-25, diamondsText->height() / 2});
    return sprCards->globalToLocal(global);
}

void cMonte::diamondLanded(const std::shared_ptr<zelSprite>& diamond) {
    // After the round is left, a late landing must not credit again what was already handed over.
    if (!diamond || bLeft_) {
        return;
    }
    flying_.erase(std::remove(flying_.begin(), flying_.end(), diamond), flying_.end());
    diamond->removeFromParent();
    const cMontePayout::Step step = payout_.arrive();
    // The credit comes before the pass, so the last diamond is in the wallet when the room is
    // passed and the round ends.
    if (step.credit > 0) {
        cMain::addDiamonds(step.credit);
        updateCoinsText();
    }
    if (step.bPass) {
        payoutOver(step.bQuit);
    }
}

void cMonte::payoutOver(bool bQuit) {
    // The room is passed before either ending, so a quit asked during the flight loses nothing of
    // the win.
    passAdventureRoom();
    if (bQuit) {
        leaveWon();
    } else {
        initGameOver(LEVEL_COMPLETE);
    }
}

void cMonte::leaveWon() {
    // Does without the headline: the reason is set, the level-end coins are paid and the previous
    // state is requested, all in one go.
    gameOverReason = LEVEL_COMPLETE;
    cMain::groupingCoinsEarned = payLevelEnd(LEVEL_COMPLETE);
    requestState(cState::PREVIOUS_STATE);
}

// ---- Back and the quit -------------------------------------------------------------------------------------

void cMonte::freezeShowUnderPause() {
    // bFroze_ is set only if the tweens were running, so a freeze made elsewhere is not lifted by
    // unfreezeUnlessPaused().
    if ((phase_ == Phase::Show || phase_ == Phase::Shuffle) && !cMain::bPauseTweens) {
        cMain::bPauseTweens = true;
        bFroze_ = true;
    }
}

void cMonte::unfreezeUnlessPaused() {
    // The scene may be left now: only class-wide values are touched.
    if (bFroze_ && cMain::thisPtr && cMain::thisPtr->updateFunc != &cMain::updatePaused) {
        cMain::bPauseTweens = false;
    }
    bFroze_ = false;
}

bool cMonte::backPressed() {
    // Frozen before the base handler runs, so the show and shuffle cannot move on while it opens a
    // pause.
    freezeShowUnderPause();
    const bool bTaken = cBaseCardGame::backPressed();
    unfreezeUnlessPaused();
    return bTaken;
}

bool cMonte::sceneButtonPressed(const std::string& identifier) {
    // The quit button and the notice's "yes" take the same path, and neither needs the freeze.
    if (identifier == "btnQuit" || identifier == "yes") {
        quitResult("yes");
        return true;
    }
    freezeShowUnderPause();
    const bool bTaken = cBaseCardGame::sceneButtonPressed(identifier);
    unfreezeUnlessPaused();
    return bTaken;
}

void cMonte::quitResult(const std::string& id) {
    if (id == "yes" && payout_.started() && !bLeft_) {
        // With 5 diamonds and 2 landed, quitNow() returns false and remembers the wish; the fifth
        // landing then returns bQuit, and payoutOver() leaves without the headline.
        if (!payout_.quitNow()) {
            // The diamonds fly on; the round is left once the last has landed.
            closeConfResume();
            return;
        }
        // The payout is over (the win's headline is up): the room was passed, the coins go with it.
        leaveWon();
        return;
    }
    // Reached before a win, after the round was left, or for an answer other than "yes".
    cBaseCardGame::quitResult(id);
}
