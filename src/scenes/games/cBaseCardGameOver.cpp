// How a card game ends: the headline, the tease and rescue offer after a loss in a game that teases, the
// real game over (interstitial, analytics, milestones) that runs once, the payout into the wallet and the
// change to the result screen. The callbacks of the end's tweens act only while the game is alive.
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/runtime/DebugLog.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/menus/cMenu.h"
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kHeadlineWidth = 400;
constexpr int kHeadlineHeight = 70;

void playSfx(std::string_view name) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name);
    }
}

// On a display 600 high this gives 300 - 70 = 230, so a headline rests one box height above the
// middle.
double middleY() {
    return zelMain::displayHeight / 2 - kHeadlineHeight;
}

// This is -140, two box heights above the top edge, so the label has left the view before its
// callback removes it.
double outY() {
    return -2.0 * kHeadlineHeight;
}

} // namespace

// The label is centred across the display but starts below the bottom edge, so it stays unseen
// until the caller tweens its y. The caller also has to arrange for removeHeadline(), since
// nothing here takes the label away again.
std::shared_ptr<zelQuadBatch> cBaseCardGame::makeHeadline(const std::string& text) {
    auto label = std::make_shared<zelQuadBatch>(kHeadlineWidth, kHeadlineHeight, cFontManager::getStandardFont());
    label->setDefaults("center", "center", 64);
    label->setText(text);
    label->setX((zelMain::displayWidth - kHeadlineWidth) / 2);
    label->setY(zelMain::displayHeight + kHeadlineHeight);
    addChild(label);
    return label;
}

// Accepts null, because the tween callbacks pass a locked weak pointer that may have expired. The
// tweens go first, so none is left moving a label whose sprite is destroyed.
void cBaseCardGame::removeHeadline(const std::shared_ptr<zelQuadBatch>& label) {
    if (label) {
        platform::Juggler::instance().removeTweens(static_cast<const platform::DisplayObject*>(label.get()));
        label->destroySprite();
    }
}

// Entered up to three times for one loss. The first call, without bCheckRescue, shows the headline
// and either teases or ends the game. gameOverTeaseDone() calls again with bCheckRescue to make
// the offer, and noAd() calls with both flags so that the paid offer follows instead of a second
// video question.
void cBaseCardGame::initGameOver(std::int32_t reason, bool bCheckRescue, bool bAlreadyCheckedRescue) {
    // 1.-2.
    gameOverReason = reason;
    // A finished game stays finished, and an offer already on show is not opened twice.
    if (bGameOver || (bCheckRescue && rescueShowing())) {
        return;
    }
    auto& juggler = platform::Juggler::instance();
    // 3.
    if (!bCheckRescue && !bDoingTease) {
        // Blocks a second headline while this one plays. It also holds the Classic clock and move
        // check, which both test this flag.
        bDoingTease = true;
        auto headline = makeHeadline(std::string(cGameOverRules::headline(reason)));
        juggler.tween(headline, 0.5, {{"y", middleY()}}, "easeOutBack");
        sprMessage = headline;
        // Two headlines in a row: the first leaves with the same delay of 2 with which the tease
        // enters, and the tease leaves at 4. The rescue is offered after that.
        if (cGameOverRules::ending(reason, teasesOnLoss()) == cGameOverRules::Ending::Tease) {
            // Held weakly, so the callback does not keep the label alive; if it has gone, lock()
            // gives null and removeHeadline() does nothing.
            std::weak_ptr<zelQuadBatch> first = headline;
            juggler.tween(headline, 0.5, {{"y", outY()}}, "easeInBack", 2,
                          bound([this, first] { removeHeadline(first.lock()); }));
            playSfx("game_over_sound");
            auto tease = makeHeadline(cLanguage::getText(cGameOverRules::teaseKey(!bScored)));
            // From here sprMessage means the tease. The first headline is still on screen and is
            // removed by its own callback.
            sprMessage = tease;
            requestState(cState::DIALOG_PAUSE);
            juggler.tween(tease, 0.5, {{"y", middleY()}}, "easeOutBack", 2);
            std::weak_ptr<zelQuadBatch> second = tease;
            juggler.tween(tease, 0.5, {{"y", outY()}}, "easeInBack", 4,
                          bound([this, second, reason] { gameOverTeaseDone(second.lock(), reason); }));
        } else {
            bEndHeadline_ = true;
            juggler.tween(headline, 0.5, {{"y", outY()}}, "easeInBack", 2, bound([this] { finishGameOver(); }));
            requestState(cState::DIALOG_PAUSE);
            // The ad and the reports run now, while the headline is still up. With false the
            // payout is left to the tween's callback above, which calls finishGameOver() once the
            // headline has gone.
            realGameOver(reason, false);
        }
    }
    // 4.
    if (bCheckRescue) {
        offerRescue(reason, bAlreadyCheckedRescue);
    }
}

// Runs when the tease has left the screen, and turns the loss into an offer.
void cBaseCardGame::gameOverTeaseDone(const std::shared_ptr<zelQuadBatch>& label, std::int32_t reason) {
    removeHeadline(label);
    // Cleared only if it still points to this label, so a newer message would be kept.
    if (sprMessage == label) {
        sprMessage = nullptr;
    }
    // Has to be reset before a rescue can continue the game: while it is set, the clock stands
    // still, moves are not judged and a later loss would show no headline.
    bDoingTease = false;
    initGameOver(reason, true);
}

// The point of no return. bFinish is true when no headline is on its way to call finishGameOver(),
// as after a declined rescue.
void cBaseCardGame::realGameOver(std::int32_t reason, bool bFinish) {
    if (bGameOver) {
        return;
    }
    // The hook comes before the ad and the reports; the Classic game clears its saved level here
    // after a loss.
    onRealGameOver(reason);
    if (cGameOverRules::isLoss(reason)) {
        bRewardAdAvailable = false;
        cMain::showAd(DARavevEDI::GAMESTATE_GAME_END, false);
        reportLevelFailed(reason);
    } else {
        DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_LEVEL_END);
        cMain::showAd(DARavevEDI::GAMESTATE_LEVEL_END, false);
        reportLevelComplete();
        playSfx("level_success");
    }
    // From now on initGameOver() and rewardComplete() turn back early, so a late video reward no
    // longer revives the game.
    bGameOver = true;
    if (bFinish) {
        finishGameOver();
    }
}

// The two _LF reasons are reported by pyramid, floor and room, the others by level number. One
// event name is sent twice, once with the reason and once with the place.
void cBaseCardGame::reportLevelFailed(std::int32_t reason) {
    const std::string coins = cGameOverRules::coinsValue(coinsEarned, cMain::coinsSpent);
    if (reason == NO_MATCHES_LF || reason == NO_TIME_LF) {
        DARavevEDI::reportGameEvent("Adventure Level Failed", std::to_string(reason));
        DARavevEDI::reportGameEvent("Adventure Level Failed",
                                    cGameOverRules::roomValue(playedPyramid_, playedFloor_, playedRoom_));
        DARavevEDI::reportGameEvent("Adventure Level Failed Coins", coins);
    } else {
        DARavevEDI::reportGameEvent("Level Failed", std::to_string(currentLevel));
        DARavevEDI::reportGameEvent("Level Failed", std::to_string(reason));
        DARavevEDI::reportGameEvent("Level Failed Coins", coins);
    }
}

void cBaseCardGame::reportLevelComplete() {
    const std::string coins = cGameOverRules::coinsValue(coinsEarned, cMain::coinsSpent);
    if (cMenu::bAdventureMode) {
        // The room that was played, whether it was the frontier (the map has moved on already) or a replay.
        const std::string room = cGameOverRules::roomValue(playedPyramid_, playedFloor_, playedRoom_);
        if (cGameOverRules::isAdventureMilestone(room)) {
            cMain::IM_SafeSetEvent("IM_Adventure_Complete_" + room);
        }
        DARavevEDI::reportGameEvent("Adventure Level Complete", room);
        DARavevEDI::reportGameEvent("Adventure Level Complete Coins", coins);
    } else {
        DARavevEDI::reportGameEvent("Level Complete", std::to_string(currentLevel));
        DARavevEDI::reportGameEvent("Level Complete Coins", coins);
    }
}

// Works out the amount without paying it. passAdventureRoom() and payLevelEnd() both ask here, so
// they agree on the sum.
std::int32_t cBaseCardGame::levelEndCoins(std::int32_t reason) const {
    return cGameOverRules::levelEndCoins(coinsEarnedOnLevelComplete, reason,
                                         DARavevEDI::context == DARavevEDI::_WILDTANGENT);
}

// Returns the coins for the result screen and pays them unless that has happened already. If
// passAdventureRoom() saved 50, a win returns 50 and leaves the wallet alone; otherwise the sum is
// added here.
std::int32_t cBaseCardGame::payLevelEnd(std::int32_t reason) {
    if (prepaidCoins_ && reason == LEVEL_COMPLETE) {
        return *prepaidCoins_;
    }
    const std::int32_t c = levelEndCoins(reason);
    cMain::addCoins(c);
    return c;
}

void cBaseCardGame::passAdventureRoom() {
    if (prepaidCoins_) {
        return; // passed once
    }
    const std::int32_t c = levelEndCoins(LEVEL_COMPLETE);
    // The coins and the map progress go into one save. prepaidCoins_ is set only if that succeeds,
    // so after a failure payLevelEnd() still pays. A sum of 0 counts as prepaid too, since the
    // test is whether a value is present.
    if (cMain::saveWithProgress(cMap::mapSharedObjectString, c, 0, [] { return cMap::passedLevel(); })) {
        prepaidCoins_ = c;
    }
}

// Ends an adventure round at once when the environment variable says "won" or "lost". Any other
// value, an unset variable, a Classic game or a finished round returns false and changes nothing.
bool cBaseCardGame::endRoundAsAsked() {
    const char* value = std::getenv("ZENDRAL_ROOM_RESULT");
    // getenv() gives null for an unset variable, and a string_view must not be built from null.
    const std::string_view asked = value ? value : "";
    if (!isAdventureRound() || bGameOver || (asked != "won" && asked != "lost")) {
        return false;
    }
    gameOverReason = asked == "won" ? LEVEL_COMPLETE : NO_MATCHES_LF;
    // Both flags are set by hand, so realGameOver() and finishGameOver() do nothing afterwards: no
    // ad, no reports and no second payout.
    bGameOver = true;
    bPaid_ = true;
    if (gameOverReason == LEVEL_COMPLETE) {
        // Must come before payLevelEnd(), which then finds the prepaid coins and does not add them
        // again.
        passAdventureRoom();
    }
    cMain::groupingCoinsEarned = payLevelEnd(gameOverReason);
    platform::debugLog(sceneName() + ": ended as " + std::string(asked));
    requestState(cState::GAME_OVER_MAP);
    return true;
}

// Reached from the headline's tween or straight from realGameOver(). It pays by gameOverReason,
// the reason last given to initGameOver().
void cBaseCardGame::finishGameOver() {
    if (bPaid_) {
        return; // once: the payout and the change of scene
    }
    bPaid_ = true;
    removeHeadline(sprMessage);
    sprMessage = nullptr;
    finalScore = score;
    // Stored before the state request, so the sum is in place when the scene changes.
    cMain::groupingCoinsEarned = payLevelEnd(gameOverReason);
    switch (resultScreen()) {
    case cGameOverRules::ResultScreen::Adventure:
        requestState(cState::GAME_OVER_MAP);
        break;
    case cGameOverRules::ResultScreen::Classic:
        requestState(cState::GAME_OVER);
        break;
    case cGameOverRules::ResultScreen::Layouts:
        requestState(cState::GAME_OVER_PRESET);
        break;
    }
}
