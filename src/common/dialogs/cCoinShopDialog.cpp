// The coin shop: opening and closing, its buttons, the cards tab and buying a back, and the box of a pack
// purchase's answer.
#include "src/common/dialogs/cCoinShopDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/embed/Embedded.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cCardBacks.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"

namespace {

constexpr const char* kTabs[] = {"coins", "diamonds", "cards"};

int centreX() {
    return static_cast<int>(zelMain::displayWidth / 2);
}

int centreY() {
    return static_cast<int>(zelMain::displayHeight / 2);
}

} // namespace

const char* cCoinShopDialog::tabId(int tab) {
    return tab >= 0 && tab < 3 ? kTabs[tab] : kTabs[0];
}

cCoinShopDialog::cCoinShopDialog(cStandardScene& scene) : scene_(scene) {
    // 1.
    dialog_ = zelDialog::load(
        platform::embedded::text("dialogs/store.xml"), [this](const std::string& id) { storeCallback(id); },
        cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
    tabOverlay_ = dialog_->getImagePointer("tab_overlay");
    captionTabs();
    dialog_->hide();
    scene_.dialogLayer->addChild(dialog_);
    // 2.-3. Whether the store sells is decided here, once per set-up of the scene.
    coinsBlock_ = buildPackBlock(cShopPacks::Currency::Coins);
    diamondsBlock_ = buildPackBlock(cShopPacks::Currency::Diamonds);
    // 4.
    cCardBacks::readBackOrder();
    // 5.
    dialog_->addSprite("coins_block", coinsBlock_, 84, 0);
    dialog_->addSprite("diamonds_block", diamondsBlock_, 84, 0);
    // 6.
    cardsBlock_ = buildCardsBlock();
    dialog_->addSprite("cards_block", cardsBlock_, 0, 0);
    // The overlay lies over the tabs, which stand above the frame's top edge.
    if (tabOverlay_) {
        dialog_->containerSprite()->addChild(tabOverlay_);
    }
    // 7.
    cStandardScene::shopCardIndex = -1;
    storeCallback("next_cards");
    storeCallback("coins");
}

void cCoinShopDialog::show(int tab) {
    open_ = true;
    scene_.requestState(cState::DIALOG_PAUSE);
    dialog_->init(centreX(), -static_cast<int>(dialog_->height()), centreY() + 24);
    if (tab >= 0) {
        storeCallback(tabId(tab));
    }
}

void cCoinShopDialog::close() {
    storeCallback("close");
}

void cCoinShopDialog::storeCallback(const std::string& identifier) {
    cEconomyLinks::log("storeCallback(" + identifier + ")");
    if (identifier == "close") {
        const bool wasOpen = open_ || dialog_->visible();
        open_ = false;
        if (wasOpen) {
            if (tabOverlay_) {
                tabOverlay_->setVisible(false);
            }
            dialog_->close();
            if (auto callback = std::move(cStandardScene::coinsBoxCloseCallback)) {
                cStandardScene::coinsBoxCloseCallback = nullptr;
                callback();
            }
        }
        scene_.requestState(cState::RESUME);
        return;
    }
    for (int t = 0; t < 3; ++t) {
        if (identifier == kTabs[t]) {
            tab_ = t;
            selectTab(identifier);
            return;
        }
    }
    if (identifier == "next_cards" || identifier == "prev_cards") {
        cStandardScene::shopCardIndex += identifier == "next_cards" ? 1 : -1;
        updateShopCards();
        return;
    }
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        if (identifier == "unlock" + std::to_string(s)) {
            unlockCard(slots_[s].position);
            return;
        }
    }
    if (const cShopPacks::Row* row = cShopPacks::findRow(identifier)) {
        cPackCredit::purchase(std::string(row->productId), row->usCents);
    }
}

void cCoinShopDialog::selectTab(const std::string& identifier) {
    if (tabOverlay_) {
        if (auto tab = dialog_->getButtonPointer(identifier)) {
            // 11 units in from the tab's left edge, its foot 2 units above the tab's.
            tabOverlay_->setX(tab->x() + 11);
            tabOverlay_->setY(tab->y() + tab->height() - 2 - tabOverlay_->height());
        }
        tabOverlay_->setVisible(true);
    }
    coinsBlock_->setVisible(identifier == "coins");
    diamondsBlock_->setVisible(identifier == "diamonds");
    cardsBlock_->setVisible(identifier == "cards");
}

void cCoinShopDialog::updateShopCards() {
    cStandardScene::shopCardIndex = cCardBacks::clampCardIndex(cStandardScene::shopCardIndex);
    const cCardBacks::Page page = cCardBacks::page(cStandardScene::shopCardIndex);
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        const cCardBacks::Slot& shown = page.slots[s];
        CardSlot& slot = slots_[s];
        slot.position = shown.position;
        slot.card->setZeltexture(zelTexture::fromLinkageOrPlaceholder(shown.texture));
        slot.lock->setVisible(shown.locked);
        slot.unlock->setVisible(shown.locked);
        slot.cost->setVisible(shown.locked);
        slot.cost->setText(shown.costText, "center", "center", 24);
    }
}

void cCoinShopDialog::unlockCard(std::int32_t position) {
    const cCardBacks::Offer offer = cCardBacks::unlockCard(position);
    purchaseCardId = offer.id;
    purchaseCardCost = offer.cost;
    cStandardScene& scene = scene_;
    if (!offer.affordable) {
        scene.setupConfirmation(
            cLanguage::getText("need_more_coins"), cLanguage::getText("coins_cards_fail"),
            [&scene](const std::string& id) { scene.closeConf(id); }, nullptr, centreX(), centreY());
        return;
    }
    scene.setupConfirmation(
        cLanguage::getText("confirmation"),
        cLanguage::getText("confirmation_card_purchase", cMain::addCommas(offer.cost)),
        [this](const std::string&) { buyCardBack(purchaseCardId); },
        [&scene](const std::string& id) { scene.closeConf(id); }, centreX(), centreY());
}

void cCoinShopDialog::buyCardBack(std::int32_t id) {
    // The sound, the reports, the back owned and selected, then the coins: all or nothing (a second Yes on a
    // closing box buys nothing).
    const bool bought = cCardBacks::buyCardBack(id, purchaseCardCost);
    // The shop stays open and the scene paused.
    scene_.closeConf();
    if (!bought) {
        return;
    }
    scene_.updateCardBack();
    // The same page again.
    cStandardScene::shopCardIndex -= 1;
    storeCallback("next_cards");
    scene_.refreshWallet();
}

void cCoinShopDialog::purchaseAnswered(const cPackCredit::Outcome& outcome) {
    scene_.refreshWallet();
    // Over the open shop the box only closes; anywhere else (the shop closed, or the purchase started on
    // another scene) its OK also resumes the scene, whichever way the purchase went.
    cStandardScene& scene = scene_;
    const bool overShop = open_;
    scene.setupConfirmation(
        outcome.header, outcome.body,
        [&scene, overShop](const std::string& id) {
            if (overShop) {
                scene.closeConf(id);
            } else {
                scene.closeConfResume(id);
            }
        },
        nullptr, centreX(), centreY());
}
