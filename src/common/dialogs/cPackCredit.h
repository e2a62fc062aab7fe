#pragma once
// The crediting of paid packs. It belongs to no scene: a store answer that arrives after the player left
// the scene that started the purchase still reaches the wallet, and the box that tells of it shows on
// whatever scene is current then (showOutcome).
//
// A pack is credited exactly once. The wallet store keeps two lists beside the balances: the packs credited
// but perhaps not yet consumed at the store ("packsCredited", written in the same write as the balance it
// raised, before the consume is asked), and the packs found owned at start before the wallet was loaded
// ("packsOwed", credited once it is). A credited pack that the store still owns at the next start (its
// consume answer was lost) is consumed again without a second credit; a credited pack the store no
// longer owns is forgotten, so that the next purchase of it is credited again.
#include "src/common/dialogs/cShopPacks.h"

#include <cstdint>
#include <functional>
#include <string>

class cPackCredit {
public:
    // The price in US cents of the purchase started last (the main menu's US_PRICE). A purchase reports the
    // price it was started at, also when a later start was refused meanwhile.
    static std::int32_t US_PRICE;

    // How a purchase ended, for the box on the current scene.
    struct Outcome {
        bool credited = false; // "purchased" and the message, else "error" and "error_purchase"
        std::string productId;
        cShopPacks::Currency currency = cShopPacks::Currency::Coins;
        std::int32_t amount = 0;
        std::string header; // the box's texts from the language table
        std::string body;
    };
    // Shows the box of an answered purchase on the current scene (the scene base sets it; none: no box).
    static std::function<void(const Outcome&)> showOutcome;

    // Starts the purchase of a pack (a shop row, or a scene's own offer) with its price in US cents; the
    // answer goes to purchaseResult.
    static void purchase(const std::string& productId, std::int32_t usCents);
    // The store's answer. A success credits the product's amount, plays "chest_appear" and reports the
    // purchase; a success for a product with no amount to credit is logged and shown as an error.
    static void purchaseResult(bool bResult, const std::string& productId, const std::string& price = "0");

    // The start-up's answers (the entry object hands them to the facade): a pack the store reports as
    // owned, which is consumed right after this returns, and the end of the store's inventory check.
    static void ownedPackFound(bool bResult, const std::string& productId, const std::string& price);
    static void inventoryChecked();
    // The wallet has been loaded (the root's start, right after cMain::loadMonetary): the packs owed from
    // the start are credited now, and from here on answers credit at once.
    static void walletLoaded();

    // Tests: the class-wide state of a fresh run (the saved lists stay on disk).
    static void resetForTests();
};
