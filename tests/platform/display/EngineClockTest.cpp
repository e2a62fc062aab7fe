#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;

// A stop (the system pause) followed by a start must not hand the time in between to the first frame.
TEST(EngineClock, TheFirstFrameAfterAStopAndStartAdvancesNothing) {
    Clock::useVirtual(true);
    Engine engine(NativeStage::instance(), nullptr);
    std::vector<double> seen;
    Engine::addFrameHook([&seen, &engine](double s) {
        if (Engine::current() == &engine) {
            seen.push_back(s);
        }
    });
    engine.start();
    engine.advanceFrame();
    Clock::advance(100);
    engine.advanceFrame();
    engine.stop();
    Clock::advance(60000); // a minute in the background
    engine.advanceFrame(); // stopped: nothing runs
    engine.start();
    engine.advanceFrame();
    Clock::advance(50);
    engine.advanceFrame();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_DOUBLE_EQ(seen[0], 0);
    EXPECT_DOUBLE_EQ(seen[1], 0.1);
    EXPECT_DOUBLE_EQ(seen[2], 0) << "the pause is not a frame";
    EXPECT_DOUBLE_EQ(seen[3], 0.05);
    Clock::useVirtual(false);
}

} // namespace
