// Pictures of the coin shop and the get-coins dialog for a person to look at, at 1024 x 600 and 480 x 320
// (software renderer), kept in the test binaries' folder under shots/: the shop on each tab without a store
// and with the fake store's prices, the cards tab on two pages with its locks, the get-coins dialog, the
// coupon entry box with a typed code, the wait box, and the success and error boxes of answers from a
// server on this machine. Each picture is checked for what it must hold.
#include "framework/display/zelCustomInput.h"
#include "framework/display/zelSprite.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/input/TextInput.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/NativeStage.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ShopGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct Size {
    int w, h;
};

class ShopPictures : public ShopGame, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        ShopGame::SetUp();
        platform::NativeStage::instance().reset(GetParam().w, GetParam().h);
    }
    void TearDown() override {
        unsetenv("ZENDRAL_SETTINGS_HOST");
        ShopGame::TearDown();
    }
    // The window as drawn now, kept as shots/NAME-WxH.png.
    platform::Bitmap shot(const std::string& name) {
        zelMain::_engine->render();
        platform::Bitmap picture = zelMain::_engine->readPixels();
        const std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "shots";
        std::filesystem::create_directories(dir);
        picture.savePng(
            (dir / (name + "-" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png")).string());
        return picture;
    }
    // A tap on a point of the 1024 x 600 stage, in the window's pixels.
    void tapStage(double x, double y) {
        const double s = std::min(GetParam().w / 1024.0, GetParam().h / 600.0);
        tap((GetParam().w - 1024 * s) / 2 + x * s, (GetParam().h - 600 * s) / 2 + y * s);
    }
    // Pixels that differ between two pictures of one size.
    static int differing(const platform::Bitmap& a, const platform::Bitmap& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                n += a.pixel(x, y) != b.pixel(x, y);
            }
        }
        return n;
    }
};

TEST_P(ShopPictures, TheShopWithTheStoresPrices) {
    prices = [](const std::string& id) { return id == "qzmk_coinpack4_04_2015" ? "Not Found" : storePrice(id); };
    startWithStore();
    scene()->showCoinStore(cStandardScene::TAB_COINS);
    frames(40);
    shot("shop-coins-store");
    const auto coins = blockTexts("coins_block");
    ASSERT_EQ(coins.size(), 10u);
    EXPECT_EQ(coins[0], "x 2,500");
    EXPECT_EQ(coins[6], "x 39,000");
    EXPECT_EQ(coins[7], "$14.99 USD"); // the store knows no price: the fallback
    EXPECT_EQ(coins[9], "17,99 \u20ac");
    scene()->storeCallback("diamonds");
    frames();
    shot("shop-diamonds-store");
    EXPECT_EQ(blockTexts("diamonds_block").front(), "x 6");
}

TEST_P(ShopPictures, TheShopWithoutAStoreAndItsCardsOnTwoPages) {
    start();
    scene()->showCoinStore(cStandardScene::TAB_COINS);
    frames(40);
    shot("shop-coins-unavailable");
    EXPECT_EQ(blockTexts("coins_block"), std::vector<std::string>{"Not Available"});
    scene()->storeCallback("diamonds");
    frames();
    shot("shop-diamonds-unavailable");
    scene()->storeCallback("cards");
    frames();
    const platform::Bitmap first = shot("shop-cards-page1");
    pressInBlock("cards_block", "next_cards");
    frames();
    const platform::Bitmap second = shot("shop-cards-page2");
    EXPECT_GT(differing(first, second), 1000) << "the next page shows other backs";
    // Positions 1 to 3 of the order 0,2,3,1,...: back 1 third, locked, for 5,500 coins.
    EXPECT_EQ(blockTexts("cards_block").back(), "5,500 coins");
}

TEST_P(ShopPictures, TheGetCoinsDialogAndTheCouponsBoxes) {
    test_support::LocalHttpServer server;
    setenv("ZENDRAL_SETTINGS_HOST", server.url("").c_str(), 1);
    // The first answer never comes: the wait box stays until the request's time is up.
    server.route("/data/zendral/codes/index.php", {200, "", 0, true});
    // Long enough that the wait box is still up after its fade on a loaded machine.
    platform::UrlLoader::setTimeoutMs(8000);
    start();
    scene()->showCoinsBox();
    frames(40);
    shot("getcoins");
    press(scene()->coinsBox, "btnRedeem");
    frames(40);
    const platform::Bitmap untouched = shot("coupon-entry");
    const auto field = scene()->confirmation->inputPlaceholder();
    ASSERT_TRUE(field);
    const auto centre = field->localToGlobal({field->width() / 2, field->height() / 2});
    tapStage(centre.x, centre.y);
    platform::textinput::deliver("TOMB 2026");
    frames(2);
    const platform::Bitmap typed = shot("coupon-entry-typed");
    EXPECT_EQ(scene()->confirmation->getInputName(), "TOMB 2026");
    EXPECT_GT(differing(untouched, typed), 100) << "the typed code shows in the field";
    press(scene()->confirmation, "yes");
    frames(40);
    shot("coupon-wait");
    EXPECT_EQ(header(), "Checking...");
    ASSERT_TRUE(framesUntil([this] { return header() == "Error"; }, 20));
    frames(40);
    shot("coupon-error");
    EXPECT_EQ(body(), "The code \"TOMB 2026\" is not valid.");

    server.route("/data/zendral/codes/index.php", {200, "500,2,0"});
    press(scene()->confirmation, "yes"); // the get-coins dialog comes back
    press(scene()->coinsBox, "btnRedeem");
    scene()->confirmation->setInputName("TOMB 2026");
    press(scene()->confirmation, "yes");
    ASSERT_TRUE(framesUntil([this] { return header() == "Success"; }));
    frames(40);
    shot("coupon-success");
    EXPECT_EQ(body(), "Coins added: 500\nDiamonds Added: 2\nLevel: Not adjusted");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopPictures, ::testing::Values(Size{1024, 600}, Size{480, 320}), [](const auto& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});

} // namespace
