// The start across frames, the frame timer's one-frame-late rule and the root's abstract members.
#include "framework/display/zelMain.h"
#include "framework/display/zelMainRoot.h"
#include "framework/display/zelTimer.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// A root that records when it is called and what dt each update receives.
class RecordingRoot : public zelMainRoot {
public:
    // Keeps the stage's frame count at the moment of the call, so a test can tell which frame ran
    // it.
    void init() override {
        initFrame = platform::NativeStage::instance().frameCount();
        gameReady();
        gameReady(); // twice: one update per frame all the same
    }
    // Records dt before the reset check, so resetAtUpdate counts from 1: with 3, the third update
    // stores its own dt first, then resets and reads zelTimer::dt back within the same call.
    void update(double dt) override {
        seen.push_back(dt);
        if (resetAtUpdate == static_cast<int>(seen.size())) {
            zelTimer::reset();
            dtAfterReset = zelTimer::dt;
        }
    }
    void pause(platform::Event*, bool) override {}
    void resume() override {}

    long initFrame = -1;
    std::vector<double> seen;
    // -1 matches no update, since seen holds at least one entry when the two are compared.
    int resetAtUpdate = -1;
    // Starts at -1 so that a 0 can only have come from reading the timer after the reset.
    double dtAfterReset = -1;
};

// Drives zelMain by hand on a virtual clock: a test picks the milliseconds of each frame, so the
// dt values that reach the root can be stated exactly.
struct FrameLoop : ::testing::Test {
    void SetUp() override {
        platform::resetServices();
        platform::Clock::useVirtual(true);
        platform::NativeStage::instance().reset(1024, 600);
        pagesLeft = 5;
        zelMain::atlasInitLoader = [this] { ++armed; };
        // With a context, five calls find pagesLeft at 5 down to 1 and return false; the sixth
        // finds 0 and returns true. Without one, && stops before the decrement and no page is used
        // up.
        zelMain::atlasInitNext = [this] { return zelMain::_engine->hasContext() && pagesLeft-- <= 0; };
    }
    // The app goes first, while its loaders and services still stand. The loaders are static and
    // capture this fixture, so they must be cleared before it dies.
    void TearDown() override {
        app.reset();
        zelMain::atlasInitLoader = nullptr;
        zelMain::atlasInitNext = nullptr;
        platform::resetServices();
    }
    void startApp() {
        app = std::make_unique<zelMain>([this] {
            auto r = std::make_shared<RecordingRoot>();
            root = r.get();
            return r;
        });
        ASSERT_TRUE(zelMain::_engine->createSoftwareContext());
    }
    // The clock moves before the frame runs, so ms is the time between the previous frame and this
    // one.
    void frame(double ms) {
        platform::Clock::advance(ms);
        platform::NativeStage::instance().frame();
    }
    std::unique_ptr<zelMain> app;
    // Does not own the root: the shared_ptr goes to the app, so this is null until the factory has
    // run and must not be used after app is reset.
    RecordingRoot* root = nullptr;
    int pagesLeft = 5;
    int armed = 0;
};

TEST_F(FrameLoop, PagesLoadOnFiveFramesInitOnTheSixthAndUpdatesStartAfter) {
    startApp();
    EXPECT_EQ(armed, 1);
    EXPECT_EQ(root, nullptr); // built on the frame loop, after the entry object's own start
    frame(10);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(zelMainRoot::thisPtr, root);
    for (int i = 2; i <= 6; ++i) {
        frame(10);
    }
    EXPECT_EQ(root->initFrame, 6);
    EXPECT_TRUE(root->seen.empty());
    frame(10); // the first engine frame after init
    frame(25);
    frame(40);
    // These 10 ms are missing from the list below: dt runs one frame late, so the 25 ms frame is
    // seen in the 40 ms one, and the 40 in this one.
    frame(10);
    // 0, 0, then the interval between the first two timer updates, then the one after.
    EXPECT_EQ(root->seen, (std::vector<double>{0, 0, 0.025, 0.04}));
}

TEST_F(FrameLoop, AResetOutsideAnUpdateMakesTheNextTwoUpdatesSeeZero) {
    startApp();
    // Six frames load and run init, the seventh brings the first update.
    for (int i = 0; i < 7; ++i) {
        frame(10);
    }
    frame(20);
    frame(30);
    ASSERT_EQ(root->seen.size(), 3u);
    EXPECT_DOUBLE_EQ(root->seen.back(), 0.02);
    zelTimer::reset(); // from a touch, a timer or a service callback
    frame(10);
    frame(15);
    frame(30);
    // The 10 and 15 ms frames after the reset both see 0; the 30 ms frame then sees the 15.
    EXPECT_EQ(root->seen, (std::vector<double>{0, 0, 0.02, 0, 0, 0.015}));
}

TEST_F(FrameLoop, AResetInsideAnUpdateZeroesTheRestOfItAndTheNextUpdate) {
    startApp();
    // One frame builds the root, which the next line needs.
    frame(10);
    root->resetAtUpdate = 3;
    for (int i = 0; i < 6; ++i) {
        frame(10);
    }
    frame(20);
    frame(30); // update 3 sees 0.02 and resets
    frame(40);
    frame(50);
    EXPECT_DOUBLE_EQ(root->dtAfterReset, 0);
    // Only one zero follows the reset here, against two when it comes between frames: the 40 ms
    // frame sees 0 and the 50 ms frame already sees 0.04.
    EXPECT_EQ(root->seen, (std::vector<double>{0, 0, 0.02, 0, 0.04}));
}

TEST_F(FrameLoop, AStoppedEngineSendsNoFrameUpdatesWhileTimersRunOn) {
    startApp();
    for (int i = 0; i < 9; ++i) {
        frame(10);
    }
    std::size_t before = root->seen.size();
    int timerCalls = 0;
    // Due within the first 10 ms frame after the stop; it fires once, so the second frame adds
    // nothing.
    platform::Timers::setTimeout(5, [&] { ++timerCalls; });
    zelMain::_engine->stop();
    frame(10);
    frame(10);
    EXPECT_EQ(root->seen.size(), before);
    EXPECT_EQ(timerCalls, 1);
    zelMain::_engine->start();
    frame(10);
    EXPECT_EQ(root->seen.size(), before + 1);
}

TEST(zelMainRootBase, TheAbstractMembersThrowTheirMessages) {
    zelMainRoot base;
    // Turns a call that does not throw into "no error", so a missing exception shows up as a plain
    // text mismatch.
    auto message = [](auto fn) {
        try {
            fn();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { base.init(); }), "You must override the init() function.");
    EXPECT_EQ(message([&] { base.update(0.1); }), "You must override the update(dt:Number) function.");
    EXPECT_EQ(message([&] { base.pause(); }), "You must override the pause() function.");
    EXPECT_EQ(message([&] { base.resume(); }), "You must override the resume() function.");
    EXPECT_NO_THROW(base.pauseSystem());
    EXPECT_NO_THROW(base.resumeSystem());
}

} // namespace
