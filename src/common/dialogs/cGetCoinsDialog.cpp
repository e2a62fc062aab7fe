// The get-coins dialog: opening it, its offers and its buttons.
#include "src/common/dialogs/cGetCoinsDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "platform/embed/Embedded.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cRewardOutcome.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <cctype>

cGetCoinsDialog* cGetCoinsDialog::owner_ = nullptr;

cGetCoinsDialog::cGetCoinsDialog(cStandardScene& scene) : scene_(scene) {
    dialog_ = zelDialog::load(
        platform::embedded::text("dialogs/get_coins.xml"), [this](const std::string& id) { coinsButtonsCallback(id); },
        cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
    for (const char* go : {"btnGoVideo", "btnGoSurvey"}) {
        if (auto button = dialog_->getButtonPointer(go)) {
            button->setText(cLanguage::getText("go"), cFontManager::fntStandardHalf.get(), 32);
        }
    }
    // Redeem Coupon and Coin Shop stand side by side: their captions read alike.
    zelButton::captionAlike(
        {dialog_->getButtonPointer("btnRedeem").get(), dialog_->getButtonPointer("btnCoinShop").get()});
    // The not-available marks lie over the offers, Go buttons included, but a press goes through to Go.
    for (const char* mark : {"videoNot", "surveyNot"}) {
        if (auto image = dialog_->getImagePointer(mark)) {
            image->setTouchable(false);
        }
    }
    checkCoinsBoxAward();
    dialog_->hide();
    scene_.dialogLayer->addChild(dialog_);
}

cGetCoinsDialog::~cGetCoinsDialog() {
    if (owner_ == this) {
        cStandardScene::coinsBoxCloseCallback = nullptr;
        owner_ = nullptr;
    }
}

void cGetCoinsDialog::show(std::function<void()> closeCallback) {
    scene_.requestState(cState::DIALOG_PAUSE);
    checkCoinsBoxAward();
    dropIn();
    // Bound to the scene: once it is left (kept for later, or gone) the callback does nothing.
    cStandardScene::coinsBoxCloseCallback =
        closeCallback ? std::function<void()>(scene_.bound(std::move(closeCallback))) : nullptr;
    owner_ = this;
}

void cGetCoinsDialog::dropIn() {
    open_ = true;
    dialog_->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(dialog_->height()),
                  static_cast<int>(zelMain::displayHeight / 2));
}

void cGetCoinsDialog::checkCoinsBoxAward() {
    const cRewardOutcome::Amounts amounts = cStandardScene::readRewardAmounts();
    dialog_->updateText(cRewardOutcome::videoBonusText(amounts), "videoBonus");
    dialog_->updateText(cRewardOutcome::surveyBonusText(amounts), "surveyBonus");
    // The video query keeps its answer for the Go button and the chest.
    dialog_->setImageVisibility("videoNot", !cMain::isVideoBonusAvailable());
    dialog_->setImageVisibility("surveyNot", !cMain::isSurveyBonusAvailable());
}

void cGetCoinsDialog::closeWithResume() {
    open_ = false;
    scene_.requestState(cState::RESUME);
    dialog_->close();
}

void cGetCoinsDialog::coinsButtonsCallback(const std::string& identifier) {
    std::string id = identifier;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    if (id == "btnclose") {
        closeWithResume();
        if (auto callback = std::move(cStandardScene::coinsBoxCloseCallback)) {
            cStandardScene::coinsBoxCloseCallback = nullptr;
            callback();
        }
    } else if (id == "btncoinshop") {
        // A hand-over: the pause stays, and the close callback waits for the shop's Close.
        open_ = false;
        dialog_->close();
        scene_.showCoinStore(cStandardScene::TAB_COINS);
    } else if (id == "btnredeem") {
        openEntryBox();
        open_ = false;
        dialog_->close();
    } else if (id == "btngovideo") {
        if (cMain::bVideoBonusAvailable) {
            cStandardScene::awardType = cStandardScene::MOVIE_COINS_AWARD;
            DARavevEDI::showRewardedAd();
        } else {
            cEconomyLinks::playSfx("no_money");
        }
    } else if (id == "btngosurvey") {
        // The survey is never available: this Go does nothing.
        if (cMain::bSurveyBonusAvailable) {
            cStandardScene::awardType = cStandardScene::SURVEY_COINS_AWARD;
            DARavevEDI::requestRewardedVideoFiltered(DARavevEDI::REWARD_VIDEO_STANDARD, "secondNeutral");
        }
    }
}
