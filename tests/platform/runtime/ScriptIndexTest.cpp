/*
 * Builds an index from script events given out of frame order and checks two lookups on it: the
 * events of one frame, and the next frame that has any. Both are asked of the same index, and an
 * index with no events must answer them too.
 */
#include "platform/runtime/ScriptIndex.h"

#include <gtest/gtest.h>

namespace {

using platform::ScriptEvent;
using platform::ScriptIndex;

ScriptEvent event(long frame, int line) {
    ScriptEvent e;
    e.frame = frame;
    e.line = line;
    return e;
}

TEST(ScriptIndex, EachFrameGetsItsOwnEventsInTheOrderGiven) {
    ScriptIndex index({event(5, 1), event(2, 2), event(5, 3), event(9, 4), event(2, 5), event(5, 6)});
    EXPECT_EQ(index.size(), 6u);
    struct Case {
        long frame;
        std::vector<int> lines;
        long next; // the next frame with events
    };
    const Case cases[] = {{1, {}, 2},  {2, {2, 5}, 5}, {3, {}, 5},         {5, {1, 3, 6}, 9},
                          {9, {4}, 0}, {10, {}, 0},    {100000000, {}, 0}, {0, {}, 2}};
    // Frames asked in any order, and twice: the index does not move along as it answers.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            std::vector<int> lines;
            for (const ScriptEvent& e : index.at(c.frame)) {
                EXPECT_EQ(e.frame, c.frame);
                lines.push_back(e.line);
            }
            EXPECT_EQ(lines, c.lines) << "frame " << c.frame;
            EXPECT_EQ(index.nextFrameAfter(c.frame), c.next) << "frame " << c.frame;
        }
    }
    EXPECT_TRUE(ScriptIndex().at(1).empty());
    EXPECT_EQ(ScriptIndex().nextFrameAfter(1), 0);
}

} // namespace
