// A numbered deal's first Classic level, shuffled as the Classic game shuffles it: 43 layout cards in one
// seeded pass, then the 61 cards of the stock and the incoming rows in one pass from 43. The tool that
// reports how the numbered deals play (tools/layouts/layout_play.py) deals these same cards.
#include "tests/support/CardFixture.h"

#include "src/rand/SeededRand.h"

#include <string>
#include <vector>

namespace {

using NumberedDeal = CardTest;

TEST_F(NumberedDeal, TheFirstDealsLevelOneCardByCard) {
    // Deal 1's seed: the first output of the seed list's generator.
    ASSERT_EQ(SeededRand(2147483647u).int32(), 1222059526u);
    cDeck::rand = std::make_shared<SeededRand>(1222059526u);
    auto deck = std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false);
    for (int i = 0; i < 43; ++i) {
        deck->newCardFromSequence();
    }
    deck->justShuffle(1);
    for (int i = 0; i < 61; ++i) {
        deck->newCardFromSequence();
    }
    deck->justShuffle(1, 43);
    std::vector<std::string> names;
    for (const auto& card : deck->getCards()) {
        names.push_back(std::to_string(card->faceValue) + "/" + std::to_string(card->faceSuit));
    }
    // value/suit; the layout from the top row down, then deal deck 0 (26 cards), deal deck 1 (25) and the
    // ten cards of the incoming rows.
    const std::vector<std::string> expected = {
        "12/1", "8/2",  "2/0",  "10/1", "3/1",  "12/2", "9/1",  "2/2",  "2/3",  "5/1",  "7/2",  "3/2",  "1/2",
        "1/3",  "5/0",  "3/0",  "7/0",  "1/1",  "11/2", "4/3",  "9/0",  "10/2", "1/0",  "13/1", "2/1",  "3/3",
        "6/1",  "4/0",  "11/0", "5/2",  "11/1", "12/0", "4/2",  "8/0",  "6/2",  "7/1",  "13/2", "10/0", "8/1",
        "13/0", "4/1",  "6/0",  "9/2",  "9/3",  "6/0",  "1/0",  "8/2",  "1/3",  "4/2",  "10/3", "1/1",  "8/0",
        "11/1", "13/1", "11/2", "4/0",  "6/2",  "6/3",  "6/1",  "5/2",  "3/1",  "7/0",  "8/1",  "9/2",  "13/0",
        "3/2",  "2/1",  "11/0", "4/1",  "12/2", "13/3", "4/3",  "10/0", "2/2",  "13/2", "6/3",  "5/3",  "11/3",
        "11/3", "1/2",  "2/3",  "12/3", "9/1",  "7/3",  "13/3", "12/3", "5/0",  "7/2",  "9/0",  "7/1",  "9/3",
        "7/3",  "3/3",  "10/2", "10/3", "2/0",  "8/3",  "5/1",  "10/1", "12/0", "12/1", "3/0",  "5/3",  "8/3"};
    EXPECT_EQ(names, expected);
}

} // namespace
