#pragma once
// The coin and diamond packs of the shop: the ten rows of its two pack tabs with their store products,
// the amounts they show, their prices, and what a confirmed purchase of a product credits. The amounts are
// those of the embedded tuning table; the server settings never change them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cShopPacks {
public:
    enum class Currency { Coins, Diamonds };

    struct Row {
        std::string_view rowId;         // the buy button's identifier
        std::string_view productId;     // the store's product
        std::string_view amountKey;     // the tuning key of the amount shown
        std::string_view fallbackPrice; // shown when the store does not know the price
        std::int32_t usCents;           // the price in US cents, reported with the purchase
        Currency currency;
    };
    static const std::array<Row, 10>& rows();
    // The five rows of a tab, top to bottom.
    static std::vector<const Row*> rowsOf(Currency currency);
    // The row of a buy button's identifier, or null.
    static const Row* findRow(std::string_view rowId);
    // The row that sells a product, or null.
    static const Row* findProduct(std::string_view productId);

    // The rows exist only while the store can sell; else each pack tab shows "not_available".
    static bool showsRows();
    // The amount a row shows, and its label: "x " and the amount with thousands commas.
    static std::int32_t shownAmount(const Row& row);
    static std::string amountText(const Row& row);
    // The store's display price, or the row's fallback when the store has none for the product ("Not
    // Found" in any letter case, the connector's "Price Not Found", or nothing).
    static std::string priceText(const Row& row);

    // The tab captions: keys of their own, as the table's "coins" text is a reward line ("+ %1 Coins!").
    static std::string_view tabCaptionKey(Currency currency);
    static constexpr std::string_view CARDS_TAB_CAPTION_KEY = "tab_cards";

    // What a confirmed purchase credits: "qzmk_coinpack" + suffix credits the tuning value "coinpack" +
    // suffix in coins, "qzmk_diamondpack" + a number credits "diamondpack" + that number in diamonds.
    // amount is 0 when the product is neither or the tuning table holds no positive whole amount for it.
    struct Credit {
        Currency currency = Currency::Coins;
        std::int32_t amount = 0;
    };
    static Credit creditFor(std::string_view productId);

    // The analytics event of a confirmed purchase: "Purchase_" product "_" price in US cents.
    static std::string purchaseEventName(std::string_view productId, std::int32_t usCents);
};
