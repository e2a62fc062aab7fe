// The one-step undo store: what a step keeps, how a pop puts the cards back, and its limits.
#include "tests/support/CardFixture.h"

#include "framework/display/zelSprite.h"
#include "framework/textures/zelTexture.h"

#include <vector>

namespace {

struct UndoStack : CardTest {
    std::shared_ptr<zelSprite> table = std::make_shared<zelSprite>();
    std::shared_ptr<zelSprite> undoButton = std::make_shared<zelSprite>();
    std::shared_ptr<cDeck> layout;
    std::shared_ptr<cDeck> stock;
    std::shared_ptr<cCard> open; // the open card on the waste pile

    void SetUp() override {
        CardTest::SetUp();
        layout = std::make_shared<cDeck>(512, 100, cDeck::CardCallback{}, false);
        for (int i = 0; i < 6; ++i) {
            layout->newCardFromSequence();
        }
        table->addChild(layout);
        for (int i = 0; i < 3; ++i) {
            auto card = layout->dealNext(100 + 100 * i, 200, 0, true, true, true, true);
            card->startRotation = 5 * i;
            card->setRotation(card->startRotation);
        }
        stock = std::make_shared<cDeck>(900, 500, cDeck::CardCallback{}, false);
        stock->initFromDeck(*layout, 3);
        stock->stackRemainingCards(0.18, 0.18);
        table->addChild(stock);
        open = stock->dealNext(600, 500, 0, true, true, true);
        cUndoStack::sprUndo = undoButton;
        cUndoStack::initUndoStack(1);
        cUndoStack::enable();
    }

    // A draw from the stock, recorded as the games record it.
    std::shared_ptr<cCard> draw() {
        auto next = stock->getNextCardNoAlter();
        cUndoStack::addCard(next, open);
        cUndoStack::addCard(open);
        cUndoStack::addScores(100, 2, 3, 4);
        auto card = stock->dealNext(600, 500, 0, true, true, true);
        open = card;
        cUndoStack::pushStack();
        return card;
    }
    // A match of a layout card onto the open card.
    void match(const std::shared_ptr<cCard>& card) {
        cUndoStack::addCard(card, open);
        cUndoStack::addCard(open);
        cUndoStack::addScores(200, 1, 1, 1);
        card->bPlayed = true;
        card->setX(600);
        card->setY(500);
        open = card;
        cUndoStack::clickedUndoCount = 0; // a move that is not an undo
        cUndoStack::pushStack();
    }
};

TEST_F(UndoStack, ADrawUndoneGoesBackOnTopOfItsStackFaceDown) {
    auto before = open;
    EXPECT_FALSE(undoButton->visible());
    auto drawn = draw();
    EXPECT_TRUE(undoButton->visible());
    EXPECT_TRUE(cUndoStack::undoAvailable());

    auto step = cUndoStack::popStack();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->playCard, before);
    EXPECT_EQ(step->score, 100);
    EXPECT_EQ(step->scoreMult, 2);
    EXPECT_EQ(step->sequence, 3);
    EXPECT_EQ(step->largestSequence, 4);
    EXPECT_TRUE(cUndoStack::bWasDeckCard);
    EXPECT_FALSE(drawn->dealt());
    EXPECT_FALSE(drawn->showingFace());
    EXPECT_EQ(drawn->backImage()->zeltexture()->linkage, zelTexture::fromLinkage("back0_noshadow")->linkage);
    EXPECT_EQ(stock->getNextCardNoAlter(), drawn);
    EXPECT_EQ(stock->getChildAt(stock->numChildren() - 1), drawn);
    EXPECT_FALSE(undoButton->visible());
    EXPECT_EQ(cUndoStack::clickedUndoCount, 1);
}

TEST_F(UndoStack, OnlyTheLastMoveCanBeUndoneAndOnlyOnce) {
    auto cards = layout->getCards();
    draw();
    match(cards[2]);
    auto step = cUndoStack::popStack();
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(cUndoStack::bWasDeckCard); // the match dealt nothing back
    EXPECT_FALSE(cards[2]->bPlayed);
    EXPECT_EQ(cards[2]->x(), 300);
    EXPECT_EQ(cUndoStack::popStack(), nullptr);
    EXPECT_EQ(cUndoStack::clickedUndoCount, 1);
}

TEST_F(UndoStack, NothingHappensWhileDisabledOrEmpty) {
    EXPECT_EQ(cUndoStack::popStack(), nullptr);
    EXPECT_EQ(cUndoStack::clickedUndoCount, 0);

    cUndoStack::disable();
    cUndoStack::addCard(layout->getCards()[0], open);
    cUndoStack::addScores(7, 1, 1, 1); // kept even while disabled
    cUndoStack::pushStack();
    EXPECT_EQ(cUndoStack::undoIndex, 0);
    EXPECT_FALSE(undoButton->visible());
    cUndoStack::enable();
    cUndoStack::pushStack();
    auto step = cUndoStack::popStack();
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->cardStates.empty());
    EXPECT_EQ(step->playCard, nullptr);
    EXPECT_EQ(step->score, 7);

    draw();
    cUndoStack::disable();
    EXPECT_FALSE(cUndoStack::undoAvailable());
    EXPECT_EQ(cUndoStack::popStack(), nullptr);
}

TEST_F(UndoStack, AStepAfterAnUndoStartsEmpty) {
    auto cards = layout->getCards();
    // A draw that empties a deal deck names it; the undo gives it back once, and never again.
    cUndoStack::addDeck(stock);
    cUndoStack::addPrevRowAddIndex(2);
    draw();
    auto first = cUndoStack::popStack();
    EXPECT_EQ(first->dealDeck, stock);
    EXPECT_EQ(first->prevRowAddIndex, 2);
    match(cards[1]);
    auto second = cUndoStack::popStack();
    EXPECT_EQ(second->dealDeck, nullptr);
    EXPECT_EQ(second->prevRowAddIndex, -1);
    EXPECT_EQ(second->cardStates.size(), 0u); // handed over: the pop keeps no claim on it
}

TEST_F(UndoStack, AShakenCardComesBackAtItsLaidOutRotationAndOnTop) {
    auto cards = layout->getCards();
    cards[1]->setRotation(27); // in the middle of a shake
    cUndoStack::addCard(cards[1], open);
    cUndoStack::addCard(cards[0]);
    cUndoStack::pushStack();
    cards[1]->setRotation(40);
    cards[0]->setAlpha(0.2);
    cUndoStack::popStack();
    EXPECT_NEAR(cards[1]->rotation(), 5, 1e-9);
    EXPECT_EQ(cards[0]->alpha(), 1);
    // The first card recorded ends on top of the cards put back.
    EXPECT_GT(layout->getChildIndex(cards[1].get()), layout->getChildIndex(cards[0].get()));
}

TEST_F(UndoStack, TakingBackAPileJokerPutsItOnThePileAndCostsNoUndo) {
    std::vector<std::shared_ptr<cCard>> pile;
    cUndoStack::putJokerBack = [&](const std::shared_ptr<cCard>& c) { pile.push_back(c); };
    auto joker = std::make_shared<cCard>(0, cCard::JOKER);
    table->addChild(joker);
    cUndoStack::addCard(open);
    cUndoStack::addCard(joker, open);
    joker->bPlayed = true;
    cUndoStack::pushStack();
    cUndoStack::popStack();
    EXPECT_EQ(pile.size(), 1u);
    EXPECT_FALSE(joker->bPlayed);
    EXPECT_EQ(cUndoStack::clickedUndoCount, 0);

    // A joker dealt from a deck (the extra-jokers power-up) is restored like any other card.
    auto dealtJoker = layout->getCards()[0];
    dealtJoker->initCard(0, cCard::JOKER);
    cUndoStack::addCard(dealtJoker, open);
    dealtJoker->bPlayed = true;
    cUndoStack::pushStack();
    cUndoStack::popStack();
    EXPECT_EQ(pile.size(), 1u);
    EXPECT_EQ(cUndoStack::clickedUndoCount, 1);
}

TEST_F(UndoStack, TheRowsGridIsRecordedAndGivenBack) {
    auto cards = layout->getCards();
    cUndoStack::Grid rows{};
    rows[0][0] = cards[0];
    rows[0][1] = cards[1];
    cUndoStack::addRows(&rows);
    cUndoStack::addRows(nullptr); // games without rows
    cUndoStack::pushStack();
    rows[0][0] = nullptr;
    rows[5][9] = cards[2];
    cards[0]->setY(389);
    auto step = cUndoStack::popStack(&rows);
    EXPECT_EQ(rows[0][0], cards[0]);
    EXPECT_EQ(rows[5][9], nullptr);
    EXPECT_EQ(cards[0]->y(), 200);
    EXPECT_EQ(step->visibleRows[0][0], nullptr); // the record's cells are emptied into the game's
}

TEST_F(UndoStack, PushesTellTheGameAndAResetForgetsTheStep) {
    int pushes = 0;
    cUndoStack::pushCallbackUpdate = [&] { ++pushes; };
    draw();
    EXPECT_EQ(pushes, 1);
    cUndoStack::clickedUndoCount = 3;
    cUndoStack::resetUndoStack();
    EXPECT_FALSE(undoButton->visible());
    EXPECT_EQ(cUndoStack::clickedUndoCount, 3);
    EXPECT_EQ(cUndoStack::popStack(), nullptr);
    cUndoStack::initUndoStack(1);
    EXPECT_EQ(cUndoStack::clickedUndoCount, 0);
}

TEST_F(UndoStack, ALargerRingDropsItsOldestStep) {
    cUndoStack::initUndoStack(2);
    auto cards = layout->getCards();
    match(cards[0]);
    match(cards[1]);
    match(cards[2]);
    EXPECT_EQ(cUndoStack::undoIndex, 2);
    cUndoStack::popStack();
    cUndoStack::popStack();
    EXPECT_EQ(cUndoStack::popStack(), nullptr);
    EXPECT_TRUE(cards[0]->bPlayed); // the oldest move fell out of the ring
    EXPECT_FALSE(cards[1]->bPlayed);
    EXPECT_FALSE(cards[2]->bPlayed);
}

TEST_F(UndoStack, TheCardUnderTheOpenCardSurvivesTheRestOfTheStep) {
    // A match while a card lies under the open one (a scepter on the waste pile): the move's first call
    // names it, the later calls of the same step do not.
    auto cards = layout->getCards();
    auto under = stock->getNextCardNoAlter();
    cUndoStack::addCard(cards[2], open, under);
    cUndoStack::addCard(open);
    cUndoStack::Grid rows{};
    rows[0][0] = cards[1];
    cUndoStack::addRows(&rows);
    cUndoStack::pushStack();
    auto step = cUndoStack::popStack();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->playCard, open);
    EXPECT_EQ(step->prevPlayCard, under);

    // A move with nothing under the open card keeps none, even after an undo left one in the old record.
    cUndoStack::addCard(cards[2], open);
    cUndoStack::pushStack();
    step = cUndoStack::popStack();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->prevPlayCard, nullptr);
}

} // namespace
