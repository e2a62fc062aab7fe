#pragma once
// One visit of a puzzle gate: its price (the room's coins and one diamond a piece) against the wallet, the
// question and the short-of messages, and the pay and pass that happen at most once a visit. Once the
// gate has been left nothing of the visit acts any more, so a door tween or a queued sound that ends
// afterwards pays and passes nothing.
#include <cstdint>
#include <string>
#include <vector>

class cGateVisit {
public:
    cGateVisit(std::int32_t coinsNeeded, std::int32_t diamondsNeeded);

    struct Message {
        std::string header; // language keys
        std::string body;
        std::vector<std::string> params; // %1, %2, ... of the body
    };

    // The wallet (cMain) holds the whole price.
    bool canPay() const;
    // The question "puzzle" / "puzzle_body": %1 the coins with thousands commas, %2 the diamonds.
    Message question() const;
    // What the wallet lacks: "diamonds_needed", "coins_needed" or "diamonds_and_coins" with their bodies.
    Message shortMessage() const;

    // Takes the price from the wallet (each saved at once) and passes the room being played. Only once a
    // visit, never after the gate was left, only while the room is still the frontier and only while the
    // wallet still holds the price, so it never goes below zero; true when it paid and passed.
    bool payAndPass();
    // The gate has been left: nothing acts from now on.
    void leave() { bLeft_ = true; }
    // The gate may still act (pay, open its doors, take turns): not passed and not left.
    bool active() const { return !bPassed_ && !bLeft_; }
    bool passed() const { return bPassed_; }

    std::int32_t coinsNeeded() const { return coinsNeeded_; }
    std::int32_t diamondsNeeded() const { return diamondsNeeded_; }

private:
    std::int32_t coinsNeeded_;
    std::int32_t diamondsNeeded_;
    bool bPassed_ = false;
    bool bLeft_ = false;
};
