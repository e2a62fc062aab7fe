#pragma once
// The coin shop of every scene: three tabs over one dialog ("store"), the coin packs and the diamond packs
// sold through the store (or "Not Available" where the store cannot sell), and the card backs unlocked with
// coins. It is built hidden at every scene's set-up, with the coins tab chosen and the backs from the first.
// What the packs are and how a bought one is credited live in cShopPacks and cPackCredit; the backs in
// cCardBacks. Building the blocks is in cCoinShopBlocks.cpp.
#include "framework/display/zelDialog.h"
#include "src/common/dialogs/cPackCredit.h"
#include "src/common/dialogs/cShopPacks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class cStandardScene;
class zelButton;
class zelImage;
class zelQuadBatch;
class zelSprite;

class cCoinShopDialog {
public:
    explicit cCoinShopDialog(cStandardScene& scene);
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // showCoinStore: requests DIALOG_PAUSE and drops the shop in from above to the stage's centre, 24 units
    // down; a tab (cStandardScene::TAB_COINS, ...) is chosen, TAB_KEEP keeps the one shown last.
    void show(int tab);
    // Its Close (and Back): the get-coins callback that waited for the shop runs, then the scene resumes.
    void close();
    // Every button of the shop: "close", the tabs, the card pages, "unlock0" to "unlock2" and the packs.
    void storeCallback(const std::string& identifier);
    // The cards tab from shopCardIndex: three backs, each locked one with its lock, cost and unlock button.
    void updateShopCards();
    // The unlock button of a back: the question, or that the coins do not reach.
    void unlockCard(std::int32_t position);
    // Yes to the question: the back is bought, selected and shown; the shop stays open.
    void buyCardBack(std::int32_t id);
    // The box of an answered pack purchase on this scene; with the shop closed its OK resumes the scene.
    void purchaseAnswered(const cPackCredit::Outcome& outcome);

    int tab() const { return tab_; }
    bool isOpen() const { return open_; }

    // The card-back purchase under way.
    std::int32_t purchaseCardId = 0;
    std::int32_t purchaseCardCost = 0;

    // The tab's identifier ("coins", "diamonds", "cards").
    static const char* tabId(int tab);

private:
    // cCoinShopBlocks.cpp
    void captionTabs();
    std::shared_ptr<zelSprite> buildPackBlock(cShopPacks::Currency currency);
    std::shared_ptr<zelSprite> buildCardsBlock();
    void addPackRow(zelSprite& block, const cShopPacks::Row& row, int r);

    void selectTab(const std::string& identifier);

    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
    std::shared_ptr<zelSprite> coinsBlock_;
    std::shared_ptr<zelSprite> diamondsBlock_;
    std::shared_ptr<zelSprite> cardsBlock_;
    std::shared_ptr<zelImage> tabOverlay_;
    struct CardSlot {
        std::shared_ptr<zelImage> card;
        std::shared_ptr<zelImage> lock;
        std::shared_ptr<zelButton> unlock;
        std::shared_ptr<zelQuadBatch> cost;
        std::int32_t position = 0;
    };
    std::array<CardSlot, 3> slots_;
    int tab_ = 0;
    bool open_ = false;
};
