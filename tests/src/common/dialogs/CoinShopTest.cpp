// The coin shop in the running game: its tabs, the pack rows through the fake store, purchases answered
// with the shop open, closed and after a scene change, a pack owned at start, the cards tab's pages and
// buying a back with coins, and the test mode of the coins button.
#include "framework/display/zelImage.h"
#include "framework/language/cLanguage.h"
#include "framework/textures/zelTexture.h"
#include "platform/store/LocalStore.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneData.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/scenes/menus/cMenu.h"
#include "tests/support/ShopGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the shop through the scene on show, as a player would: open it on a tab, press buttons by
// name, then read back what the blocks hold. Purchases go to a fake store, whose answer a test
// sends when it chooses, so that the shop can be closed or the scene changed in between.
class CoinShop : public ShopGame {
protected:
    // The shop open on a tab (its buttons are pressed through their callbacks, so it need not have dropped
    // in yet).
    void openShop(int tab) {
        scene()->showCoinStore(tab);
        frames();
    }
    // The pictures a block shows by linkage, in building order.
    std::vector<std::string> blockPictures(const char* block) {
        std::vector<std::string> names;
        for (const auto& child : scene()->coinStore->getSpritePointer(block)->children()) {
            // Children that are not pictures fail the cast and are passed over, as are hidden
            // pictures, so the result holds just what a player can see.
            if (auto image = std::dynamic_pointer_cast<zelImage>(child); image && image->visible()) {
                names.push_back(image->zeltexture()->linkage);
            }
        }
        return names;
    }
    // The backs shown on the cards tab, and which of their locks show.
    std::vector<std::string> shownBacks() {
        // A missing picture gives an empty name, which keeps the three places in order and makes
        // the comparison fail on the right one.
        std::vector<std::string> backs;
        for (const char* card : {"card1", "card2", "card3"}) {
            auto image = cardsBlockChild<zelImage>(card);
            backs.push_back(image ? image->zeltexture()->linkage : "");
        }
        return backs;
    }
    std::vector<bool> locksShown() {
        std::vector<bool> shown;
        for (const char* lock : {"lock1", "lock2", "lock3"}) {
            shown.push_back(cardsBlockChild<zelImage>(lock)->visible());
        }
        return shown;
    }
    // Searches the block's direct children by name. The first match decides: if it has another
    // type than the one asked for, the result is null and the search does not go on.
    template <class T> std::shared_ptr<T> cardsBlockChild(const std::string& name) {
        for (const auto& child : scene()->coinStore->getSpritePointer("cards_block")->children()) {
            if (child->name() == name) {
                return std::dynamic_pointer_cast<T>(child);
            }
        }
        return nullptr;
    }
    bool shopVisible() { return scene()->coinStore->visible(); }
    // The store's answer to the purchase under way arrives.
    void storeAnswers(const char* status) {
        store->emit(status);
        // The tests look at balances and boxes straight after this call, so the frames in which
        // the game reacts are run here.
        frames(2);
    }
    // The product id of the latest purchase request, or an empty string if none was made. It is
    // the id sent to the store, which differs from the name of the button in the row.
    std::string attempted() {
        const auto calls = store->callsOf("attemptPurchase");
        return calls.empty() ? "" : std::get<std::string>(calls.back().args[0]);
    }
};

TEST_F(CoinShop, TheTabsHaveCaptionsOfTheirOwnAndEachShowsItsBlock) {
    start();
    openShop(cStandardScene::TAB_COINS);
    EXPECT_EQ(scene()->coinStore->getButtonPointer("coins")->currentText, "Coins");
    EXPECT_EQ(scene()->coinStore->getButtonPointer("diamonds")->currentText, "Diamonds");
    EXPECT_EQ(scene()->coinStore->getButtonPointer("cards")->currentText, "Card Backs");
    const auto overlay = scene()->coinStore->getImagePointer("tab_overlay");
    // The shop opened on coins, so this order makes each press a real change of tab and ends back
    // on coins.
    for (const char* tab : {"diamonds", "cards", "coins"}) {
        press(scene()->coinStore, tab);
        for (const char* block : {"coins_block", "diamonds_block", "cards_block"}) {
            EXPECT_EQ(scene()->coinStore->getSpritePointer(block)->visible(), std::string(tab) + "_block" == block)
                << tab << " " << block;
        }
        EXPECT_TRUE(overlay->visible());
        // The overlay marks the chosen tab by moving to 11 units right of that tab's button.
        EXPECT_DOUBLE_EQ(overlay->x(), scene()->coinStore->getButtonPointer(tab)->x() + 11) << tab;
    }
    // Close hides the overlay, resumes, and the next opening keeps the tab it showed.
    press(scene()->coinStore, "close");
    EXPECT_FALSE(isPaused());
    EXPECT_FALSE(overlay->visible());
    // Pressed through its callback while the shop is closed, this changes the remembered tab from
    // coins to diamonds. Opening with TAB_KEEP must then show diamonds, which a reset to the first
    // tab would not.
    press(scene()->coinStore, "diamonds");
    openShop(cStandardScene::TAB_KEEP);
    EXPECT_TRUE(scene()->coinStore->getSpritePointer("diamonds_block")->visible());
}

TEST_F(CoinShop, WithTheStoreEachPackTabListsItsFiveRowsAndTheFourthIsThePopularOne) {
    startWithStore();
    openShop(cStandardScene::TAB_COINS);
    const auto coins = blockTexts("coins_block");
    // Each of the five rows adds two texts, the amount at 2r and the price at 2r + 1. The
    // assertion stops the test before the loop could index past a shorter list.
    ASSERT_EQ(coins.size(), 10u);
    const char* coinAmounts[] = {"x 2,500", "x 8,000", "x 26,000", "x 39,000", "x 80,000"};
    const char* diamondAmounts[] = {"x 6", "x 19", "x 33", "x 67", "x 150"};
    const auto diamonds = blockTexts("diamonds_block");
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(coins[2 * r], coinAmounts[r]);
        EXPECT_EQ(diamonds[2 * r], diamondAmounts[r]);
    }
    EXPECT_EQ(coins[1], "0,89 \u20ac");
    for (const char* block : {"coins_block", "diamonds_block"}) {
        const auto pictures = blockPictures(block);
        // The linkage is expected twice among the visible pictures of each block.
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), "most_popular"), 2) << block;
    }
    EXPECT_EQ(blockButton("coins_block", "coinpack4_04_2015")->currentText, "Buy Now!");
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "DARavevEDI: Creating button named: diamondpack5_04_2015"),
              logLines.end());
}

TEST_F(CoinShop, APackBoughtWithTheShopOpenIsCreditedAndItsBoxLeavesTheShop) {
    startWithStore();
    openShop(cStandardScene::TAB_COINS);
    pressInBlock("coins_block", "coinpack1_04_2015");
    // The row's button has the plain pack name, while the store is asked for the product with its
    // prefix.
    EXPECT_EQ(attempted(), "qzmk_coinpack1_04_2015");
    // The price in cents is noted when the button is pressed, before the store answers, and it
    // ends the name of the purchase report checked below.
    EXPECT_EQ(cMenu::US_PRICE, 99);
    storeAnswers("onPurchaseSuccess");
    // A first run starts with 100 coins, and the pack adds 2,500.
    EXPECT_EQ(cMain::coins, 2600);
    EXPECT_EQ(scene()->coinsText->currentText, "2,600");
    EXPECT_EQ(header(), "Thank You!");
    EXPECT_EQ(body(), "2,500 coins were added to your wallet!");
    EXPECT_EQ(count(sounds, "chest_appear"), 1);
    EXPECT_TRUE(reported("Purchase_qzmk_coinpack1_04_2015_99"));
    press(scene()->confirmation, "yes");
    EXPECT_TRUE(shopVisible());
    EXPECT_TRUE(isPaused()) << "over the shop, the box only closes";
}

TEST_F(CoinShop, TheFirstDiamondPackBuysItsOwnProductAndCreditsTheUndatedAmount) {
    startWithStore();
    openShop(cStandardScene::TAB_DIAMONDS);
    pressInBlock("diamonds_block", "diamondpack1_04_2015");
    // This pack's product id has no date, unlike the name of its row. The amount credited and the
    // report must follow the product that was really bought.
    EXPECT_EQ(attempted(), "qzmk_diamondpack1");
    storeAnswers("onPurchaseSuccess");
    EXPECT_EQ(cMain::diamonds, 6);
    EXPECT_EQ(scene()->diamondsText->currentText, "6");
    EXPECT_EQ(body(), "6 diamonds were added to your wallet!");
    EXPECT_TRUE(reported("Purchase_qzmk_diamondpack1_99"));
}

TEST_F(CoinShop, ASuccessAfterTheShopClosedShowsABoxWhoseOkResumes) {
    startWithStore();
    openShop(cStandardScene::TAB_COINS);
    pressInBlock("coins_block", "coinpack2_04_2015");
    // Closing the shop resumes the game while the purchase is still under way. The answer then has
    // to pause it again for its box, and with no shop underneath the box's button has to resume
    // it.
    press(scene()->coinStore, "close");
    ASSERT_FALSE(isPaused());
    storeAnswers("onPurchaseSuccess");
    EXPECT_EQ(cMain::coins, 8100);
    EXPECT_TRUE(isPaused());
    press(scene()->confirmation, "yes");
    EXPECT_FALSE(isPaused());
}

TEST_F(CoinShop, APurchaseAnsweredAfterASceneChangeIsCreditedAndToldOnTheNewScene) {
    startWithStore();
    openShop(cStandardScene::TAB_COINS);
    pressInBlock("coins_block", "coinpack3_04_2015");
    request(cState::HELP);
    frames(5);
    // Kept to show that the late answer puts its box on the scene now running and does not cause
    // another scene change.
    cStandardScene* help = scene();
    storeAnswers("onPurchaseSuccess");
    EXPECT_EQ(cMain::coins, 26100);
    ASSERT_EQ(scene(), help);
    EXPECT_TRUE(help->confirmation->visible());
    EXPECT_EQ(header(), "Thank You!");
    press(help->confirmation, "yes");
    EXPECT_FALSE(isPaused());
    // Saved with the record of the credit, so that the pack is never credited again.
    platform::LocalStore::closeAll();
    // The balance in memory is wiped after the stores are closed, so the 26,100 read back can come
    // just from what was saved: the first 100 and the pack's 26,000.
    cMain::coins = 0;
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 26100);
}

TEST_F(CoinShop, AFailedPurchaseCreditsNothingAndAfterASceneChangeItsBoxStillResumes) {
    startWithStore();
    openShop(cStandardScene::TAB_COINS);
    pressInBlock("coins_block", "coinpack5_04_2015");
    storeAnswers("onPurchaseFailed");
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_EQ(header(), "Error");
    EXPECT_EQ(body(), cLanguage::getText("error_purchase"));
    // The price noted at the press stays after a failure; just the credit is left out.
    EXPECT_EQ(cMenu::US_PRICE, 1999);
    press(scene()->confirmation, "yes");
    EXPECT_TRUE(shopVisible());
    // A failed purchase must not block the next one: the same pack is tried again, this time with
    // a scene change before the answer.
    pressInBlock("coins_block", "coinpack5_04_2015");
    request(cState::HELP);
    frames(5);
    storeAnswers("onPurchaseFailed");
    EXPECT_EQ(header(), "Error");
    press(scene()->confirmation, "yes");
    EXPECT_FALSE(isPaused()) << "no scene is left paused behind a closed box";
}

TEST_F(CoinShop, APackOwnedAtTheStoreWhenTheGameStartsIsCreditedOnce) {
    // The store still owns a pack that was paid for but never consumed (its consume answers fail).
    auto ownsOne = [](test_support::FakeNativeExtension& fake) {
        // The fake store reports one product as owned and the others as not, so a credit at the
        // start can come from this pack alone.
        fake.answer("isPurchaseItemOwned", [](const platform::NativeArgs& a) {
            return platform::NativeValue{std::get<std::string>(a[0]) == "qzmk_coinpack2_04_2015"};
        });
    };
    startWithStore(ownsOne);
    // No button was pressed: the 8,000 coins are added to the first 100 during the start itself.
    EXPECT_EQ(cMain::coins, 8100);
    // At the next start the store owns it still: it is consumed again without a second credit.
    app.reset();
    // This acts out the end of the process: the game goes first, then the open stores, then the
    // state held in statics. What remains is on disk, so just the saved record of the credit can
    // stop a second one, which would make 16,100.
    platform::LocalStore::closeAll();
    cMain::resetStaticsForTests();
    cPackCredit::resetForTests();
    store.reset();
    startWithStore(ownsOne);
    EXPECT_EQ(cMain::coins, 8100);
}

TEST_F(CoinShop, PagesWrapRoundTheEightBacksAndShowTheLockedOnesWithTheirCosts) {
    start();
    openShop(cStandardScene::TAB_CARDS);
    // The order 0,2,3,1,7,5,6,4 and a fresh player who owns back 0.
    EXPECT_EQ(shownBacks(), (std::vector<std::string>{"back0_noshadow", "back2_noshadow", "back3_noshadow"}));
    EXPECT_EQ(locksShown(), (std::vector<bool>{false, true, true}));
    // The unlock buttons are numbered from 0, while the cards, locks and cost texts are numbered
    // from 1. unlock0 therefore belongs to card1, the back already owned.
    EXPECT_FALSE(cardsBlockChild<zelButton>("unlock0")->visible());
    EXPECT_EQ(cardsBlockChild<zelQuadBatch>("ctext2")->currentText, "4,500 coins");
    press(scene()->coinStore, "coins"); // the tab does not move the page
    press(scene()->coinStore, "cards");
    // One step back from position 0 wraps to position 7, which shows positions 7, 0 and 1, or ids
    // 4, 0 and 2.
    pressInBlock("cards_block", "prev_cards");
    EXPECT_EQ(shownBacks(), (std::vector<std::string>{"back4_noshadow", "back0_noshadow", "back2_noshadow"}));
    pressInBlock("cards_block", "next_cards");
    // The two steps go from 7 to 0 and then to 1. The third slot is now position 3, which holds
    // back id 1.
    pressInBlock("cards_block", "next_cards");
    EXPECT_EQ(cardsBlockChild<zelQuadBatch>("ctext3")->currentText, "5,500 coins"); // back id 1
    // The page's first position is a static shared by the scenes. Setting it to 6 lets one press
    // reach the last position, 7, and the next one wrap to 0.
    cStandardScene::shopCardIndex = 6;
    pressInBlock("cards_block", "next_cards");
    EXPECT_EQ(shownBacks(), (std::vector<std::string>{"back4_noshadow", "back0_noshadow", "back2_noshadow"}));
    pressInBlock("cards_block", "next_cards");
    EXPECT_EQ(shownBacks(), (std::vector<std::string>{"back0_noshadow", "back2_noshadow", "back3_noshadow"}));
}

TEST_F(CoinShop, ABackBoughtWithExactlyItsCostIsSelectedSavedAndShownWhileTheShopStaysOpen) {
    cMain::coins = 4500;
    start();
    // Set again after the start, which loads the saved balance, so that the purchase is made with
    // exactly the cost.
    cMain::coins = 4500;
    openShop(cStandardScene::TAB_CARDS);
    // The page from the last position: its third slot is position 1, back id 2, for 4,500 coins.
    cStandardScene::shopCardIndex = 6;
    pressInBlock("cards_block", "next_cards");
    // Counting from 0, this is the button of the page's third slot.
    pressInBlock("cards_block", "unlock2");
    EXPECT_EQ(header(), "Are You Sure?");
    EXPECT_EQ(body(), "Unlock this card back for 4,500 coins?");
    press(scene()->confirmation, "yes");
    EXPECT_EQ(cMain::coins, 0);
    EXPECT_EQ(cMain::cardBackIndex, 1);
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(count(sounds, "purchase"), 1);
    EXPECT_TRUE(reported("Card Purchase Id"));
    EXPECT_EQ(std::find(events.begin(), events.end(),
                        std::pair<std::string, std::string>{"Card Purchase Cost", "4500"}) != events.end(),
              true);
    // The same page, the bought back without its lock; the options picture and the cards follow.
    EXPECT_EQ(shownBacks(), (std::vector<std::string>{"back4_noshadow", "back0_noshadow", "back2_noshadow"}));
    // The page did not move: id 4 in the first slot is still locked, id 0 was owned from the
    // beginning, and id 2 has just lost its lock.
    EXPECT_EQ(locksShown(), (std::vector<bool>{true, false, false}));
    // The purchase also selects the back, so the options dialog and the pictures of the cards in
    // play have to change without the dialog being opened.
    EXPECT_EQ(scene()->options->getImagePointer("back")->zeltexture()->linkage, "back2_noshadow");
    EXPECT_EQ(cCard::staticBackShadow->linkage, "back2");
    EXPECT_EQ(scene()->coinsText->currentText, "0");
    EXPECT_TRUE(shopVisible());
    EXPECT_TRUE(isPaused());
    platform::LocalStore::closeAll();
    // The list in memory is put back to a fresh player's, so the bought back can return just from
    // the saved data.
    cMain::unlockedCards = {0};
    cMain::loadMonetary();
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0, 2}));
}

TEST_F(CoinShop, ABackTheCoinsDoNotReachIsNotBought) {
    start();
    openShop(cStandardScene::TAB_CARDS);
    // The second slot of the first page is back id 2 for 4,500 coins, and the player has 100.
    pressInBlock("cards_block", "unlock1");
    EXPECT_EQ(header(), "Need Coins?");
    EXPECT_EQ(body(), "You need more coins to buy this card back.");
    // The refusal is a message and not a question, so it has a single button, which is still named
    // yes.
    ASSERT_EQ(scene()->confirmation->buttons().size(), 1u);
    press(scene()->confirmation, "yes");
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_EQ(cMain::unlockedCards, std::vector<std::int32_t>{0});
    EXPECT_TRUE(shopVisible());
}

// A scene that counts how often its game re-skins its decks.
class BacksScene : public cStandardScene {
public:
    BacksScene() : cStandardScene("BacksScene") {}
    // Builds on the help scene's document when none is passed, so the standard parts, such as the
    // options dialog the test reads, are there.
    void init(const cSceneObject* xml) override { initStandardScene(xml ? *xml : cSceneData::helpXML); }
    void destroy() override {}
    // Takes the place of a card game's own re-skinning and just counts the calls.
    void updateCurrentGameBacks() override { ++reskins; }
    int reskins = 0;
};

TEST_F(CoinShop, ALockedSelectionPlaysWithBackZeroAndEveryChangeReskinsTheRunningGame) {
    // Just the game state is given the counting scene; the other states still go to the regular
    // factory. The cast below relies on this.
    cMain::sceneFactory = [](std::int32_t state) -> std::shared_ptr<cStandardScene> {
        if (state == cState::GAME) {
            return std::make_shared<BacksScene>();
        }
        return cMain::makeScene(state);
    };
    start();
    request(cState::GAME);
    auto* game = static_cast<BacksScene*>(scene());
    // Building the scene may already have re-skinned the decks, so the test compares against the
    // count at this point and not against 0.
    const int before = game->reskins;
    cMain::cardBackIndex = 3; // back id 1, locked
    // The options picture and its lock show the selected back as it is, while the cards in play
    // fall back to back 0 because the selection is not owned.
    cStandardScene::updateCardBack(game->options->getImagePointer("back").get());
    EXPECT_EQ(game->reskins, before + 1);
    EXPECT_EQ(game->options->getImagePointer("back")->zeltexture()->linkage, "back1_noshadow");
    EXPECT_TRUE(game->options->getButtonPointer("lock")->visible());
    EXPECT_EQ(cCard::staticBackNoShadow->linkage, "back0_noshadow");
    EXPECT_EQ(cCard::staticBackShadow->linkage, "back0");
    cMain::unlockedCards = {0, 1};
    // With no picture passed, the cards in play and the dialog's lock are still brought up to
    // date.
    cStandardScene::updateCardBack(nullptr);
    EXPECT_EQ(cCard::staticBackShadow->linkage, "back1");
    EXPECT_FALSE(game->options->getButtonPointer("lock")->visible());
}

// The pass itself, in a card game, is tested with the card games; outside one the button is the shop's.
TEST_F(CoinShop, InTheCouponTestModeTheCoinsButtonStillOpensTheShopOutsideACardGame) {
    start();
    // The furthest room is noted before the button is pressed, to show later that no level was
    // passed.
    const std::int32_t frontier = cMapStatus::room();
    scene()->sceneButtonPressed("btnShopCoins");
    EXPECT_TRUE(shopVisible());
    press(scene()->coinStore, "close");
    frames(32); // dropped out
    // The press is repeated with the test mode on and must do the same as before.
    cCoupon::bCoinButtonPassesLevel = true;
    scene()->sceneButtonPressed("btnShopCoins");
    EXPECT_TRUE(shopVisible());
    EXPECT_EQ(cMapStatus::room(), frontier);
    // The flag was set through cCoupon and is read here through cStandardScene; a press outside a
    // card game does not use it up.
    EXPECT_TRUE(cStandardScene::bCoinButtonPassesLevel);
}

} // namespace
