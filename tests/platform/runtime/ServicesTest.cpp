/*
 * Drives timers, posted work and frame pollers by hand: a test registers callbacks, moves a
 * virtual clock forward and calls runFrame, and the callbacks run inside that call. The services
 * are shared by the whole process, so the fixture resets them before and after each test.
 */
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ServicesTest : ::testing::Test {
    void SetUp() override {
        platform::resetServices();
        platform::Clock::useVirtual(true);
    }
    void TearDown() override { platform::resetServices(); }
};

TEST_F(ServicesTest, TimersFireInDueOrderAndIntervalsRepeatWithoutBursts) {
    std::vector<std::string> fired;
    platform::Timers::setTimeout(50, [&] { fired.push_back("b"); });
    platform::Timers::setTimeout(20, [&] { fired.push_back("a"); });
    auto every = platform::Timers::setInterval(30, [&] { fired.push_back("i"); });
    platform::Clock::advance(19);
    platform::runFrame();
    EXPECT_TRUE(fired.empty());
    // The due times passed are 20, 30 and 50, hence a, i, b. The interval does not fire again for
    // 60 within the same frame.
    platform::Clock::advance(41); // now 60
    platform::runFrame();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "i", "b"}));
    platform::Clock::advance(1000); // a long stall: the interval fires once
    platform::runFrame();
    EXPECT_EQ(fired.size(), 4u);
    platform::Timers::clear(every);
    platform::Clock::advance(1000);
    platform::runFrame();
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_EQ(platform::Timers::pending(), 0u);
}

TEST_F(ServicesTest, CallbacksBoundToAGoneOwnerAreDropped) {
    int calls = 0;
    auto owner = platform::makeOwnerToken();
    platform::Timers::setTimeout(
        10, [&] { ++calls; }, owner);
    platform::post([&] { ++calls; }, owner);
    // Both callbacks are already waiting when the last owner token goes, so the check for a living
    // owner has to happen when they come due.
    owner.reset();
    platform::Clock::advance(20);
    platform::runFrame();
    EXPECT_EQ(calls, 0);
}

TEST_F(ServicesTest, PostedWorkRunsOnTheNextFrameNeverInsideThePost) {
    int calls = 0;
    platform::post([&] {
        ++calls;
        // Posting from inside posted work must not lengthen the current round, or work that posts
        // itself again would never let the frame end.
        platform::post([&] { ++calls; }); // waits for the frame after
    });
    EXPECT_EQ(calls, 0);
    platform::runFrame();
    EXPECT_EQ(calls, 1);
    platform::runFrame();
    EXPECT_EQ(calls, 2);
}

TEST_F(ServicesTest, PollersRunEveryFrameUntilRemoved) {
    int polls = 0;
    auto id = platform::addFramePoller([&] { ++polls; });
    platform::runFrame();
    platform::runFrame();
    platform::removeFramePoller(id);
    platform::runFrame();
    EXPECT_EQ(polls, 2);
}

TEST_F(ServicesTest, TimerMayClearItselfWhileFiring) {
    int calls = 0;
    platform::TimerId id = 0;
    // The lambda captures id by reference because the id is known only after setInterval returns.
    // It is set by the time the first frame runs the callback.
    id = platform::Timers::setInterval(10, [&] {
        ++calls;
        platform::Timers::clear(id);
    });
    platform::Clock::advance(100);
    platform::runFrame();
    platform::Clock::advance(100);
    platform::runFrame();
    EXPECT_EQ(calls, 1);
}

} // namespace
