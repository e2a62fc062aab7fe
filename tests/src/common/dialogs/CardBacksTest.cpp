// The card backs: the order and prices, the cards tab's pages, the locks, the pictures the cards in play
// get, and buying a back with coins.
#include "framework/display/zelImage.h"
#include "framework/textures/zelTexture.h"
#include "platform/store/LocalStore.h"
#include "src/common/dialogs/cCardBacks.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "tests/support/EconomyFixture.h"

#include <gtest/gtest.h>

namespace {

// Two numbers run through these tests: a position is a place in the shop's order, while an id
// names the picture and is what the owned list holds. The selection cardBackIndex is a position.
// The recorded sounds and events come from the economy fixture.
class CardBacks : public ::testing::Test, public test_support::EconomyFixture {
protected:
    CardBacks() {
        cMain::loadMonetary(); // a first run: back 0 owned
        // The order is a static list that is built on demand. Clearing it makes each test start
        // without it, and the price test then finds it filled.
        cCardBacks::backOrder.clear();
    }
    ~CardBacks() override {
        // The pictures of the cards in play are statics too; dropping them keeps one test's back
        // from reaching the next.
        cCard::staticBackShadow = nullptr;
        cCard::staticBackNoShadow = nullptr;
    }
    static std::vector<std::int32_t> positions(const cCardBacks::Page& page) {
        return {page.slots[0].position, page.slots[1].position, page.slots[2].position};
    }
};

TEST(CardBackRules, ClampWrapsRoundTheEightBacks) {
    // An index beyond either end lands on the opposite end however far it overshoots: -100 gives 7
    // and 99 gives 0, where a remainder by 8 would give 4 and 3.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-100, 7}, {-1, 7}, {0, 0}, {3, 3}, {7, 7}, {8, 0}, {99, 0}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(cCardBacks::clampCardIndex(in), out) << in;
    }
}

TEST_F(CardBacks, TheShopOrderAndThePrices) {
    const std::int32_t costs[] = {0, 4500, 4500, 5500, 6500, 8500, 10000, 12000}; // by position
    for (std::int32_t p = 0; p < 8; ++p) {
        EXPECT_EQ(cCardBacks::getCardBackCost(p), costs[p]) << p;
    }
    // Read together with the costs above: position 3 holds id 1 at 5,500, and position 7 holds id
    // 4 at 12,000.
    EXPECT_EQ(cCardBacks::backOrder, (std::vector<std::int32_t>{0, 2, 3, 1, 7, 5, 6, 4}));
    EXPECT_EQ(cCardBacks::backId(3), 1);
    EXPECT_EQ(cCardBacks::backId(8), 0); // wrapped
}

TEST_F(CardBacks, PagingWrapsAndAFreshPlayerSeesEveryBackButTheFirstLocked) {
    struct Case {
        std::int32_t index;
        std::vector<std::int32_t> positions;
    } cases[] = {{0, {0, 1, 2}}, {7, {7, 0, 1}}, {8, {0, 1, 2}}, {-1, {7, 0, 1}}, {6, {6, 7, 0}}};
    // The first index is clamped and each following slot wraps in turn, so index 6 shows positions
    // 6, 7 and 0.
    for (const Case& c : cases) {
        const cCardBacks::Page page = cCardBacks::page(c.index);
        EXPECT_EQ(positions(page), c.positions) << c.index;
        EXPECT_EQ(page.first, c.positions[0]);
        for (const cCardBacks::Slot& slot : page.slots) {
            EXPECT_EQ(slot.locked, slot.id != 0) << slot.id;
            // The picture's name is made from the id, not from the position, and an owned back has
            // no cost text.
            EXPECT_EQ(slot.texture, "back" + std::to_string(slot.id) + "_noshadow");
            EXPECT_EQ(slot.costText.empty(), !slot.locked);
        }
    }
    // Back id 1 stands at position 3; its label reads its price.
    const cCardBacks::Page page = cCardBacks::page(3);
    EXPECT_EQ(page.slots[0].id, 1);
    EXPECT_EQ(page.slots[0].costText, "5,500 coins");
    // On the page starting at position 7 the third slot offers back id 2 (position 1) for 4,500.
    const cCardBacks::Slot third = cCardBacks::page(7).slots[2];
    // unlockCard takes a position and answers with an offer; it does not spend coins. The purchase
    // itself is buyCardBack, which takes the id.
    const cCardBacks::Offer offer = cCardBacks::unlockCard(third.position);
    EXPECT_EQ(offer.id, 2);
    EXPECT_EQ(offer.cost, 4500);
    EXPECT_FALSE(offer.affordable); // 100 coins
}

TEST_F(CardBacks, BuyingWithExactlyTheCostSelectsSavesAndLeavesNothing) {
    cMain::coins = 4500;
    ASSERT_TRUE(cCardBacks::unlockCard(1).affordable);
    // The offer above was for position 1, and the back bought is id 2, which stands there. After
    // the purchase the selection holds the position 1, while the owned list holds the id 2.
    ASSERT_TRUE(cCardBacks::buyCardBack(2, 4500));
    EXPECT_EQ(cMain::coins, 0);
    EXPECT_EQ(cMain::cardBackIndex, 1);
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0, 2}));
    // The argument is a position. Id 1 is still locked at this point, but position 1 is id 2, now
    // owned.
    EXPECT_FALSE(cCardBacks::isCardLocked(1));
    EXPECT_EQ(sounds, std::vector<std::string>{"purchase"});
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"Card Purchase Id", "2"},
                                                                        {"Card Purchase Cost", "4500"}}));
    // Both the back and the balance are on disk.
    crashAndRestart();
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 0);
    EXPECT_EQ(cMain::cardBackIndex, 1);
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0, 2}));
}

TEST_F(CardBacks, ABackThatIsOwnedOrTooDearIsNotBought) {
    cMain::coins = 5499;
    EXPECT_FALSE(cCardBacks::buyCardBack(1, 5500)); // one coin short
    cMain::coins = 20000;
    ASSERT_TRUE(cCardBacks::buyCardBack(1, 5500));
    EXPECT_FALSE(cCardBacks::buyCardBack(1, 5500)); // a second Yes
    EXPECT_FALSE(cCardBacks::buyCardBack(9, 100));  // no such back
    // 20,000 less 5,500: the second Yes and the unknown back cost nothing.
    EXPECT_EQ(cMain::coins, 14500);
    EXPECT_EQ(cMain::unlockedCards, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(CardBacks, ALockedSelectionShowsItselfButPlaysWithBackZero) {
    cMain::cardBackIndex = 3; // back id 1, locked
    auto picture = std::make_shared<zelImage>(zelTexture::placeholder());
    int gameBacks = 0;
    // The result is true while the selected back is locked. The picture passed in shows the
    // selection itself, and the callback lets the running game re-skin its decks.
    EXPECT_TRUE(cCardBacks::updateCardBack(picture.get(), [&] { ++gameBacks; }));
    EXPECT_EQ(picture->zeltexture()->linkage, "back1_noshadow");
    EXPECT_EQ(cCard::staticBackNoShadow->linkage, "back0_noshadow");
    EXPECT_EQ(cCard::staticBackShadow->linkage, "back0");
    EXPECT_EQ(gameBacks, 1);
    // The name of the selected back is given even while it is locked, unlike the textures the
    // cards use.
    EXPECT_EQ(cCardBacks::getCardBackTextureShadow(false), "back1");

    cMain::unlockedCards.push_back(1);
    // Both arguments may be null: the shared card pictures are still updated.
    EXPECT_FALSE(cCardBacks::updateCardBack(nullptr, nullptr));
    EXPECT_EQ(cCard::staticBackNoShadow->linkage, "back1_noshadow");
    EXPECT_EQ(cCard::staticBackShadow->linkage, "back1");

    // The selection wraps as the options dialog's arrows step past either end.
    cMain::cardBackIndex = 8;
    cCardBacks::updateCardBack(nullptr, nullptr);
    EXPECT_EQ(cMain::cardBackIndex, 0);
    cMain::cardBackIndex = -1;
    EXPECT_TRUE(cCardBacks::updateCardBack(nullptr, nullptr)); // position 7, back id 4
    EXPECT_EQ(cMain::cardBackIndex, 7);
    EXPECT_EQ(cCard::staticBackShadow->linkage, "back0");
}

} // namespace
