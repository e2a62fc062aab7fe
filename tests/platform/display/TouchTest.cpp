/*
 * Drives a touch processor over a small stage and checks which listeners hear which phase. The
 * button's quad starts at x 0 and the other at x 500, each 100 wide, so a touch at x 50 or 550
 * picks one of them. Listeners append "who:phase" to a shared log that tests compare whole, so
 * order and surplus events count too.
 */
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

struct Touches : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 600);
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<Quad> face = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> other = std::make_shared<Quad>(100, 100);
    // Built from *stage, so it has to stay declared after stage: members are initialised in
    // declaration order.
    TouchProcessor touches{*stage};
    std::vector<std::string> log;

    void SetUp() override {
        stage->addChild(button);
        button->addChild(face);
        stage->addChild(other);
        other->setX(500);
        auto record = [this](const char* who) {
            return [this, who](Event& e) {
                auto& te = static_cast<TouchEvent&>(e);
                // Only the first touch is logged, so an event carrying several touches still adds
                // one entry.
                const Touch& t = te.touches().front();
                log.push_back(std::string(who) + ":" + touchPhaseName(t.phase));
            };
        };
        button->addEventListener(Event::TOUCH, record("button"));
        other->addEventListener(Event::TOUCH, record("other"));
    }
};

TEST_F(Touches, APressKeepsItsTargetUntilItEndsWhereverThePointerGoes) {
    touches.touch(0, TouchPhase::Began, 50, 50);
    touches.touch(0, TouchPhase::Moved, 550, 50); // over the other quad now
    touches.touch(0, TouchPhase::Ended, 550, 50);
    // The press at 50 binds the touch to the button, so the move and release at 550 still go
    // there. The other quad gets its hover only once the press is over.
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:moved", "button:ended", "other:hover"}));
}

TEST_F(Touches, HoverTellsTheNodeThePointerLeft) {
    touches.touch(0, TouchPhase::Hover, 50, 50);
    touches.touch(0, TouchPhase::Hover, 550, 50);
    touches.pointerLeft();
    // The second "button:hover" comes from the move to 550, the second "other:hover" from
    // pointerLeft.
    EXPECT_EQ(log, (std::vector<std::string>{"button:hover", "button:hover", "other:hover", "other:hover"}));
}

TEST_F(Touches, EventsCarryEveryCurrentTouchAndAnswerWhichAreOnANode) {
    const TouchEvent* seen = nullptr;
    bool onButton = false, onOther = true;
    other->addEventListener(Event::TOUCH, [&](Event& e) {
        seen = static_cast<TouchEvent*>(&e);
        onOther = seen->interactsWith(other.get());
        onButton = seen->getTouch(button.get()) != nullptr;
        // The first press goes to the button, so this listener first runs for the second press,
        // when both touches are down.
        EXPECT_EQ(seen->touches().size(), 2u);
    });
    touches.touch(1, TouchPhase::Began, 50, 50);
    touches.touch(2, TouchPhase::Began, 550, 50);
    EXPECT_TRUE(onOther);
    EXPECT_TRUE(onButton);
}

TEST_F(Touches, MovesAndReleasesWithoutAPressAreIgnored) {
    touches.touch(0, TouchPhase::Moved, 50, 50);
    touches.touch(0, TouchPhase::Ended, 50, 50);
    EXPECT_TRUE(log.empty());
}

} // namespace
