#pragma once
// Cards built from the game's real pictures (the full-size set, loaded once per test process), and a clean
// slate of the class-wide state of cards, decks and the undo store for each test.
#include "framework/display/zelImage.h"
#include "platform/tween/Juggler.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cUndoStack.h"
#include "src/rand/cSystemRandom.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

struct CardTest : ::testing::Test {
    void SetUp() override {
        loadGameArt();
        reset();
    }
    void TearDown() override { reset(); }
    static void reset() {
        cCard::bDoingPreset = false;
        cCard::bDrawUnderLine = false;
        cCard::staticBackShadow = nullptr;
        cCard::staticBackNoShadow = nullptr;
        cDeck::rand = nullptr;
        cDeck::bonusAmount = nullptr;
        cSystemRandom::source = nullptr;
        cUndoStack::putJokerBack = nullptr;
        cUndoStack::pushCallbackUpdate = nullptr;
        cUndoStack::sprUndo.reset();
        cUndoStack::disable();
        cUndoStack::initUndoStack(1);
        platform::Juggler::instance().purge();
    }
    // A power-up held for the game being started.
    static void holdBonus(std::int32_t id) {
        cDeck::bonusAmount = [id](std::int32_t asked) { return asked == id ? 1.0 : 0.0; };
    }
};
