// The scene base's part of the economy: the coin shop's and the get-coins dialog's entry points, the card
// backs, the boxes of the answers that belong to no scene (pack purchases, coupons), and what every scene
// does when a rewarded video completes, fails or is dismissed.
#include "framework/display/zelDialog.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "platform/tween/Juggler.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cCardBacks.h"
#include "src/common/dialogs/cCoinShopDialog.h"
#include "src/common/dialogs/cCoupon.h"
#include "src/common/dialogs/cGetCoinsDialog.h"
#include "src/common/dialogs/cPackCredit.h"

// ---- The shop and the get-coins dialog --------------------------------------------------------------------

void cStandardScene::storeCallback(const std::string& identifier) {
    if (coinShop_) {
        coinShop_->storeCallback(identifier);
    }
}

// The class-wide reward amounts must be fresh even in a scene without the get-coins dialog, hence
// the direct read in the other branch.
void cStandardScene::checkCoinsBoxAward() {
    if (getCoins_) {
        getCoins_->checkCoinsBoxAward();
    } else {
        // Called for its effect on the static fields; the returned amounts are not needed here.
        readRewardAmounts();
    }
}

// The four fields are static, so one read updates them for all scenes. The full set is also
// returned, for callers that want the values at once.
cRewardOutcome::Amounts cStandardScene::readRewardAmounts() {
    const cRewardOutcome::Amounts amounts = cRewardOutcome::readAmounts();
    chestReward = amounts.chestReward;
    movieReward = amounts.movieReward;
    surveyReward = amounts.surveyReward;
    surveyRewardDiamonds = amounts.surveyRewardDiamonds;
    return amounts;
}

void cStandardScene::purchaseResult(bool bResult, const std::string& productId, const std::string& price) {
    cPackCredit::purchaseResult(bResult, productId, price);
}

void cStandardScene::consumeResult(bool, const std::string&) {}

// The hooks capture no scene and look up thisPtr when the answer comes, so they stay usable across
// scene changes. With no current scene, or one without the dialog object, no box is shown.
void cStandardScene::installOutcomeHooks() {
    // An answer reaches the scene the player is on when it comes, or none.
    cPackCredit::showOutcome = [](const cPackCredit::Outcome& outcome) {
        if (thisPtr != nullptr && thisPtr->coinShop_) {
            thisPtr->coinShop_->purchaseAnswered(outcome);
        }
    };
    cCoupon::showOutcome = [](const cCoupon::Outcome& outcome) {
        if (thisPtr != nullptr && thisPtr->getCoins_) {
            thisPtr->getCoins_->showCouponOutcome(outcome);
        }
    };
}

// ---- Card backs --------------------------------------------------------------------------------------------

bool cStandardScene::isCurrentCardLocked() {
    return cCardBacks::isCurrentCardLocked();
}

std::string cStandardScene::getCardBackTextureShadow(bool bForGame) {
    return cCardBacks::getCardBackTextureShadow(bForGame);
}

std::string cStandardScene::getCardBackTextureNoShadow(bool bForGame) {
    return cCardBacks::getCardBackTextureNoShadow(bForGame);
}

// The current scene is read once, so the deck update and the lock button concern the same scene. A
// null image skips neither.
void cStandardScene::updateCardBack(zelImage* image) {
    cStandardScene* current = thisPtr;
    const bool locked = cCardBacks::updateCardBack(image, [current] {
        if (current != nullptr) {
            current->updateCurrentGameBacks();
        }
    });
    if (current != nullptr && current->options) {
        // Runs after cCardBacks::updateCardBack because it needs the locked state that call
        // returns for the selection.
        current->options->setButtonVisibility("lock", locked);
    }
}

void cStandardScene::updateCardBack() {
    // Without an options dialog a null picture is passed, and the static overload still updates
    // the cards and the current scene.
    updateCardBack(options ? options->getImagePointer("back").get() : nullptr);
}

// ---- Rewarded videos -----------------------------------------------------------------------------------------

void cStandardScene::fadeRewardHint() {
    if (!rewardSprite) {
        return;
    }
    auto& juggler = platform::Juggler::instance();
    // Earlier tweens on the bar are removed first, so that a fade already running does not compete
    // with this one when two outcomes follow closely.
    juggler.removeTweens(rewardSprite.get());
    // bound drops the call if the scene is gone or left before the second is over; the lambda
    // holds a bare this and relies on it.
    juggler.tween(rewardSprite, 1, {{"alpha", 0}}, "linear", 0, bound([this] { removeRewardHint(); }));
}

// Takes the outcome first, as it decides the rest: with bBox set the wallet texts, a one-button
// box and the offers follow. Without it only the hint and an open get-coins dialog are dealt with
// here, and the kind's own payment is left to the scene.
void cStandardScene::rewardComplete() {
    // The report, the payment of the dialog's own kinds and the log line; other kinds pay in the scene.
    const cRewardOutcome::Outcome outcome = cRewardOutcome::rewardComplete(awardType);
    fadeRewardHint();
    if (outcome.bBox) {
        // Must follow cRewardOutcome::rewardComplete, which makes the payment; earlier, the texts
        // would show the old balance.
        refreshWallet();
        setupConfirmation(
            outcome.header, outcome.body, [this](const std::string& id) { closeConfResume(id); }, nullptr,
            zelMain::displayWidth / 2, zelMain::displayHeight / 2);
        checkCoinsBoxAward();
    }
    // The field may hold a dialog that is not showing, so visibility is tested too; a hidden one
    // must not trigger a resume.
    if (coinsBox && coinsBox->visible() && getCoins_) {
        getCoins_->closeWithResume();
    }
}

void cStandardScene::rewardFailed() {
    fadeRewardHint();
    checkCoinsBoxAward();
    const cRewardOutcome::Outcome outcome = cRewardOutcome::rewardFailed();
    // Closed without a resume because the failure box follows at once; the RESUME is requested by
    // that box's OK. The order matters: closeConf after the set-up would close the new box.
    closeConf();
    // The lambda calls closeConfRewardFailed virtually, so a scene's override handles the OK.
    setupConfirmation(
        outcome.header, outcome.body, [this](const std::string& id) { closeConfRewardFailed(id); }, nullptr,
        zelMain::displayWidth / 2, zelMain::displayHeight / 2);
}

void cStandardScene::rewardDismissed() {
    fadeRewardHint();
    // An open confirmation is closed before any new box is set up, as both are reached through the
    // same field and a later close would hit the new one.
    if (confirmation && confirmation->visible()) {
        closeConfResume();
    }
    const cRewardOutcome::Outcome outcome = cRewardOutcome::rewardDismissed(isCardGame());
    checkCoinsBoxAward();
    if (coinsBox && coinsBox->visible() && getCoins_) {
        getCoins_->closeWithResume();
    }
    // A box leaves the resume to its OK button. Without one, RESUME is requested directly, and
    // only if the outcome asks for it; with neither flag set nothing more happens here.
    if (outcome.bBox) {
        setupConfirmation(
            outcome.header, outcome.body, [this](const std::string& id) { closeConfRewardFailed(id); }, nullptr,
            zelMain::displayWidth / 2, zelMain::displayHeight / 2);
    } else if (outcome.bResumeScene) {
        requestState(cState::RESUME);
    }
}
