// The card sequence, the shuffle pass, deals at once and queued, the stack and the un-deal.
#include "tests/support/CardFixture.h"

#include "framework/events/zelEvent.h"
#include "framework/textures/zelTexture.h"
#include "src/common/CustomEvent.h"
#include "src/rand/SeededRand.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Drives cDeck through its whole life: filled from the running card sequence, shuffled, dealt
// from, stacked, un-dealt and destroyed. Cards are compared as "value/suit" text, so an order of
// cards can be checked as a list of strings. Chance is fixed either by a Script behind the system
// source or by a seeded generator in cDeck::rand. Time moves only when a test moves it, and on two
// separate clocks: the juggler carries flights, while the deck's own update() releases queued
// deals and looks for cards still in motion.
std::string nameOf(const cCard& c) {
    return std::to_string(c.faceValue) + "/" + std::to_string(c.faceSuit);
}

std::vector<std::string> namesOf(const std::vector<std::shared_ptr<cCard>>& cards) {
    std::vector<std::string> out;
    for (const auto& c : cards) {
        out.push_back(nameOf(*c));
    }
    return out;
}

// Scripted system draws, counted.
struct Script {
    std::vector<double> values;
    std::size_t used = 0;
    void install() {
        // The lambda keeps a pointer to this Script, so the Script must stay alive and in place
        // while draws can still happen. Values repeat from the start once used up; an empty list
        // answers 0.5 and leaves the count alone.
        cSystemRandom::source = [this] { return values.empty() ? 0.5 : values[used++ % values.size()]; };
    }
};

// The final false makes the deck start empty, so it holds just the cards added here. Without it,
// as in cDeck(0, 0), the deck is born with the standard 52.
std::shared_ptr<cDeck> deckOf(int count, double x = 512, double y = 100) {
    auto deck = std::make_shared<cDeck>(x, y, cDeck::CardCallback{}, false);
    for (int i = 0; i < count; ++i) {
        deck->newCardFromSequence();
    }
    return deck;
}

using cDeckTest = CardTest;

// A card's index is suit * 13 + value - 1: index 51 is 3 * 13 + 12, the 13 of suit 3, and index 52
// starts over at 1/0.
TEST_F(cDeckTest, TheSequenceRunsBySuitThenValueAndWraps) {
    auto deck = deckOf(53);
    const auto& cards = deck->getCards();
    EXPECT_EQ(nameOf(*cards[0]), "1/0");
    EXPECT_EQ(nameOf(*cards[12]), "13/0");
    EXPECT_EQ(nameOf(*cards[13]), "1/1");
    EXPECT_EQ(nameOf(*cards[51]), "13/3");
    EXPECT_EQ(nameOf(*cards[52]), "1/0");
    EXPECT_EQ(cards[0]->parentDeck, deck.get());

    auto standard = std::make_shared<cDeck>(0, 0);
    ASSERT_EQ(standard->getCards().size(), 52u);
    EXPECT_EQ(nameOf(*standard->getCards()[51]), "13/3");
    // The standard cards do not move the sequence: the next new card is the Ace of hearts again.
    EXPECT_EQ(nameOf(*standard->newCardFromSequence()), "1/0");
}

TEST_F(cDeckTest, TheExtraJokersPowerUpTurnsTheFourAndEightOfDiamondsIntoJokers) {
    holdBonus(cDeck::BONUS_JOKERS);
    auto deck = deckOf(53);
    const auto names = namesOf(deck->getCards());
    for (int i = 0; i < 53; ++i) {
        const bool joker = i == 13 + 3 || i == 13 + 7;
        EXPECT_EQ(names[i] == "0/4", joker) << i << " " << names[i];
    }
    // A joker takes the place of its card and does not push the rest along, so the five stays at
    // index 17 and the sequence still wraps at 52.
    EXPECT_EQ(names[13 + 4], "5/1");
    EXPECT_EQ(names[52], "1/0");
    auto rescue = std::make_shared<cDeck>(0, 0);
    EXPECT_EQ(nameOf(*rescue->getCards()[16]), "0/4");
}

TEST_F(cDeckTest, AShufflePassDrawsOncePerCard) {
    Script script{{0.9, 0.1, 0.5}};
    script.install();
    auto deck = deckOf(3);
    deck->justShuffle(1);
    // The pass works from the last card down, each draw scaled by the cards still open: 0.9 * 3
    // picks index 2 and the last card stays, 0.1 * 2 picks 0 and exchanges the first two, 0.5 * 1
    // picks 0 and changes nothing.
    EXPECT_EQ(namesOf(deck->getCards()), (std::vector<std::string>{"2/0", "1/0", "3/0"}));
    EXPECT_EQ(script.used, 3u);

    Script more{{0.3, 0.7, 0.99}};
    more.install();
    auto big = deckOf(104);
    const auto before = namesOf(big->getCards());
    big->justShuffle(1, 43);
    // The second argument shields the first 43 cards, so the pass draws for 104 - 43 = 61 cards.
    EXPECT_EQ(more.used, 61u);
    const auto after = namesOf(big->getCards());
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 43, after.begin()));
    EXPECT_NE(before, after);

    Script none{{0.5}};
    none.install();
    auto small = deckOf(3);
    small->justShuffle(2, 3); // no card past the offset: nothing moves, nothing drawn
    EXPECT_EQ(none.used, 0u);
}

TEST_F(cDeckTest, ADrawOfExactlyOneStaysInsideTheDeck) {
    // The seeded generator can give exactly 1 (its largest output). On a pass's first step that points one
    // past the end: the last card stays. On later steps it is the entry just above and the exchange is kept,
    // so the numbered deals come out as they always have.
    Script script{{1.0, 1.0, 0.5}};
    script.install();
    auto deck = deckOf(3);
    deck->justShuffle(1);
    // 1.0 * 3 gives 3, outside the deck, so nothing moves; 1.0 * 2 gives 2 and exchanges entries 1
    // and 2; 0.5 * 1 gives 0.
    EXPECT_EQ(namesOf(deck->getCards()), (std::vector<std::string>{"1/0", "3/0", "2/0"}));
    EXPECT_EQ(script.used, 3u);
}

TEST_F(cDeckTest, ASeededDeckShufflesTheSameEveryTimeAndNeverTouchesTheSystemSource) {
    Script system{{0.5}};
    system.install();
    // Seed 1 draws 489357642, 375491386, 518208628: j = 0, 0, 0 over three cards.
    cDeck::rand = std::make_shared<SeededRand>(1);
    auto three = deckOf(3);
    three->justShuffle(1);
    // Index 0 at each step: exchanging the ends gives 3, 2, 1, exchanging the first two then gives
    // 2, 3, 1, and the last step leaves the card on itself.
    EXPECT_EQ(namesOf(three->getCards()), (std::vector<std::string>{"2/0", "3/0", "1/0"}));

    std::vector<std::string> first, second;
    for (auto* out : {&first, &second}) {
        // A new generator for each round, because one carried over would go on from where the
        // first round's draws stopped and give another order.
        cDeck::rand = std::make_shared<SeededRand>(1222059526u);
        auto deck = std::make_shared<cDeck>(0, 0);
        deck->justShuffle(10);
        *out = namesOf(deck->getCards());
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(system.used, 0u);
}

TEST_F(cDeckTest, ImmediateDealsTakeTheCardToTheDeckFaceAndFlagsAsAsked) {
    auto deck = deckOf(3);
    // The flags after the delay are, in order: on top or at the bottom, placed at once or flown,
    // face up, playable. The place loses its fraction, so 100.7 becomes 100.
    auto card = deck->dealNext(100.7, 200.2, 0, true, true, false, true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->x(), 100);
    EXPECT_EQ(card->y(), 200);
    EXPECT_TRUE(card->dealt());
    EXPECT_TRUE(card->playableFlag());
    EXPECT_FALSE(card->showingFace());
    EXPECT_EQ(card->parent(), deck.get());

    auto bottom = deck->dealNext(50, 60, 0, false, false, true, false);
    // The first dealt card is already a child of the deck, so index 0 means this one was slipped
    // in beneath it.
    EXPECT_EQ(deck->getChildIndex(bottom.get()), 0);
    EXPECT_TRUE(bottom->showingFace());
    EXPECT_TRUE(
        platform::Juggler::instance().containsTweens(static_cast<const platform::DisplayObject*>(bottom.get())));
    // A flown card reaches its place only as the juggler advances; 0.6 s is enough for the whole
    // flight.
    platform::Juggler::instance().advanceTime(0.6);
    EXPECT_EQ(bottom->x(), 50);
    EXPECT_EQ(bottom->y(), 60);

    deck->dealNext(0, 0, 0, true, true);
    // The third deal took the last card. A further one answers null, and the count of cards left
    // stays at 0.
    EXPECT_EQ(deck->dealNext(0, 0, 0, true, true), nullptr);
    EXPECT_EQ(deck->getCardsLeft(), 0);
}

TEST_F(cDeckTest, ACardDealtWhileTheStackIsStillFlyingInGoesWhereItIsDealt) {
    // The stock flies into its stack one card every 0.075 s, its top card last; a draw taken before that
    // card's own flight has begun keeps its way to the open card.
    auto deck = deckOf(10);
    deck->stackRemainingCards(0.18, 0.18, deck->deckX + 200, deck->deckY + 250, 0, 0.075);
    auto drawn = deck->dealNext(600, 500, 0, true, false, true, true);
    ASSERT_NE(drawn, nullptr);
    // Two seconds of frames. The top card's stacking flight would begin after about 9 * 0.075 =
    // 0.675 s, so if it were still waiting it would have pulled the drawn card back by now.
    for (int i = 0; i < 120; ++i) {
        platform::Juggler::instance().advanceTime(1.0 / 60);
    }
    EXPECT_EQ(drawn->x(), 600);
    EXPECT_EQ(drawn->y(), 500);
    // The others lie in their stack.
    auto next = deck->getNextCardNoAlter();
    ASSERT_NE(next, nullptr);
    // Ten cards lean by at most 9 * 0.18 = 1.62 units, which dropping the fraction can turn into
    // 2, hence the tolerance.
    EXPECT_NEAR(next->x(), deck->deckX, 2);
    EXPECT_NEAR(next->y(), deck->deckY, 2);
}

TEST_F(cDeckTest, QueuedDealsRunInOrderAndEndWithOneEvent) {
    auto deck = deckOf(5);
    int events = 0;
    deck->addEventListener(cDeck::DELAY_DEAL_COMPLETE, [&](platform::Event& e) {
        ++events;
        // The state-carrying event of the scenes, with state 0.
        const auto* custom = dynamic_cast<const CustomEvent*>(&e);
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->newState, 0);
    });
    std::vector<std::shared_ptr<cCard>> answered;
    for (int i = 0; i < 3; ++i) {
        // The last argument queues the deal. The card is answered at once, so the caller can keep
        // it, but it goes out only in a later update().
        answered.push_back(deck->dealNext(100 * i, 50, 0.075 * i, true, true, false, false, true));
    }
    EXPECT_EQ(namesOf(answered), (std::vector<std::string>{"1/0", "2/0", "3/0"}));
    EXPECT_EQ(deck->getDealIndex(), 0);
    // Passing true counts queued cards as gone: 5 - 3 = 2, although the deal index has not moved
    // yet.
    EXPECT_EQ(deck->getCardsLeft(true), 2);

    const double frame = 1.0 / 60;
    double time = 0;
    double lastDealAt = -1;
    double eventAt = -1;
    for (int f = 0; f < 120; ++f) {
        deck->update(frame);
        time += frame;
        if (deck->getDealIndex() == 3 && lastDealAt < 0) {
            lastDealAt = time;
        }
        if (events == 1 && eventAt < 0) {
            eventAt = time;
        }
        // Even a delay of 0 waits for the first update(), and that update releases one card, not
        // the whole queue.
        if (f == 0) {
            EXPECT_EQ(deck->getDealIndex(), 1);
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answered[i]->x(), 100 * i);
        EXPECT_TRUE(answered[i]->dealt());
    }
    EXPECT_EQ(events, 1);
    // The event follows the last deal by half a second. Times are read once per frame, so it may
    // be seen up to one frame late; 1e-9 absorbs the rounding of the summed frames.
    EXPECT_GE(eventAt - lastDealAt, 0.5 - 1e-9);
    EXPECT_LT(eventAt - lastDealAt, 0.5 + frame + 1e-9);

    deck->dealNext(0, 0, 0, true, true, false, false, true);
    // One second of frames, long enough for the deal and the half second before its event.
    for (int f = 0; f < 60; ++f) {
        deck->update(frame);
    }
    EXPECT_EQ(events, 2); // a new batch has its own event
}

TEST_F(cDeckTest, TheStackLeansUpAndLeftWithTheNextCardOnTop) {
    auto deck = deckOf(10);
    deck->dealNext(0, 0, 0, true, true);
    deck->dealNext(0, 0, 0, true, true);
    deck->stackRemainingCards(0.02, 0.02);
    const auto& cards = deck->getCards();
    // Cards 0 and 1 are dealt and stay out of the stack. Card 2 is next, so it lies on top and
    // leans furthest, while the last card rests exactly on the deck's place.
    EXPECT_EQ(cards[2]->x(), 510);
    EXPECT_EQ(cards[2]->y(), 98);
    EXPECT_EQ(deck->getChildAt(deck->numChildren() - 1), cards[2]);
    EXPECT_EQ(cards[9]->x(), 512);
    EXPECT_EQ(cards[9]->y(), 100);

    auto animated = deckOf(3);
    animated->stackRemainingCards(0.18, 0.18, 900, 500, 0.1, 0.05);
    // The card jumps to the starting point at once, before its delay has run.
    EXPECT_EQ(animated->getCards()[0]->x(), 900);
    platform::Juggler::instance().advanceTime(1);
    EXPECT_EQ(animated->getCards()[0]->x(), 511); // trunc(512 - 2 * 0.18)
}

TEST_F(cDeckTest, UndealingPutsTheLastDealtCardBackOnTop) {
    auto deck = deckOf(4);
    deck->stackRemainingCards(0.18, 0.18);
    auto first = deck->dealNext(300, 300, 0, true, true);
    // undealCard() answers not the card it takes back but the one dealt before it, which is now
    // the last one out; null means no dealt card remains.
    EXPECT_EQ(deck->undealCard(), nullptr);
    EXPECT_EQ(deck->getDealIndex(), 0);
    EXPECT_EQ(deck->getChildAt(deck->numChildren() - 1), first);
    EXPECT_EQ(first->x(), 511); // trunc(512 - 3 * 0.18)

    deck->dealNext(0, 0, 0, true, true);
    auto second = deck->dealNext(0, 0, 0, true, true);
    EXPECT_EQ(deck->undealCard(), first);
    EXPECT_EQ(deck->getChildAt(deck->numChildren() - 1), second);
    EXPECT_EQ(deck->undealCard(), nullptr);
    EXPECT_EQ(deck->undealCard(), nullptr); // nothing dealt: nothing changes
    EXPECT_EQ(deck->getDealIndex(), 0);
}

TEST_F(cDeckTest, TakingCardsFromAnotherDeck) {
    int presses = 0;
    auto layout = deckOf(10);
    auto stock = std::make_shared<cDeck>(
        900, 500, [&](const std::shared_ptr<cCard>&) { ++presses; }, false);
    // Cards are moved, not copied: they leave the front of the source in order and their
    // parentDeck changes to the new owner.
    stock->initFromDeck(*layout, 4);
    EXPECT_EQ(namesOf(stock->getCards()), (std::vector<std::string>{"1/0", "2/0", "3/0", "4/0"}));
    EXPECT_EQ(layout->getCards().size(), 6u);
    EXPECT_EQ(stock->getCards()[0]->parentDeck, stock.get());
    // The six cards left in the source join the four already here, which makes ten.
    stock->initFromDeck(*layout, 20); // more than the source holds: what there is
    EXPECT_EQ(stock->getCards().size(), 10u);

    auto card = stock->dealNext(0, 0, 0, true, true, true, true);
    zelEvent down(zelEvent::MOUSE_DOWN);
    // The card came from a deck with an empty callback, so this one call shows that presses now go
    // to the stock's own callback.
    card->dispatchEvent(down);
    EXPECT_EQ(presses, 1);

    EXPECT_EQ(nameOf(*stock->getNextCardNoAlter()), "2/0");
    // The next card is changed where it lies, without being dealt, so the same look-ahead now
    // reads 0/5.
    stock->alterNextCard(0, cCard::WEAPON);
    EXPECT_EQ(nameOf(*stock->getNextCardNoAlter()), "0/5");
}

TEST_F(cDeckTest, TheDeckIsClickableOnceItsCardsStopMoving) {
    auto deck = deckOf(2);
    deck->dealNext(200, 200, 0, true, false);
    deck->bClickable = false;
    // update() only checks for motion. The juggler has not advanced, so the card is still in
    // flight and the flag stays false.
    deck->update(0.1);
    EXPECT_FALSE(deck->bClickable);
    platform::Juggler::instance().advanceTime(1);
    deck->update(0.1);
    EXPECT_TRUE(deck->bClickable);
}

TEST_F(cDeckTest, ABackChangeShowsOnEveryDealtCard) {
    auto deck = deckOf(2);
    auto card = deck->dealNext(0, 0, 0, true, true);
    cCard::staticBackShadow = zelTexture::fromLinkage("back5");
    cCard::staticBackNoShadow = zelTexture::fromLinkage("back5_noshadow");
    deck->updateCardBacks();
    EXPECT_EQ(card->backImage()->zeltexture(), cCard::staticBackShadow);
    // A card still in the deck's list but in no display list (the rescue deck's) takes the new back too,
    // and shows it once it is stacked elsewhere.
    const auto& waiting = deck->getCards()[1];
    ASSERT_EQ(waiting->parent(), nullptr);
    EXPECT_EQ(waiting->backImage()->zeltexture(), cCard::staticBackNoShadow);
    // These textures are static and outlive the test, so they are cleared for the cards built
    // after it.
    cCard::staticBackShadow = nullptr;
    cCard::staticBackNoShadow = nullptr;
}

TEST_F(cDeckTest, DestroyTakesTheCardsAlong) {
    auto parent = std::make_shared<zelSprite>();
    auto deck = deckOf(3);
    parent->addChild(deck);
    auto card = deck->dealNext(0, 0, 0, true, true);
    deck->destroy();
    // The local pointer keeps the card alive after the deck has let go of it, so its parent can
    // still be read.
    EXPECT_EQ(card->parent(), nullptr);
    EXPECT_EQ(deck->parent(), nullptr);
    EXPECT_TRUE(deck->getCards().empty());
}

} // namespace
