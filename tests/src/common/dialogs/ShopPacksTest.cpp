// The shop's pack rows: what each tab lists, the prices the store gives (or the fallbacks), and what a
// confirmed purchase of each product credits.
#include "src/common/dialogs/cShopPacks.h"
#include "tests/support/ShopFixture.h"

namespace {

using Currency = cShopPacks::Currency;

// Takes a plain function pointer, so the static amountText and priceText can be passed as they
// are. The cells keep the order of rowsOf, so comparing the result checks the number and order of
// the rows as well as their texts.
std::vector<std::string> column(Currency currency, std::string (*cell)(const cShopPacks::Row&)) {
    std::vector<std::string> out;
    for (const cShopPacks::Row* row : cShopPacks::rowsOf(currency)) {
        out.push_back(cell(*row));
    }
    return out;
}

} // namespace

// The fake store's default price is "$" and the product id without its "qzmk_", so the price texts
// also show which product each row asked about.
TEST_F(ShopTest, EachTabListsItsFivePacksWithTheStoresPrices) {
    startStore();
    ASSERT_TRUE(cShopPacks::showsRows());
    EXPECT_EQ(column(Currency::Coins, cShopPacks::amountText),
              (std::vector<std::string>{"x 2,500", "x 8,000", "x 26,000", "x 39,000", "x 80,000"}));
    EXPECT_EQ(column(Currency::Diamonds, cShopPacks::amountText),
              (std::vector<std::string>{"x 6", "x 19", "x 33", "x 67", "x 150"}));
    EXPECT_EQ(column(Currency::Coins, cShopPacks::priceText),
              (std::vector<std::string>{"$coinpack1_04_2015", "$coinpack2_04_2015", "$coinpack3_04_2015",
                                        "$coinpack4_04_2015", "$coinpack5_04_2015"}));
    // The diamond rows sell the undated products.
    EXPECT_EQ(column(Currency::Diamonds, cShopPacks::priceText),
              (std::vector<std::string>{"$diamondpack1", "$diamondpack2", "$diamondpack3", "$diamondpack4",
                                        "$diamondpack5"}));
    // Rows and products have separate identifiers: the dated row diamondpack1_04_2015 sells the
    // undated qzmk_diamondpack1. findRow takes the first kind and findProduct the second.
    EXPECT_EQ(cShopPacks::findRow("diamondpack1_04_2015")->productId, "qzmk_diamondpack1");
    EXPECT_EQ(cShopPacks::findRow("coinpack4_04_2015")->usCents, 1499);
    EXPECT_EQ(cShopPacks::findRow("qzmk_coinpack1_04_2015"), nullptr); // a product id is no row identifier
    EXPECT_EQ(cShopPacks::findProduct("qzmk_diamondpack5")->rowId, "diamondpack5_04_2015");
}

// Three answers count as no price: "NOT FOUND", "Price Not Found" and an empty text. Another text
// is shown unchanged, here with its decimal comma and currency.
TEST_F(ShopTest, APriceTheStoreDoesNotKnowShowsTheRowsFallback) {
    // Set before the store starts, so that prices asked for during start-up come from here too.
    prices = [](const std::string& id) -> std::string {
        if (id == "qzmk_coinpack4_04_2015") {
            return "NOT FOUND";
        }
        if (id == "qzmk_coinpack5_04_2015") {
            return "Price Not Found"; // the connector's own default
        }
        if (id == "qzmk_diamondpack3") {
            return "";
        }
        return "1,23 EUR";
    };
    startStore();
    EXPECT_EQ(column(Currency::Coins, cShopPacks::priceText),
              (std::vector<std::string>{"1,23 EUR", "1,23 EUR", "1,23 EUR", "$14.99 USD", "$19.99 USD"}));
    // The row is looked up by its dated identifier, while the empty answer above was given for its
    // product id.
    EXPECT_EQ(cShopPacks::priceText(*cShopPacks::findRow("diamondpack3_04_2015")), "$4.99 USD");
}

// Starts with the game's own options and no fake store. The rows still exist and can be priced;
// showsRows is what tells the shop not to list them.
TEST_F(ShopTest, WithoutAStoreThePackTabsShowNotAvailable) {
    DARavevEDI::init(zelMainStub::startOptions()); // the desktop: no store
    EXPECT_FALSE(cShopPacks::showsRows());
    // Were a row drawn all the same, every price would be the fallback.
    EXPECT_EQ(cShopPacks::priceText(*cShopPacks::findRow("coinpack1_04_2015")), "$0.99 USD");
    // tabCaptionKey gives a language key, not a text, so getText must still turn it into the
    // caption.
    EXPECT_EQ(cShopPacks::tabCaptionKey(Currency::Coins), "tab_coins");
    EXPECT_EQ(cLanguage::getText(cShopPacks::tabCaptionKey(Currency::Coins)), "Coins");
    EXPECT_EQ(cLanguage::getText(cShopPacks::tabCaptionKey(Currency::Diamonds)), "Diamonds");
    EXPECT_EQ(cLanguage::getText(cShopPacks::CARDS_TAB_CAPTION_KEY), "Card Backs");
}

// Needs no store or wallet: the credit is worked out from the product id alone. An amount of 0
// means nothing to credit.
TEST(ShopPacks, APurchaseCreditsTheTuningAmountOfItsProduct) {
    struct Case {
        const char* productId;
        Currency currency;
        std::int32_t amount;
    } cases[] = {
        {"qzmk_coinpack1_04_2015", Currency::Coins, 2500},
        {"qzmk_coinpack5_04_2015", Currency::Coins, 80000},
        {"qzmk_coinpack3a", Currency::Coins, 95000},
        {"qzmk_coinpack7", Currency::Coins, 19000}, // the out-of-coins offer's own pack
        {"qzmk_diamondpack1", Currency::Diamonds, 6},
        {"qzmk_diamondpack5", Currency::Diamonds, 150},
        {"qzmk_diamondpack6", Currency::Diamonds, 400},
        // Nothing to credit: unknown suffixes and products that are no pack at all.
        {"qzmk_coinpack9", Currency::Coins, 0},
        {"qzmk_coinpack", Currency::Coins, 0},
        {"qzmk_diamondpack1_04_2015", Currency::Diamonds, 0},
        {"qzmk_diamondpack", Currency::Diamonds, 0},
        {"qzmk_diamondpack-1", Currency::Diamonds, 0},
        {"qzmk_remove_ads", Currency::Coins, 0},
        {"", Currency::Coins, 0},
    };
    // Packs outside the ten listed rows are credited as well, such as qzmk_coinpack3a with 95,000
    // coins. The dated form matters: qzmk_diamondpack1 gives 6 diamonds, qzmk_diamondpack1_04_2015
    // gives nothing.
    for (const Case& c : cases) {
        const cShopPacks::Credit credit = cShopPacks::creditFor(c.productId);
        EXPECT_EQ(credit.amount, c.amount) << c.productId;
        // With an amount of 0 the currency has no meaning, so the one in those table rows is a
        // filler and is not compared.
        if (c.amount > 0) {
            EXPECT_EQ(credit.currency, c.currency) << c.productId;
        }
    }
    // The event name joins the product id and the price in US cents, so 99 stands for $0.99.
    EXPECT_EQ(cShopPacks::purchaseEventName("qzmk_coinpack1_04_2015", 99), "Purchase_qzmk_coinpack1_04_2015_99");
}
