// The scene base's entry points of the shared dialogs (the dialogs themselves are in dialogs/), and the
// card backs.
#include "framework/display/zelDialog.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/zelString.h"
#include "platform/runtime/DebugLog.h"
#include "src/Settings.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cCoinShopDialog.h"
#include "src/common/dialogs/cConfirmationBox.h"
#include "src/common/dialogs/cGetCoinsDialog.h"
#include "src/common/dialogs/cOptionsDialog.h"
#include "src/common/dialogs/cTermsDialog.h"
#include "src/common/dialogs/cToggleBox.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"

#include <algorithm>

void cStandardScene::showCoinStore(int tab) {
    if (coinShop_) {
        coinShop_->show(tab);
    }
}

void cStandardScene::showCoinsBox(std::function<void()> closeCallback) {
    if (getCoins_) {
        getCoins_->show(std::move(closeCallback));
    }
}

void cStandardScene::showOptionsScreen() {
    if (optionsDialog_) {
        optionsDialog_->show();
    }
}

void cStandardScene::showCredits() {
    if (confirmationBox_) {
        confirmationBox_->showCredits();
    }
}

void cStandardScene::setupConfirmation(const std::string& headerText, const std::string& bodyText,
                                       ButtonCallback yesFunc, ButtonCallback noFunc, double startX, double endY,
                                       const std::string& textYes, const std::string& textNo,
                                       const std::string& textOK) {
    if (confirmationBox_) {
        confirmationBox_->setup(headerText, bodyText, std::move(yesFunc), std::move(noFunc), startX, endY, textYes,
                                textNo, textOK);
    }
}

void cStandardScene::setupToggleBox(const std::string& headerText, const std::string& bodyText,
                                    const std::string& toggleId, std::function<void()> cbFunc, double scale) {
    if (toggleBox_) {
        toggleBox_->setup(headerText, bodyText, toggleId, std::move(cbFunc), scale);
    }
}

void cStandardScene::closeDialog(const std::shared_ptr<zelDialog>& dialog, bool bResume) {
    if (bResume) {
        requestState(cState::RESUME);
    }
    if (dialog) {
        dialog->close();
    }
}

void cStandardScene::closeConf(const std::string&) {
    if (confirmation) {
        confirmation->close();
    }
}

void cStandardScene::closeConfResume(const std::string&) {
    requestState(cState::RESUME);
    closeConf();
}

void cStandardScene::closeConfRewardFailed(const std::string&) {
    // The rescue offer of a card game comes back with the card games' own override.
    closeConfResume();
}

void cStandardScene::closeTeaser(const std::string&) {
    closeConfResume();
}

void cStandardScene::quitResult(const std::string& id) {
    if (id == "yes") {
        requestState(cState::PREVIOUS_STATE);
    } else {
        closeConfResume();
    }
}

void cStandardScene::yesOptIn(const std::string&) {
    if (termsDialog_) {
        termsDialog_->show();
    }
}

void cStandardScene::noOptIn() {
    bWaitingForGDPR = false;
    platform::debugLog("Data consent not required: noOptIn called.");
}

void cStandardScene::purchaseResult(bool success, const std::string& productId, double price) {
    // The packs' amounts and the purchase report come with the coin shop; what every scene can already do is
    // say how the purchase went.
    (void)price;
    const int x = static_cast<int>(zelMain::displayWidth / 2);
    const int y = static_cast<int>(zelMain::displayHeight / 2);
    if (success) {
        platform::debugLog("purchaseResult: " + productId);
        setupConfirmation(
            cLanguage::getText("purchased"), cLanguage::getText("purchased_body"),
            [this](const std::string&) { closeConfResume(); }, nullptr, x, y);
    } else {
        setupConfirmation(
            cLanguage::getText("error"), cLanguage::getText("error_purchase"),
            [this](const std::string&) { closeConfResume(); }, nullptr, x, y);
    }
    refreshWallet();
}

// ---- Card backs -----------------------------------------------------------------------------------------

namespace {

std::int32_t selectedBackId() {
    if (cStandardScene::backOrder.empty()) {
        std::string_view rest = Settings::getInstance().getSetting("back_order");
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            cStandardScene::backOrder.push_back(static_cast<std::int32_t>(zelString::toNumber(rest.substr(0, comma))));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
    const auto& order = cStandardScene::backOrder;
    if (order.empty()) {
        return 0;
    }
    const auto n = static_cast<std::int32_t>(order.size());
    return order[static_cast<std::size_t>(((cMain::cardBackIndex % n) + n) % n)];
}

} // namespace

bool cStandardScene::isCurrentCardLocked() {
    const std::int32_t id = selectedBackId();
    return std::find(cMain::unlockedCards.begin(), cMain::unlockedCards.end(), id) == cMain::unlockedCards.end();
}

std::string cStandardScene::getCardBackTextureShadow() {
    return isCurrentCardLocked() ? "back0" : "back" + std::to_string(selectedBackId());
}

std::string cStandardScene::getCardBackTextureNoShadow() {
    return getCardBackTextureShadow() + "_noshadow";
}

void cStandardScene::updateCardBack() {
    const std::string shown = "back" + std::to_string(selectedBackId()) + "_noshadow";
    if (options) {
        if (auto picture = options->getImagePointer("back")) {
            picture->setZeltexture(zelTexture::fromLinkageOrPlaceholder(shown));
        }
        options->setButtonVisibility("lock", isCurrentCardLocked());
    }
    cCard::staticBackShadow = zelTexture::fromLinkageOrPlaceholder(getCardBackTextureShadow());
    cCard::staticBackNoShadow = zelTexture::fromLinkageOrPlaceholder(getCardBackTextureNoShadow());
    updateCurrentGameBacks();
}
