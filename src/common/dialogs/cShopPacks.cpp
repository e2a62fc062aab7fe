/*
 * Ties the shop's rows to store products and turns a bought product into an amount of coins or
 * diamonds. Display works from a constant table of rows, while creditFor() reads the product id
 * itself and needs no row. Every amount passes through tuningAmount(), where 0 means there is
 * nothing to credit.
 */
#include "src/common/dialogs/cShopPacks.h"

#include "framework/utils/cNumbers.h"
#include "framework/utils/zelString.h"
#include "services/facade/DARavevEDI.h"
#include "src/Settings.h"
#include "src/core/cMain.h"

#include <limits>

namespace {

using Currency = cShopPacks::Currency;

// The order here is the order rowsOf() returns. The fallback price and the cents state the same
// price twice ("$2.99 USD" and 299) and must be changed together.
constexpr std::array<cShopPacks::Row, 10> kRows = {{
    {"coinpack1_04_2015", "qzmk_coinpack1_04_2015", "coinpack1_04_2015", "$0.99 USD", 99, Currency::Coins},
    {"coinpack2_04_2015", "qzmk_coinpack2_04_2015", "coinpack2_04_2015", "$2.99 USD", 299, Currency::Coins},
    {"coinpack3_04_2015", "qzmk_coinpack3_04_2015", "coinpack3_04_2015", "$9.99 USD", 999, Currency::Coins},
    {"coinpack4_04_2015", "qzmk_coinpack4_04_2015", "coinpack4_04_2015", "$14.99 USD", 1499, Currency::Coins},
    {"coinpack5_04_2015", "qzmk_coinpack5_04_2015", "coinpack5_04_2015", "$19.99 USD", 1999, Currency::Coins},
    {"diamondpack1_04_2015", "qzmk_diamondpack1", "diamondpack1_04_2015", "$0.99 USD", 99, Currency::Diamonds},
    {"diamondpack2_04_2015", "qzmk_diamondpack2", "diamondpack2_04_2015", "$2.99 USD", 299, Currency::Diamonds},
    {"diamondpack3_04_2015", "qzmk_diamondpack3", "diamondpack3_04_2015", "$4.99 USD", 499, Currency::Diamonds},
    {"diamondpack4_04_2015", "qzmk_diamondpack4", "diamondpack4_04_2015", "$9.99 USD", 999, Currency::Diamonds},
    {"diamondpack5_04_2015", "qzmk_diamondpack5", "diamondpack5_04_2015", "$19.99 USD", 1999, Currency::Diamonds},
}};

constexpr std::string_view kCoinProduct = "qzmk_coinpack";
constexpr std::string_view kDiamondProduct = "qzmk_diamondpack";

// A tuning amount: a positive whole number within 32 bits, else 0 (nothing to credit).
std::int32_t tuningAmount(const std::string& key) {
    // The text is checked before it is converted, because the conversion alone would cap an
    // oversized value and make it payable: 3000000000 gives 0 here, not the 32-bit maximum.
    const std::string& text = Settings::getInstance().getSetting(key);
    if (!cNumbers::isWholeInRange(text, std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    return cNumbers::truncSaturate(cNumbers::toNumber(text));
}

std::string lower(std::string_view text) {
    std::string out(text);
    // Changes only ASCII letters, whatever the locale, so the bytes of a currency sign in a price
    // pass through untouched.
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace

const std::array<cShopPacks::Row, 10>& cShopPacks::rows() {
    return kRows;
}

std::vector<const cShopPacks::Row*> cShopPacks::rowsOf(Currency currency) {
    std::vector<const Row*> out;
    for (const Row& row : kRows) {
        if (row.currency == currency) {
            // The pointers lead into the constant table, so they stay valid for the whole run and
            // the caller must not free them.
            out.push_back(&row);
        }
    }
    return out;
}

const cShopPacks::Row* cShopPacks::findRow(std::string_view rowId) {
    for (const Row& row : kRows) {
        // The match is exact, including letter case, and the caller has to handle null for an
        // identifier that belongs to no row.
        if (row.rowId == rowId) {
            return &row;
        }
    }
    return nullptr;
}

const cShopPacks::Row* cShopPacks::findProduct(std::string_view productId) {
    for (const Row& row : kRows) {
        if (row.productId == productId) {
            return &row;
        }
    }
    return nullptr;
}

bool cShopPacks::showsRows() {
    return DARavevEDI::isInAppStoreAvailable();
}

std::int32_t cShopPacks::shownAmount(const Row& row) {
    return tuningAmount(std::string(row.amountKey));
}

std::string cShopPacks::amountText(const Row& row) {
    return "x " + cMain::addCommas(shownAmount(row));
}

std::string cShopPacks::priceText(const Row& row) {
    const std::string price = DARavevEDI::getProductPriceString(std::string(row.productId));
    // The trimmed, lower-case copy serves only the comparison; a real price is returned just as
    // the store wrote it. " Not Found " becomes "not found" and yields the row's fallback.
    const std::string key = lower(zelString::trim(price));
    // The facade answers "Not Found" for a product in no list, and a known product whose price the
    // store never gave keeps the connector's "Price Not Found": neither is a price.
    if (key.empty() || key == "not found" || key == "price not found") {
        return std::string(row.fallbackPrice);
    }
    return price;
}

std::string_view cShopPacks::tabCaptionKey(Currency currency) {
    return currency == Currency::Coins ? "tab_coins" : "tab_diamonds";
}

cShopPacks::Credit cShopPacks::creditFor(std::string_view productId) {
    Credit credit;
    // The marker may stand anywhere in the id, and all that follows it becomes the suffix:
    // "qzmk_coinpack2_04_2015" leaves "2_04_2015" and reads the key "coinpack2_04_2015". An
    // unknown suffix finds no valid tuning value and leaves the amount at 0.
    if (const std::size_t at = productId.find(kCoinProduct); at != std::string_view::npos) {
        credit.currency = Currency::Coins;
        credit.amount = tuningAmount("coinpack" + std::string(productId.substr(at + kCoinProduct.size())));
    } else if (const std::size_t d = productId.find(kDiamondProduct); d != std::string_view::npos) {
        credit.currency = Currency::Diamonds;
        const std::string_view number = productId.substr(d + kDiamondProduct.size());
        // Unlike the coin suffix, this one must be a whole number up to 9999: "qzmk_diamondpack3"
        // reads the key "diamondpack3", while a suffix such as "3_04_2015" credits nothing.
        if (cNumbers::isWholeInRange(number, 9999)) {
            const std::int32_t n = cNumbers::truncSaturate(cNumbers::toNumber(number));
            credit.amount = tuningAmount("diamondpack" + std::to_string(n));
        }
    }
    return credit;
}

std::string cShopPacks::purchaseEventName(std::string_view productId, std::int32_t usCents) {
    // For example, "qzmk_coinpack2_04_2015" at 299 cents gives
    // "Purchase_qzmk_coinpack2_04_2015_299".
    return "Purchase_" + std::string(productId) + "_" + std::to_string(usCents);
}
