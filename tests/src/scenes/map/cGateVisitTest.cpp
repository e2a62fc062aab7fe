// A visit of a puzzle gate: the price against the wallet, the question and the short-of messages, and the
// pay and pass that happen once a visit and never after the gate was left.
#include "src/scenes/map/cGateVisit.h"

#include "src/cMapStatus.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cMap.h"
#include "tests/support/MapFixture.h"

#include <gtest/gtest.h>

namespace {

class GateVisit : public ::testing::Test, protected test_support::MapFixture {
protected:
    void SetUp() override {
        useSmallMap(true, "gate");
        cMapStatus::setRoom(2); // the gate is the frontier of floor 1
        cMapStatus::currentRoom = 2;
    }
};

TEST_F(GateVisit, PriceAgainstTheWallet) {
    struct Case {
        std::int32_t coins, diamonds; // in the wallet
        bool canPay;
        const char* header;
        const char* body;
        std::vector<std::string> params;
    };
    // The price: 1500 coins and 9 diamonds.
    const Case cases[] = {
        {1500, 9, true, "", "", {}},
        {99999, 50, true, "", "", {}},
        {1500, 8, false, "diamonds_needed", "diamonds_needed_body", {"1", ""}},
        {5000, 7, false, "diamonds_needed", "diamonds_needed_body", {"2", "s"}},
        {1499, 9, false, "coins_needed", "coins_needed_body", {"1"}},
        {0, 20, false, "coins_needed", "coins_needed_body", {"1,500"}},
        {0, 8, false, "diamonds_and_coins", "coins_and_diamonds_needed_body", {"1,500", "1", ""}},
        {500, 0, false, "diamonds_and_coins", "coins_and_diamonds_needed_body", {"1,000", "9", "s"}},
    };
    const cGateVisit visit(1500, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.diamonds) + " diamonds");
        cMain::coins = c.coins;
        cMain::diamonds = c.diamonds;
        EXPECT_EQ(visit.canPay(), c.canPay);
        const cGateVisit::Message m = visit.shortMessage();
        EXPECT_EQ(m.header, c.header);
        EXPECT_EQ(m.body, c.body);
        EXPECT_EQ(m.params, c.params);
    }
    const cGateVisit::Message q = visit.question();
    EXPECT_EQ(q.header, "puzzle");
    EXPECT_EQ(q.body, "puzzle_body");
    EXPECT_EQ(q.params, (std::vector<std::string>{"1,500", "9"}));
}

// Paid once: the second pay (Skip Puzzle pressed while the doors open, or the doors' end after a skip)
// takes nothing more and passes nothing more.
TEST_F(GateVisit, PaysAndPassesOnce) {
    cMain::coins = 2000;
    cMain::diamonds = 10;
    cGateVisit visit(1500, 9);
    EXPECT_TRUE(visit.active());
    EXPECT_TRUE(visit.payAndPass());
    EXPECT_TRUE(visit.passed());
    EXPECT_FALSE(visit.active());
    EXPECT_EQ(cMain::coins, 500);
    EXPECT_EQ(cMain::diamonds, 1);
    EXPECT_EQ(cMapStatus::room(), 3);
    EXPECT_TRUE(cMap::bPassedLevel);
    EXPECT_FALSE(visit.payAndPass());
    EXPECT_EQ(cMain::coins, 500);
    EXPECT_EQ(cMain::diamonds, 1);
    EXPECT_EQ(cMapStatus::room(), 3);
    // The wallet and the progress were saved: the next start finds them.
    restart();
    cMain::loadMonetary();
    cMap::loadMapData();
    EXPECT_EQ(cMain::coins, 500);
    EXPECT_EQ(cMain::diamonds, 1);
    EXPECT_EQ(cMapStatus::room(), 3);
}

// Nothing is taken when the visit can no longer pass: the gate was left (a door tween or a landing diamond
// of a left gate), the wallet no longer holds the price, or the room is no longer the frontier.
TEST_F(GateVisit, NothingIsTakenWithoutAPass) {
    struct Case {
        const char* what;
        std::int32_t coins, diamonds;
        bool left;
        std::int32_t frontier;
    };
    const Case cases[] = {
        {"left", 2000, 10, true, 2},
        {"coins spent meanwhile", 1499, 10, false, 2},
        {"a diamond short", 2000, 8, false, 2},
        {"passed already", 2000, 10, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cMain::coins = c.coins;
        cMain::diamonds = c.diamonds;
        cMapStatus::setRoom(c.frontier);
        cMap::bPassedLevel = false;
        cGateVisit visit(1500, 9);
        if (c.left) {
            visit.leave();
            EXPECT_FALSE(visit.active());
        }
        EXPECT_FALSE(visit.payAndPass());
        EXPECT_FALSE(visit.passed());
        EXPECT_EQ(cMain::coins, c.coins);
        EXPECT_EQ(cMain::diamonds, c.diamonds);
        EXPECT_EQ(cMapStatus::room(), c.frontier);
        EXPECT_FALSE(cMap::bPassedLevel);
    }
}

// A price below zero in the data takes nothing and gives nothing.
TEST_F(GateVisit, PriceIsNeverBelowZero) {
    cMain::coins = 10;
    cMain::diamonds = 0;
    cGateVisit visit(-500, 0);
    EXPECT_EQ(visit.coinsNeeded(), 0);
    EXPECT_TRUE(visit.payAndPass());
    EXPECT_EQ(cMain::coins, 10);
}

} // namespace
