// The preset and collect rounds: each layout card's start from its face field, the set-up, the "Needed"
// counter with the undo, and the state check.
#include "src/scenes/map/cPresetRoom.h"

#include "src/deck/cUndoStack.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using P = cPresetRoom;

TEST(PresetRoom, FaceFields) {
    struct Case {
        std::string_view face;
        bool bCollect;
        bool bFaceUp;
        std::int32_t webs;
        bool bGolden, bNeeded;
    };
    const Case cases[] = {
        {"true", false, true, 0, false, false},       {"false", false, false, 0, false, false},
        {"spiderweb", false, false, 3, false, false}, {"spiderweb", true, false, 3, false, false},
        {"collect", true, false, 0, true, true},      {"collect", false, false, 0, true, false}, // golden, not counted
        {"", true, false, 0, false, false},           {"TRUE", false, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const P::CardStart s = P::cardStart(c.face, 3, c.bCollect);
        EXPECT_EQ(s.bFaceUp, c.bFaceUp);
        EXPECT_EQ(s.webLayers, c.webs);
        EXPECT_EQ(s.bGolden, c.bGolden);
        EXPECT_EQ(s.bNeeded, c.bNeeded);
    }
    EXPECT_EQ(P::cardStart("spiderweb", 9, false).webLayers, 6);
    EXPECT_EQ(P::cardStart("spiderweb", -1, false).webLayers, 0); // no web: an ordinary card
    EXPECT_TRUE(P::isCollectLevel("Collect"));
    EXPECT_FALSE(P::isCollectLevel("Preset"));
}

TEST(PresetRoom, SetUp) {
    cRoomData room;
    room.webCoverage = 2;
    room.jokers = 1;
    room.difficulty = 1;
    room.matchesPerCard = 1.5;
    std::vector<std::string_view> faces(40, "false");
    for (std::size_t i : {3u, 9u, 14u, 20u, 33u}) {
        faces[i] = "collect";
    }
    faces[5] = "spiderweb";
    const P::Setup collect = P::setup(room, faces, true);
    EXPECT_EQ(collect.layoutCards, 40);
    EXPECT_EQ(collect.startCards, 26);
    EXPECT_EQ(collect.dealDecks, (std::vector<std::int32_t>{2, 24}));
    EXPECT_EQ(collect.packCards, 66);
    EXPECT_EQ(collect.needed, 5);
    EXPECT_EQ(collect.jokers, 1);
    EXPECT_EQ(P::setup(room, faces, false).needed, 0);
    EXPECT_EQ(P::setup(room, {}, true).startCards, 1); // never a round without a stock
}

class NeededCount : public ::testing::Test {
protected:
    void SetUp() override {
        cUndoStack::initUndoStack(1);
        cUndoStack::enable();
    }
    void TearDown() override {
        cUndoStack::disable();
        cUndoStack::initUndoStack(1);
    }
    // A match as the game closes it: the hook inside the move's undo step, then the push.
    static cNeededCount::Match match(cNeededCount& n, bool bGolden) {
        const cNeededCount::Match m = n.matchMade(bGolden);
        cUndoStack::pushStack();
        return m;
    }
};

TEST_F(NeededCount, CountsDownAndWinsAtZero) {
    cNeededCount n(true, 5);
    EXPECT_TRUE(n.shown());
    std::vector<std::int32_t> counts;
    for (int k = 0; k < 8; ++k) {
        const bool bGolden = k % 2 == 1 || k > 5;
        const cNeededCount::Match m = match(n, bGolden);
        EXPECT_EQ(m.bCounted, bGolden && counts.size() < 5);
        if (m.bCounted) {
            counts.push_back(n.count());
        }
        if (m.bWon) {
            break;
        }
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
    // A preset room counts nothing, and a collect room with no golden card never wins by its count.
    cNeededCount preset(false, 5);
    EXPECT_FALSE(preset.shown());
    EXPECT_FALSE(match(preset, true).bCounted);
    cNeededCount none(true, 0);
    EXPECT_FALSE(match(none, true).bWon);
    EXPECT_EQ(none.count(), 0);
}

TEST_F(NeededCount, UndoingAGoldenCardsPlayAndPlayingItAgainCountsItOnce) {
    cNeededCount n(true, 2);
    match(n, true);
    EXPECT_EQ(n.count(), 1);
    auto step = cUndoStack::popStack();
    ASSERT_TRUE(step);
    n.undone(*step);
    EXPECT_EQ(n.count(), 2);
    EXPECT_FALSE(match(n, true).bWon);
    EXPECT_EQ(n.count(), 1);
    // Undoing a move that changed no count leaves it.
    match(n, false);
    step = cUndoStack::popStack();
    ASSERT_TRUE(step);
    n.undone(*step);
    EXPECT_EQ(n.count(), 1);
    EXPECT_TRUE(match(n, true).bWon);
}

TEST(PresetRoom, StateCheck) {
    using S = P::State;
    EXPECT_EQ(P::state(true, false, false, false), S::Won);
    EXPECT_EQ(P::state(false, true, false, false), S::Playing);
    EXPECT_EQ(P::state(false, false, true, false), S::Playing);
    EXPECT_EQ(P::state(false, false, false, true), S::Playing);
    EXPECT_EQ(P::state(false, false, false, false), S::NoMatches);
}

} // namespace
