// The clock of a timed level: 300 seconds plus the bought time, down to exactly 0, raised by a rescue.
#include "src/deck/cLevelClock.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelClock, ALevelRunsFromItsStartTimeDownToExactlyZero) {
    struct Case {
        double bonus;
        double start;
    };
    for (const Case c : {Case{0, 300}, Case{60, 360}}) {
        SCOPED_TRACE(c.bonus);
        cLevelClock clock;
        clock.startLevel(c.bonus);
        EXPECT_EQ(clock.time, c.start);
        EXPECT_EQ(clock.maxTime, c.start);
        // Frames of 1/60 s: the time is up in the frame that crosses 0, never before and never below.
        const int frames = static_cast<int>(c.start * 60);
        int upAt = -1;
        for (int frame = 1; frame <= frames + 2 && upAt < 0; ++frame) {
            if (clock.tick(1.0 / 60)) {
                upAt = frame;
            }
            ASSERT_GE(clock.time, 0);
        }
        EXPECT_GE(upAt, frames);
        EXPECT_LE(upAt, frames + 1);
        EXPECT_EQ(clock.time, 0);
        EXPECT_TRUE(clock.tick(0.5)); // it stays up until a rescue
    }
}

TEST(LevelClock, ATimeRescueAddsAndRaisesTheMaximum) {
    cLevelClock clock;
    clock.startLevel(0);
    clock.tick(400); // a long frame does not go below 0
    EXPECT_EQ(clock.time, 0);
    clock.addRescueTime(45);
    EXPECT_EQ(clock.time, 45);
    EXPECT_EQ(clock.maxTime, 300);
    EXPECT_FALSE(clock.tick(1));
    clock.addRescueTime(300);
    EXPECT_EQ(clock.time, 344);
    EXPECT_EQ(clock.maxTime, 344);
    // Every level starts afresh, without what the rescues added.
    clock.startLevel(0);
    EXPECT_EQ(clock.time, 300);
    EXPECT_EQ(clock.maxTime, 300);
}

} // namespace
