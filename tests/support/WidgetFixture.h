#pragma once
// A stage with a pointer for the widget tests: pictures registered by name, touches fed as the runtime
// feeds them, and the click and rollover hooks recorded in order with everything else that happens.
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain picture of w x h units, found by fromLinkage under that name from now on.
    platform::TexturePtr addPicture(const std::string& name, int w, int h);

    // Presses come from the mouse (touch 0, which hovers again where it is lifted) unless finger is set
    // to another touch id.
    void down(double x, double y) { pointer.touch(finger, platform::TouchPhase::Began, x, y); }
    void move(double x, double y) { pointer.touch(finger, platform::TouchPhase::Moved, x, y); }
    void up(double x, double y) { pointer.touch(finger, platform::TouchPhase::Ended, x, y); }
    void hover(double x, double y) { pointer.touch(0, platform::TouchPhase::Hover, x, y); }
    void leave() { pointer.pointerLeft(0); }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 600);
    platform::TouchProcessor pointer{*stage};
    // "rollover:ID", "click:ID", and whatever the test adds ("callback:ID", "mouse_click").
    std::vector<std::string> log;
    int finger = 0;
};
