// The rescue offers by what is left in play and by mode, the prices the server may set, the rescue deck.
#include "src/ServerSettings.h"
#include "src/deck/cGameOverRules.h"
#include "src/deck/cRescueRules.h"
#include "src/rand/SeededRand.h"
#include "tests/support/CardFixture.h"

#include <set>
#include <string>

namespace {

std::string settingsFile(const std::string& rows) {
    return "<?xml version=\"1.0\"?><settings><server>" + rows + "</server></settings>";
}

std::string row(const std::string& id, const std::string& value) {
    return "<property id=\"" + id + "\" value=\"" + value + "\"/>";
}

struct RescueRules : CardTest {
    void TearDown() override {
        ServerSettings::reset();
        CardTest::TearDown();
    }
};

TEST_F(RescueRules, CardOffersGrowWithTheCardsLeftAndTheAdventuresPyramid) {
    struct Case {
        const char* what;
        std::int32_t unplayed;
        bool adventure;
        std::int32_t pyramid;
        std::int32_t cards, price;
    };
    const cCardTuning embedded; // 8 cards for 200, 45 seconds for 650
    const Case cases[] = {
        {"Classic, 0 left", 0, false, 1, 8, 200},
        {"Classic, 5 left", 5, false, 1, 8, 200},
        {"Classic, 6 left", 6, false, 1, 16, 300},
        {"Classic, 13 left", 13, false, 1, 16, 300},
        {"Classic, 14 left", 14, false, 1, 24, 400},
        {"the pyramid counts only in the adventure", 14, false, 2, 24, 400},
        {"first pyramid", 5, true, 1, 8, 200},
        {"second pyramid, 5 left", 5, true, 2, 8, 300},
        {"second pyramid, 6 left", 6, true, 2, 16, 400},
        {"second pyramid, 14 left", 14, true, 2, 24, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cRescueRules::Offer offer = cRescueRules::offer(c.unplayed, c.adventure, c.pyramid, embedded);
        EXPECT_EQ(offer.cards, c.cards);
        EXPECT_EQ(offer.cardsPrice, c.price);
        // The time rescue never changes with the cards left or the pyramid.
        EXPECT_EQ(offer.seconds, 45);
        EXPECT_EQ(offer.timePrice, 650);
    }
    EXPECT_EQ(cRescueRules::kindFor(cGameOverRules::NO_TIME), cRescueRules::Kind::Time);
    EXPECT_EQ(cRescueRules::kindFor(cGameOverRules::NO_TIME_LF), cRescueRules::Kind::Time);
    EXPECT_EQ(cRescueRules::kindFor(cGameOverRules::NO_MATCHES), cRescueRules::Kind::Cards);
    EXPECT_EQ(cRescueRules::kindFor(cGameOverRules::NO_MATCHES_LF), cRescueRules::Kind::Cards);
}

TEST_F(RescueRules, TheServerSetsPricesOnlyWithWholeCoinsWithinTheCap) {
    const cCardTuning table = cCardTuning::read(); // no server answer yet: the tuning table
    EXPECT_EQ(table.undoCost, 0);
    EXPECT_EQ(table.undoCostIncrement, 100);
    EXPECT_EQ(table.cardRescueAward, 8);
    EXPECT_EQ(table.cardRescueCost, 200);
    EXPECT_EQ(table.timeRescueAward, 45);
    EXPECT_EQ(table.timeRescueCost, 650);

    struct Case {
        const char* value;
        double undoCost; // what the game then charges for an undo
    };
    const Case cases[] = {
        {"50", 50}, {"0", 0}, {" 75 ", 75},  {"100000", 100000},          {"-50", 0}, {"12.5", 0}, {"1e3", 0},
        {"abc", 0}, {"", 0},  {"100001", 0}, {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(
            ServerSettings::init(settingsFile(row("undoCost", c.value) + row("undoCostIncrement", c.value) +
                                              row("cards_rescue_cost", c.value) + row("time_rescue_cost", c.value))));
        const cCardTuning t = cCardTuning::read();
        EXPECT_EQ(t.undoCost, c.undoCost);
        const bool taken = c.undoCost > 0 || std::string(c.value) == "0";
        EXPECT_EQ(t.undoCostIncrement, taken ? c.undoCost : 100);
        EXPECT_EQ(t.cardRescueCost, taken ? c.undoCost : 200);
        EXPECT_EQ(t.timeRescueCost, taken ? c.undoCost : 650);
    }
    // The awards are the game's own: the server cannot change them.
    ASSERT_TRUE(ServerSettings::init(settingsFile(row("cards_rescue_award", "52") + row("time_rescue_award", "600"))));
    EXPECT_EQ(cCardTuning::read().cardRescueAward, 8);
    EXPECT_EQ(cCardTuning::read().timeRescueAward, 45);
}

TEST_F(RescueRules, NoOfferEverPaysThePlayer) {
    cCardTuning odd;
    odd.cardRescueCost = -200;
    odd.timeRescueCost = -650;
    odd.cardRescueAward = 8.9;
    const cRescueRules::Offer offer = cRescueRules::offer(20, true, 2, odd);
    EXPECT_EQ(offer.cardsPrice, 0);
    EXPECT_EQ(offer.timePrice, 0);
    EXPECT_EQ(offer.cards, 26); // 8.9 x 3, cut to whole cards
}

std::multiset<std::string> namesOf(const cDeck& deck) {
    std::multiset<std::string> out;
    for (const auto& card : deck.getCards()) {
        out.insert(std::to_string(card->faceValue) + "/" + std::to_string(card->faceSuit));
    }
    return out;
}

TEST_F(RescueRules, TheRescueDeckServesEveryAwardInFull) {
    struct Case {
        std::int32_t award;
        std::size_t deckSize;
    };
    for (const Case c : {Case{8, 52}, Case{24, 52}, Case{52, 52}, Case{53, 104}, Case{104, 104}, Case{150, 156}}) {
        SCOPED_TRACE(c.award);
        auto rescue = cRescueRules::makeRescueDeck(c.award, 0.5);
        ASSERT_EQ(rescue->getCards().size(), c.deckSize);
        // Whole runs of the sequence: every card of the pack the same number of times.
        const auto names = namesOf(*rescue);
        EXPECT_EQ(names.count("1/0"), c.deckSize / 52);
        EXPECT_EQ(names.count("13/3"), c.deckSize / 52);
        EXPECT_EQ(rescue->getCards().front()->scaleX(), 0.5);
        EXPECT_FALSE(cRescueRules::needsNewDeck(rescue.get(), c.award));

        auto stock = std::make_shared<cDeck>(512, 520, cDeck::CardCallback{}, false);
        stock->initFromDeck(*rescue, c.award);
        EXPECT_EQ(stock->getCards().size(), static_cast<std::size_t>(c.award));
    }
    EXPECT_TRUE(cRescueRules::needsNewDeck(nullptr, 8));
    // A deck holding 10 when 16 are asked is made anew; the 10 are dropped with it.
    auto small = std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false);
    for (int i = 0; i < 10; ++i) {
        small->newCardFromSequence();
    }
    EXPECT_TRUE(cRescueRules::needsNewDeck(small.get(), 16));
    EXPECT_FALSE(cRescueRules::needsNewDeck(small.get(), 10));
}

TEST_F(RescueRules, TheRescueDeckIsAStandardDeckShuffledFivePassesFromTheDealsGenerator) {
    // During a numbered deal the rescue draws from the deal's generator: the same seed, the same deck,
    // and the same as a standard deck shuffled five times.
    cDeck::rand = std::make_shared<SeededRand>(1222059526u);
    auto rescue = cRescueRules::makeRescueDeck(16, 1);
    cDeck::rand = std::make_shared<SeededRand>(1222059526u);
    auto standard = std::make_shared<cDeck>(0, 0);
    standard->justShuffle(5);
    ASSERT_EQ(rescue->getCards().size(), standard->getCards().size());
    for (std::size_t i = 0; i < standard->getCards().size(); ++i) {
        EXPECT_EQ(rescue->getCards()[i]->faceValue, standard->getCards()[i]->faceValue) << i;
        EXPECT_EQ(rescue->getCards()[i]->faceSuit, standard->getCards()[i]->faceSuit) << i;
    }
    // Five passes of one draw a card.
    cDeck::rand = std::make_shared<SeededRand>(7u);
    cRescueRules::makeRescueDeck(8, 1);
    SeededRand counted(7u);
    for (int i = 0; i < 5 * 52; ++i) {
        counted.int32();
    }
    EXPECT_EQ(cDeck::rand->int32(), counted.int32());

    // With the extra-jokers power-up the 4 and 8 of diamonds of every run are jokers.
    cDeck::rand = nullptr;
    holdBonus(cDeck::BONUS_JOKERS);
    const auto names = namesOf(*cRescueRules::makeRescueDeck(60, 1));
    EXPECT_EQ(names.count("0/4"), 4u);
    EXPECT_EQ(names.count("4/1"), 0u);
}

} // namespace
