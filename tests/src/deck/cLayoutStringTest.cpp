// The layout string: what a layout's text deals, what a bad text deals instead, the stock and its deal
// decks, and the scroll that brings a tall layout into view.
#include "src/deck/cLayoutString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the pure functions of cLayoutString with tables of inputs and expected results: text to
// cards and back, the stock size of a level, its split into deal decks, and the scroll for a tall
// layout. Cards are compared through this text form, which shows a mismatch whole but prints
// numbers to six decimals, so smaller differences go unseen. The writing tests feed their text
// back into parse(), so both directions must agree on the format.
std::string cardsText(const std::vector<cLayoutCard>& cards) {
    std::string out;
    for (const auto& c : cards) {
        out += "(" + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.rotation) + " " + c.face +
               ")";
    }
    return out;
}

TEST(cLayoutString, ParsesTheCardsOfAText) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<cLayoutCard> cards;
    };
    // Fields are read in fours: x, y, rotation, face. A comma at the very end closes the last
    // field and does not open an empty one, so "4,5,6," is still three fields, while "1,2,3,," has
    // an empty face and counts as a card. Rotations beyond 90 either way are folded by a half
    // turn: 135 - 180 = -45, and 180 becomes 0.
    const Case cases[] = {
        {"one card", "100,200,45,true,", {{100, 200, 45, "true"}}},
        {"without the final comma", "100,200,45,true", {{100, 200, 45, "true"}}},
        {"three fields are no card", "100,200,45", {}},
        {"empty", "", {}},
        {"a trailing partial card", "1,2,3,false,4,5", {{1, 2, 3, "false"}}},
        {"a partial card of three fields and its comma", "1,2,3,false,4,5,6,", {{1, 2, 3, "false"}}},
        {"order kept, decimals and negatives",
         "10.5,-200,0,spiderweb,20,30.25,-12.5,collect,",
         {{10.5, -200, 0, "spiderweb"}, {20, 30.25, -12.5, "collect"}}},
        {"rotations folded",
         "0,0,135,x,0,0,-135,x,0,0,90,x,0,0,-90,x,0,0,180,x,",
         {{0, 0, -45, "x"}, {0, 0, 45, "x"}, {0, 0, 90, "x"}, {0, 0, -90, "x"}, {0, 0, 0, "x"}}},
        {"blanks around numbers", " 7 , 8 ,9 ,false,", {{7, 8, 9, "false"}}},
        // A field that is no number takes its card out, never a NaN place; the next card keeps its place.
        {"x not a number", "abc,200,0,true,1,2,3,false,", {{1, 2, 3, "false"}}},
        {"y empty", "100,,0,true,1,2,3,false,", {{1, 2, 3, "false"}}},
        {"rotation half a number", "100,200,45deg,true,1,2,3,false,", {{1, 2, 3, "false"}}},
        {"NaN and infinity spelled out", "NaN,1,1,true,1,Infinity,1,true,1,1,inf,true,", {}},
        {"beyond a real", "1e999,1,1,true,", {}},
        {"a face that is not a number is fine", "1,2,3,,", {{1, 2, 3, ""}}},
        {"only commas", ",,,,,,,,", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cards = cLayoutString::parse(c.text);
        EXPECT_EQ(cardsText(cards), cardsText(c.cards));
        for (const auto& card : cards) {
            EXPECT_TRUE(std::isfinite(card.x) && std::isfinite(card.y) && std::isfinite(card.rotation));
        }
    }
}

TEST(cLayoutString, BigAndOffAreaLayoutsParseWhole) {
    std::vector<cLayoutCard> many;
    for (int i = 0; i < 500; ++i) {
        // Rotations run from -90 to 89, inside the range that parse() leaves unfolded; a wider one
        // would come back changed and fail the comparison. Heights run from -300 to -799, so every
        // card lies above the area and must still be kept.
        many.push_back({static_cast<double>(i % 1024), -300.0 - i, static_cast<double>(i % 180 - 90), "false"});
    }
    const auto text = cLayoutString::write(many);
    const auto cards = cLayoutString::parse(text);
    ASSERT_EQ(cards.size(), 500u);
    EXPECT_EQ(cardsText(cards), cardsText(many));
}

TEST(cLayoutString, WrittenTextsReadBack) {
    const std::vector<cLayoutCard> cards = {
        {512, 389, 0, "false"}, {0.1, -42.75, 89.5, "true"}, {1023.9, 1e-3, -90, "spiderweb"}, {3, 4, 5, "collect"}};
    const auto text = cLayoutString::write(cards);
    // Each card ends in a comma, the last one too. Numbers are written plainly and without
    // padding: 1e-3 becomes 0.001 and 512 gets no decimals.
    EXPECT_EQ(text, "512,389,0,false,0.1,-42.75,89.5,true,1023.9,0.001,-90,spiderweb,3,4,5,collect,");
    EXPECT_EQ(cardsText(cLayoutString::parse(text)), cardsText(cards));
    EXPECT_EQ(cLayoutString::write({}), "");
}

TEST(cLayoutString, StockSizeOfALevel) {
    struct Case {
        const char* decksize;
        std::int32_t stock;
    };
    // The number loses its fraction and is then held between 1 and 1000: 20.9 gives 20, 0.5 gives
    // 0 and so 1, 1e9 gives 1000. Text that is no number gives 1 as well.
    const Case cases[] = {
        {"24", 24}, {"50", 50},   {"1", 1},     {"", 1},       {"0", 1},       {"-5", 1},  {"abc", 1},
        {"0.5", 1}, {"20.9", 20}, {" 30 ", 30}, {"1e9", 1000}, {"1000", 1000}, {"NaN", 1}, {"1001", 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cLayoutString::stockSize(c.decksize), c.stock) << '"' << c.decksize << '"';
    }
}

TEST(cLayoutString, StockSplitIntoDealDecks) {
    struct Case {
        std::int32_t cards;
        std::vector<std::int32_t> decks;
    };
    // The remainder over 24 comes first and full decks follow: 50 = 2 + 24 + 24. An exact multiple
    // such as 48 gets no empty deck in front.
    const Case cases[] = {
        {50, {2, 24, 24}}, {24, {24}},     {25, {1, 24}},         {48, {24, 24}}, {1, {1}},
        {23, {23}},        {34, {10, 24}}, {73, {1, 24, 24, 24}}, {0, {1}},       {-3, {1}}, // a stock is never empty
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cLayoutString::dealDeckSizes(c.cards), c.decks) << c.cards;
    }
    // The largest stock still splits 24 to a deck with the remainder first.
    const auto big = cLayoutString::dealDeckSizes(cLayoutString::MAX_STOCK_CARDS);
    // 1000 cards are 41 full decks, 984 cards, and a first deck of 16.
    EXPECT_EQ(big.size(), 42u);
    EXPECT_EQ(big.front(), 16);
}

TEST(cLayoutString, ScrollOfATallLayout) {
    using Span = cLayoutString::Span;
    struct Case {
        const char* what;
        // Each span is a card's top and bottom edge, with y growing downwards, so a positive shift
        // lowers the layout.
        std::vector<Span> unplayed;
        double shift;
    };
    // A scroll needs two things: the lowest bottom edge is above 344, and some top is above -5,
    // where -5 itself does not count. The shift is then 444 less that lowest bottom, as in 444 -
    // 324 = 120. If this would carry the highest top too far down, that top is brought to 0
    // instead: for the last case 444 + 376 = 820 would put -600 at 220, so the shift is 600.
    const Case cases[] = {
        {"nothing left", {}, 0},
        {"everything inside the area", {{10, 134}, {300, 424}}, 0},
        {"a card above, but one still reaches 344", {{-200, -76}, {220, 344}}, 0},
        {"a card just above the -5 line waits", {{-5, 119}, {100, 224}}, 0},
        {"the lowest card comes to 444", {{-200, -76}, {200, 324}}, 120},
        {"just below the trigger", {{-300, -176}, {219.5, 343.5}}, 100.5},
        // 444 - 118 = 326 would bring the highest top from -24 to 302: it comes to 0 instead.
        {"the highest top comes to 0 instead", {{-6, 118}, {-24, 100}}, 24},
        {"a top brought exactly to 4 keeps the 444 move", {{-110, 14}, {206, 330}}, 114},
        {"everything above the area", {{-600, -476}, {-500, -376}}, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(cLayoutString::scrollShift(c.unplayed, 344, 444), c.shift);
    }
}

} // namespace
