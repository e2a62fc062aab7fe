/*
 * Checks the easing curves and the Juggler that runs tweens, on a clock the tests move by hand.
 * The curve tests call the functions directly with a progress from 0 to 1. The others share a
 * fixture with a Juggler and one Quad: a tween or delayed call is handed to the Juggler,
 * advanceTime moves it on by the given step, and the test then reads the property, its callback
 * counters or the number of entries left. No real time passes, so the steps decide the exact
 * values.
 */
#include "platform/display/Quad.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(Transitions, EveryNamedCurveStartsAtZeroAndEndsAtOne) {
    const char* asked[] = {"linear",      "easeIn",        "easeOut",        "easeInOut",     "easeInBack",
                           "easeOutBack", "easeInOutBack", "easeOutElastic", "easeOutBounce", "easeInExpo",
                           "easeOutExpo", "easeInCubic",   "easeOutCubic",   "easeOutQuad",   "easeOutSine"};
    for (const char* name : asked) {
        EXPECT_TRUE(Transitions::has(name)) << name;
    }
    for (const auto& name : Transitions::names()) {
        TransitionFn f = Transitions::get(name);
        // The start gets a looser tolerance because an exponential curve such as 2^(10(x-1)) is
        // still about 0.00098 at 0, just inside 1e-3.
        EXPECT_NEAR(f(0), 0, 1e-3) << name;
        EXPECT_NEAR(f(1), 1, 1e-9) << name;
    }
    EXPECT_FALSE(Transitions::has("wobble"));
    // An unknown name still yields a callable curve, and it answers its input unchanged, as linear
    // does.
    EXPECT_DOUBLE_EQ(Transitions::get("wobble")(0.25), 0.25);
}

TEST(Transitions, CurvesHaveTheirKnownShapes) {
    // Values worked out by hand: easeIn is cubic, 0.5^3 = 0.125; easeInOut at 0.25 is half of
    // 0.5^3; easeOutSine at 1/3 is sin(30 degrees) = 0.5.
    struct Case {
        const char* name;
        double at, value;
    } cases[] = {
        {"linear", 0.5, 0.5},         {"easeIn", 0.5, 0.125},        {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.25, 0.0625},  {"easeOutQuad", 0.5, 0.75},    {"easeOutBounce", 1 / 2.75, 1},
        {"easeInExpo", 0.5, 0.03125}, {"easeOutSine", 1.0 / 3, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Transitions::get(c.name)(c.at), c.value, 1e-9) << c.name;
    }
    EXPECT_LT(Transitions::get("easeInBack")(0.3), 0);  // it pulls back first
    EXPECT_GT(Transitions::get("easeOutBack")(0.7), 1); // and overshoots on the way out
}

struct Tweens : ::testing::Test {
    Juggler juggler;
    // The fixture holds the single strong reference, so a test can end the target's life with one
    // reset().
    std::shared_ptr<Quad> node = std::make_shared<Quad>(10, 10);
};

TEST_F(Tweens, PropertiesMoveFromWhereTheyAreWhenTheTweenStartsAfterItsDelay) {
    int updates = 0, completes = 0;
    auto t = juggler.tween(node, 1.0, {{"x", 100}, {"alpha", 0}}, "linear", 0.5, [&] { ++completes; });
    t->onUpdate([&] { ++updates; });
    juggler.advanceTime(0.25);
    node->setX(50); // moved during the delay: the tween starts from here
    juggler.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(node->x(), 50);
    // Half of the duration has run since the delay ended: 50 + 0.5 * (100 - 50) = 75.
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(node->x(), 75);
    EXPECT_DOUBLE_EQ(node->alpha(), 0.5);
    juggler.advanceTime(2.0); // a long frame ends it exactly on the end value
    EXPECT_DOUBLE_EQ(node->x(), 100);
    EXPECT_EQ(completes, 1);
    // Four advances, three updates: the step that stayed inside the delay does not count, the one
    // landing exactly on its end does.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(juggler.count(), 0u);
    juggler.advanceTime(1.0);
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweens, AGoneTargetOrRemovedTweensNeverCallBack) {
    int calls = 0;
    auto other = std::make_shared<Quad>(1, 1);
    juggler.tween(node, 1.0, {{"y", 10}}, "easeOut", 0, [&] { ++calls; });
    juggler.tween(other, 1.0, {{"y", 10}}, "easeOut", 0, [&] { ++calls; });
    juggler.advanceTime(0.5);
    EXPECT_TRUE(juggler.containsTweens(node.get()));
    node.reset(); // the only owner lets go
    juggler.removeTweens(other.get());
    EXPECT_FALSE(juggler.containsTweens(other.get()));
    juggler.advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(juggler.count(), 0u);
    // At half time easeOut had reached 0.875 of the way, and removal leaves y there instead of
    // jumping to the end value.
    EXPECT_LT(other->y(), 10);
}

TEST_F(Tweens, PauseFreezesEveryTweenAndDelayedCall) {
    int fired = 0;
    juggler.tween(node, 1.0, {{"x", 10}});
    juggler.delayCall([&] { ++fired; }, 0.5);
    juggler.pause();
    // Paused time is not saved up: after resume() the tween is at 5, half way, not finished.
    juggler.advanceTime(5);
    EXPECT_DOUBLE_EQ(node->x(), 0);
    EXPECT_EQ(fired, 0);
    juggler.resume();
    juggler.advanceTime(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(node->x(), 5);
}

TEST_F(Tweens, DelayedCallsOfAGoneOwnerAreDropped) {
    int fired = 0;
    auto owner = makeOwnerToken();
    juggler.delayCall([&] { ++fired; }, 0.1, owner);
    owner.reset();
    juggler.advanceTime(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(Tweens, ANumberOfAnyHolderCanBeTweened) {
    struct Volume {
        double level = 1;
    };
    auto v = std::make_shared<Volume>();
    // End value 0 over a duration of 2, so one step of 1 takes level from 1 to 0.5.
    juggler.add(Tween::ofNumber(v, &Volume::level, 0.0, 2.0));
    juggler.advanceTime(1);
    EXPECT_DOUBLE_EQ(v->level, 0.5);
    v.reset();
    juggler.advanceTime(1); // nothing to write to any more, and no crash
    EXPECT_EQ(juggler.count(), 0u);
}

TEST_F(Tweens, RepeatsAndReversalsRunTheirCycles) {
    auto t = std::make_shared<Tween>(node, 1.0);
    t->animate("x", 10).setRepeatCount(3).setReverse(true);
    int done = 0;
    t->onComplete([&] { ++done; });
    juggler.add(t);
    // Three cycles of 1: time 1.5 is half way back, 2.5 half way forward again, and 3.5 is past
    // the end. The odd last cycle runs forward, so x rests at 10.
    juggler.advanceTime(1.5); // second cycle runs backwards
    EXPECT_DOUBLE_EQ(node->x(), 5);
    juggler.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(node->x(), 5);
    EXPECT_EQ(done, 0);
    juggler.advanceTime(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(node->x(), 10);
}

TEST_F(Tweens, ACompletionMayStartTheNextTweenOfTheSameTarget) {
    std::vector<std::string> order;
    juggler.tween(node, 0.5, {{"x", 10}}, "linear", 0, [&] {
        order.push_back("first");
        // Adding to the juggler from inside its own advanceTime must work; this tween starts from
        // x = 10, where the first one ended.
        juggler.tween(node, 0.5, {{"x", 0}}, "linear", 0, [&] { order.push_back("second"); });
    });
    juggler.advanceTime(0.5);
    juggler.advanceTime(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_DOUBLE_EQ(node->x(), 0);
}

} // namespace
