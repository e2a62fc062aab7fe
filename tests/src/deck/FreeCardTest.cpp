// Which cards are free: covering is decided by outlines, positions, rotations and drawing order.
#include "tests/support/CardFixture.h"

#include <vector>

namespace {

// Where a card goes on the table, with its rotation in degrees. The order in a list is also the
// drawing order.
struct Placed {
    double x, y, rotation;
};

struct FreeCards : CardTest {
    std::shared_ptr<cDeck> deck;

    // Deals one card per place, each drawn over the ones before it.
    std::vector<std::shared_ptr<cCard>> lay(const std::vector<Placed>& places) {
        // The deck gets one card per place before the first deal, since each deal below takes its
        // card from it and uses the result at once.
        deck = std::make_shared<cDeck>(512, 100, cDeck::CardCallback{}, false);
        for (std::size_t i = 0; i < places.size(); ++i) {
            deck->newCardFromSequence();
        }
        std::vector<std::shared_ptr<cCard>> out;
        for (const auto& p : places) {
            auto card = deck->dealNext(p.x, p.y, 0, true, true);
            // The rotation is set after the deal, so whatever the deal decided about covering is
            // out of date until calculateCardPlayability runs.
            card->setRotation(p.rotation);
            out.push_back(card);
        }
        return out;
    }
    // The first place is the lowest card, so its flag tells whether anything laid later covers it.
    bool lowerFree(const std::vector<Placed>& places) {
        auto cards = lay(places);
        deck->calculateCardPlayability(true, true);
        return cards.front()->playableFlag();
    }
};

TEST_F(FreeCards, OverlapOfEqualUprightCards) {
    struct Case {
        const char* what;
        // Offset of the upper card from the lower one. At dx 86 the upper outline starts at 86 + 4
        // = 90, past the card width of 89, so the lower card is free; at 85 it starts at 89 and
        // still covers.
        double dx, dy;
        bool free;
    };
    // The upper card's outline counts from 4 units in at its left and top, 2 at its right and bottom.
    const Case cases[] = {
        {"from the right by 4", 89 - 4, 0, false},
        {"from the right by 3", 89 - 3, 0, true},
        {"from below by 4", 0, 124 - 4, false},
        {"from below by 3", 0, 124 - 3, true},
        {"from the left by 3", -(89 - 3), 0, false},
        {"from the left by 2", -(89 - 2), 0, true},
        {"from above by 3", 0, -(124 - 3), false},
        {"from above by 2", 0, -(124 - 2), true},
        {"exactly on top", 0, 0, true},
        {"touching edges", 89, 0, true},
        {"corner over corner", 60, 80, false},
        {"far away", 400, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lowerFree({{300, 200, 0}, {300 + c.dx, 200 + c.dy, 0}}), c.free);
    }
}

// Positions are centres. A card turned by 45 degrees reaches about 75 units sideways, (89 + 124) /
// 2 * 0.707, while an upright one reaches 44.5. At 95 apart the corner gets to about 320, inside
// the lower card's edge at 344.5; at 125 it stops near 350 and clears it. Cards that coincide
// exactly don't cover each other at any of the angles tried, but the same centre with different
// angles does.
TEST_F(FreeCards, TurnedCards) {
    struct Case {
        const char* what;
        Placed lower, upper;
        bool free;
    };
    const Case cases[] = {
        {"crossed at right angles on one centre", {300, 200, 0}, {300, 200, 90}, false},
        {"both turned alike, one exactly on the other", {300, 200, 30}, {300, 200, 30}, true},
        {"exactly on the other at -45", {300, 200, -45}, {300, 200, -45}, true},
        {"exactly on the other at 90", {300, 200, 90}, {300, 200, 90}, true},
        {"exactly on the other at 179", {300, 200, 179}, {300, 200, 179}, true},
        {"a turned corner reaching over", {300, 200, 0}, {300 + 95, 200, 45}, false},
        {"a turned card just clear", {300, 200, 0}, {300 + 125, 200, 45}, true},
        {"a negative angle covers like its positive twin", {300, 200, -20}, {300 + 80, 200, -20}, false},
        {"overlap 3 from the right at 360 is 0", {300, 200, 360}, {300 + 86, 200, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lowerFree({c.lower, c.upper}), c.free);
    }
}

TEST_F(FreeCards, ACardUnderTwoOthersIsFreedOnlyWhenBothArePlayed) {
    // Both upper cards overlap the first one but not each other, 120 units apart across, so they
    // start out free while the first has two covers to lose.
    auto cards = lay({{300, 200, 0}, {360, 130, 0}, {240, 270, 10}});
    deck->calculateCardPlayability(true, true);
    EXPECT_FALSE(cards[0]->playableFlag());
    EXPECT_FALSE(cards[0]->showingFace());
    EXPECT_TRUE(cards[1]->playableFlag());
    EXPECT_TRUE(cards[1]->showingFace());
    EXPECT_TRUE(cards[2]->playableFlag());

    // Setting bPlayed alone changes no other card; the neighbours' flags follow at the next
    // calculateCardPlayability. One remaining cover is enough to keep the lower card blocked.
    cards[1]->bPlayed = true;
    deck->calculateCardPlayability(true, true);
    EXPECT_FALSE(cards[0]->playableFlag());

    cards[2]->bPlayed = true;
    deck->calculateCardPlayability(true, true);
    EXPECT_TRUE(cards[0]->playableFlag());
    EXPECT_TRUE(cards[0]->showingFace()); // freed and turned up in the same call
}

TEST_F(FreeCards, OnlyDealtUnplayedCardsCover) {
    auto cards = lay({{300, 200, 0}, {300, 200, 90}});
    cards[1]->setDealt(false); // back in the stock
    deck->calculateCardPlayability(true, true);
    EXPECT_TRUE(cards[0]->playableFlag());
    // Dealt again first, so that bPlayed is the sole reason the card no longer covers.
    cards[1]->setDealt(true);
    cards[1]->bPlayed = true; // on the waste pile
    deck->calculateCardPlayability(true, true);
    EXPECT_TRUE(cards[0]->playableFlag());
    EXPECT_TRUE(cards[1]->playableFlag()); // a played card is never covered
}

TEST_F(FreeCards, CoveredFacesAfterAMatchAndAfterAnUndo) {
    auto cards = lay({{300, 200, 0}, {300, 200, 90}});
    // The deal left this covered card face down, so it is turned up by hand. The second argument
    // then decides its face: true leaves it up, false turns it down. The playable flag is false
    // either way.
    cards[0]->showFace();
    deck->calculateCardPlayability(true, true); // after a match: covered faces are left alone
    EXPECT_FALSE(cards[0]->playableFlag());
    EXPECT_TRUE(cards[0]->showingFace());
    deck->calculateCardPlayability(true, false); // after an undo in a layout game
    EXPECT_FALSE(cards[0]->showingFace());
}

TEST_F(FreeCards, TheRevealPowerUpShowsEveryFaceButFreesNothing) {
    // The bonus must be held before the cards are laid, because the deal itself already turns the
    // faces up.
    holdBonus(cDeck::BONUS_REVEAL);
    auto cards = lay({{300, 200, 0}, {300, 200, 90}});
    EXPECT_TRUE(cards[0]->showingFace()); // already at the deal
    // Passing false would normally turn a covered face down, so this shows that the bonus wins
    // over it.
    deck->calculateCardPlayability(true, false);
    EXPECT_FALSE(cards[0]->playableFlag());
    EXPECT_TRUE(cards[0]->showingFace());
}

TEST_F(FreeCards, WebsShowOnlyOnFaceUpCardsAfterTheTest) {
    auto cards = lay({{300, 200, 0}, {300, 200, 90}});
    cards[0]->setCoverage(2);
    cards[1]->setCoverage(2);
    // Both cards have the same coverage; the crossed upper card keeps the lower one face down, and
    // that alone hides its web.
    deck->calculateCardPlayability(true, false);
    EXPECT_FALSE(cards[0]->coverImage()->visible());
    EXPECT_TRUE(cards[1]->coverImage()->visible());
}

} // namespace
