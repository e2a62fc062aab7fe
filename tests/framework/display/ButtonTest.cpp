// The button's gestures as a player makes them: press, slide off, come back, lift; hover and leave;
// disabled; and what the caption and the pictures do meanwhile.
#include "tests/support/WidgetFixture.h"

#include "framework/display/zelButton.h"
#include "framework/events/zelEvent.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Cursor.h"

#include <gmock/gmock.h>

#include <ostream>
#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The button stands at (200, 100) and is 100 x 40: its stage rectangle is 200..300 x 100..140.
constexpr double INX = 250, INY = 120;
// Same x as the inside point, 160 units below the bottom edge at 140, so leaving depends on y
// alone.
constexpr double OUTX = 250, OUTY = 300;

// One pointer action at a stage position. Leaving the window has no position, so x and y may be
// left out.
struct Step {
    char kind; // d(own), m(ove), u(p), h(over), l(eave the window)
    double x = 0, y = 0;
};

// A row of the gesture table: the steps to play and the complete log they must produce, in order.
// The pointer id comes last with a default, so rows played with a finger can omit it.
struct Gesture {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> log;
    char picture;      // u(p), o(ver), d(own) at the end
    int pointerId = 1; // a finger; 0 is the mouse, which hovers again where it is lifted
};

// Names the case in test output instead of its bytes.
void PrintTo(const Gesture& g, std::ostream* os) {
    *os << g.name;
}

// What one completed tap logs, in order: the click hook, the callback, the event at the button,
// then the same event after it has bubbled to the stage.
const std::vector<std::string> TAP = {"click:play", "callback:play", "mouse_click", "stage:mouse_click"};

// Takes the first list by value and appends to that copy, so TAP stays intact and calls can be
// nested, as the two-tap row does.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// The member up, a picture, hides the fixture's method up(x, y). Tests therefore lift with
// WidgetFixture::up, while down and move can be called plainly; this is also why the third picture
// is called downPic.
class ButtonTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The pictures have to be registered before the button is built, because it finds them by
        // name. The pointers are kept so that tests can tell which one is showing.
        up = addPicture("btn", 100, 40);
        over = addPicture("btn_over", 100, 40);
        downPic = addPicture("btn_down", 100, 40);
        button = std::make_shared<zelButton>("btn", "btn_over", "btn_down");
        button->identifier = "play";
        // Only the callback and the two listeners write to the log here. The "rollover:" and
        // "click:" lines come from the fixture's sound hooks.
        button->cbFunc = [this](const std::string& id) { log.push_back("callback:" + id); };
        button->setX(200);
        button->setY(100);
        button->addEventListener(zelEvent::MOUSE_CLICK, [this](platform::Event&) { log.push_back("mouse_click"); });
        stage->addEventListener(zelEvent::MOUSE_CLICK, [this](platform::Event& e) {
            // Other buttons on the stage bubble their clicks here as well, so only those of the
            // fixture's own button are logged. Once a test resets button, the comparison is with
            // null.
            if (e.target() == button.get()) {
                log.push_back("stage:mouse_click");
            }
        });
        stage->addChild(button);
    }

    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
            case 'd':
                down(s.x, s.y);
                break;
            case 'm':
                move(s.x, s.y);
                break;
            case 'u':
                WidgetFixture::up(s.x, s.y);
                break;
            case 'h':
                hover(s.x, s.y);
                break;
            case 'l':
                leave();
                break;
            }
        }
    }

    char picture() const {
        // Compares texture pointers, not contents. An unknown texture gives '?', which matches no
        // expected letter and so fails the check.
        const auto& t = button->currentTexture();
        return t == up ? 'u' : t == over ? 'o' : t == downPic ? 'd' : '?';
    }

    platform::TexturePtr up, over, downPic;
    std::shared_ptr<zelButton> button;
};

namespace {

// Shorthands for the table: press, lift and move inside or outside the button. They carry no
// pointer; the row's pointerId decides whether a finger or the mouse plays them.
const Step D{'d', INX, INY}, U{'u', INX, INY}, M_OUT{'m', OUTX, OUTY}, U_OUT{'u', OUTX, OUTY}, M_IN{'m', INX, INY};

// The table is built from TAP, join and the steps above, so it must stay below them: objects at
// namespace scope are initialised in the order they are written. The edge rows use 200 + 100 = 300
// and 100 + 40 = 140, still inside, against 301, outside. A cancelled finger press ends on the up
// picture, so the next press rolls over again; a completed tap stays on over, so a second tap does
// not. The mouse hovers again after its lift, which adds a rollover in the come-back row.
const Gesture GESTURES[] = {
    {"release_inside", {D, U}, join({"rollover:play"}, TAP), 'o'},
    {"slide_off_and_lift", {D, M_OUT, U_OUT}, {"rollover:play"}, 'u'},
    {"slide_off_come_back_and_lift_on_it", {D, M_OUT, M_IN, U}, {"rollover:play"}, 'u'},
    {"mouse_slide_off_come_back_and_release_over_it", {D, M_OUT, M_IN, U}, {"rollover:play", "rollover:play"}, 'o', 0},
    {"mouse_release_inside_keeps_over", {D, U}, join({"rollover:play"}, TAP), 'o', 0},
    {"edges_count_as_inside", {D, {'m', 300, 140}, {'u', 300, 140}}, join({"rollover:play"}, TAP), 'o'},
    {"one_unit_past_the_edge_cancels", {D, {'m', 301, 140}, {'u', 301, 140}}, {"rollover:play"}, 'u'},
    {"cancelled_press_lets_the_next_press_roll_over_again",
     {D, M_OUT, U_OUT, D, U},
     join({"rollover:play", "rollover:play"}, TAP),
     'o'},
    {"two_taps_roll_over_once", {D, U, D, U}, join(join({"rollover:play"}, TAP), TAP), 'o'},
    {"hovering_mouse_shows_over_and_rolls_over_once",
     {{'h', INX, INY}, {'h', INX + 5, INY}},
     {"rollover:play"},
     'o',
     0},
    {"leaving_the_window_and_coming_back_rolls_over_again",
     {{'h', INX, INY}, {'l'}, {'h', INX, INY}},
     {"rollover:play", "rollover:play"},
     'o',
     0},
    {"hovering_off_the_button_shows_up", {{'h', INX, INY}, {'h', OUTX, OUTY}}, {"rollover:play"}, 'u', 0},
};

} // namespace

// ButtonTest already derives from the test base class, so just the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGestureTest, PlaysHooksCallbackAndClickInOrder) {
    const Gesture& g = GetParam();
    // The pointer id has to be set before the steps run, as the fixture's touch helpers take it
    // from this member.
    finger = g.pointerId;
    run(g.steps);
    EXPECT_THAT(log, ElementsAreArray(g.log));
    EXPECT_EQ(picture(), g.picture);
    EXPECT_FALSE(button->isDown());
}

// The row names become test names, so they must be unique and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Gestures, ButtonGestureTest, ::testing::ValuesIn(GESTURES),
                         [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PressShowsDownAndSlidingOffShowsOverUntilTheLift) {
    // A finger is chosen on purpose: the mouse would hover again where it is lifted, and the last
    // picture would be over instead of up.
    finger = 1;
    button->setText("Play");
    const auto& caption = button->caption();
    ASSERT_TRUE(caption);

    down(INX, INY);
    EXPECT_EQ(picture(), 'd');
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(platform::Cursor::get(), "button");
    EXPECT_DOUBLE_EQ(button->contents()->scaleX(), 1); // scaleWhenDown is 1 for every button
    // The caption rests at (20, 2): its box is 36 high for size 32, and (40 - 36) / 2 = 2. A press
    // moves it by 2 both ways, and sliding off takes that back before the lift.
    EXPECT_DOUBLE_EQ(caption->x(), 22);
    EXPECT_DOUBLE_EQ(caption->y(), 4);

    move(OUTX, OUTY);
    EXPECT_EQ(picture(), 'o');
    EXPECT_FALSE(button->isDown());
    EXPECT_DOUBLE_EQ(caption->x(), 20);
    EXPECT_DOUBLE_EQ(caption->y(), 2);

    move(INX, INY); // coming back does not press again
    EXPECT_EQ(picture(), 'o');
    EXPECT_FALSE(button->isDown());

    WidgetFixture::up(INX, INY);
    EXPECT_EQ(picture(), 'u');
    EXPECT_EQ(platform::Cursor::get(), "auto");
    EXPECT_THAT(log, ElementsAre("rollover:play"));
}

TEST_F(ButtonTest, ScaleWhenDownShrinksAboutTheCentre) {
    // At 0.9 the 100 x 40 picture becomes 90 x 36. To stay centred, the contents move by (100 -
    // 90) / 2 = 5 and (40 - 36) / 2 = 2, and the lift must undo both scale and shift.
    button->setScaleWhenDown(0.9);
    down(INX, INY);
    EXPECT_DOUBLE_EQ(button->contents()->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(button->contents()->x(), 5);
    EXPECT_DOUBLE_EQ(button->contents()->y(), 2);
    WidgetFixture::up(INX, INY);
    EXPECT_DOUBLE_EQ(button->contents()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->contents()->x(), 0);
}

TEST_F(ButtonTest, DisabledButtonIgnoresPresses) {
    // The mouse is put off the button first, so the over picture seen next is the work of
    // setEnabled and not of a pointer resting on the button.
    hover(OUTX, OUTY);
    button->setEnabled(false);
    EXPECT_EQ(picture(), 'o');
    EXPECT_DOUBLE_EQ(button->contents()->alpha(), 0.5);

    down(INX, INY);
    EXPECT_EQ(picture(), 'u'); // its first touch event shows the up picture
    EXPECT_EQ(platform::Cursor::get(), "auto");
    WidgetFixture::up(INX, INY);
    EXPECT_TRUE(log.empty());

    // The picture tells whether the call did anything: disabling an enabled button shows over, so
    // staying on up proves that a repeated call changes nothing.
    button->setEnabled(false); // no change: stays as it is
    EXPECT_EQ(picture(), 'u');
    button->setEnabled(true);
    EXPECT_EQ(picture(), 'o');
    EXPECT_DOUBLE_EQ(button->contents()->alpha(), 1);
}

TEST_F(ButtonTest, SoundsSwitchedOffKeepCallbackAndClick) {
    button->bPlaySounds = false;
    down(INX, INY);
    WidgetFixture::up(INX, INY);
    // Both sound hooks are silent, the rollover as well as the click, while the rest of the tap
    // keeps its order.
    EXPECT_THAT(log, ElementsAre("callback:play", "mouse_click", "stage:mouse_click"));
}

// The callback gives up both the stage's and the fixture's hold on the button in the middle of its
// touch handling. The button must nevertheless live until its own click event has gone out.
TEST_F(ButtonTest, CallbackMayDropTheButton) {
    // A scene change from a button's callback takes the button off the stage while it still runs.
    button->cbFunc = [this](const std::string&) {
        button->removeFromParent();
        button.reset();
    };
    // Taken while the button exists, to add a listener behind the fixture's own. It must not be
    // used after the lift, when the button may be gone.
    zelButton* raw = button.get();
    raw->addEventListener(zelEvent::MOUSE_CLICK, [this](platform::Event&) { log.push_back("after"); });
    down(INX, INY);
    WidgetFixture::up(INX, INY);
    EXPECT_FALSE(button);
    // The late listener ran, so the event was still sent after the callback. Nothing follows it,
    // because the button no longer has a stage to bubble to and the stage listener would compare
    // with null.
    EXPECT_EQ(log.back(), "after");
}

TEST_F(ButtonTest, MissingOverAndDownPicturesUseTheUpPicture) {
    auto solo = std::make_shared<zelButton>("btn", "nothing_over", "nothing_down");
    EXPECT_EQ(solo->overState(), up);
    EXPECT_EQ(solo->downState(), up);
    solo->setText("Go");
    solo->setX(500);
    stage->addChild(solo);
    // The second button covers 500..600 x 0..40, so this presses its centre. The caption still
    // moves by 2 although the picture does not change, so the nudge does not depend on having a
    // down picture.
    down(550, 20);
    EXPECT_EQ(solo->currentTexture(), up);
    EXPECT_DOUBLE_EQ(solo->contents()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(solo->caption()->x(), 22);
    EXPECT_DOUBLE_EQ(solo->caption()->y(), 4);
    WidgetFixture::up(550, 20);
    EXPECT_EQ(solo->currentTexture(), up);
}

TEST_F(ButtonTest, EmptyUpLinkageIsAnError) {
    try {
        // The constructor must throw; reaching FAIL means it accepted the empty name. The try
        // block is there to check the exact message, which EXPECT_THROW cannot do.
        zelButton bad("", "btn_over", "btn_down");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Texture cannot be null");
    }
    // Passing a ready texture as the fourth argument does not make up for the empty up name.
    EXPECT_THROW(zelButton("", "", "", std::make_shared<zelTexture>(up)), std::invalid_argument);
    EXPECT_EQ(button->name(), "button");
}

TEST_F(ButtonTest, CaptionBoxFollowsTheSizeAndOffsets) {
    // The box starts at x 20, over height, over width - 40; the first caption shrinks it to size + 4,
    // centred on the up picture; it never grows again.
    EXPECT_EQ(button->textBounds(), (platform::Rect{20, 20, 60, 40}));
    // Size 32 gives a box 36 high, centred on the 40-high picture at 20 - 18 = 2. The offsets 3
    // and -1 move the caption to (23, 1) but leave the box alone, and the press below adds 2 to
    // each.
    button->setText("Play", nullptr, 32, "center", "center", 3, -1);
    EXPECT_EQ(button->textBounds(), (platform::Rect{20, 2, 60, 36}));
    EXPECT_DOUBLE_EQ(button->caption()->x(), 23);
    EXPECT_DOUBLE_EQ(button->caption()->y(), 1);
    down(INX, INY);
    EXPECT_DOUBLE_EQ(button->caption()->x(), 25);
    EXPECT_DOUBLE_EQ(button->caption()->y(), 3);
    // Size 40 would need 44, more than the 36 the box has shrunk to, so the box stays. With the
    // offsets back at 0, the caption stands at 20 + 2 and 2 + 2.
    button->setText("Bigger", nullptr, 40); // pressed while re-captioned: stays nudged, offsets reset
    EXPECT_EQ(button->textBounds(), (platform::Rect{20, 2, 60, 36}));
    EXPECT_DOUBLE_EQ(button->caption()->x(), 22);
    EXPECT_DOUBLE_EQ(button->caption()->y(), 4);
    // Size 10 shrinks the box once more, to 14 high at y = 20 - 7 = 13. From here on larger
    // captions have to fit into that.
    button->setText("Small", nullptr, 10);
    EXPECT_EQ(button->textBounds(), (platform::Rect{20, 13, 60, 14}));
    EXPECT_EQ(button->currentText, "Small");
    EXPECT_EQ(button->currentSize, 10);
}

TEST_F(ButtonTest, TextBoundsSetterMakesTheCaption) {
    auto plain = std::make_shared<zelButton>("btn");
    EXPECT_FALSE(plain->caption());
    // A button without text has no caption object. Setting the box creates one at the box's
    // corner, so code that places the box first may use the caption straight away.
    plain->setTextBounds({5, 6, 70, 20});
    ASSERT_TRUE(plain->caption());
    EXPECT_DOUBLE_EQ(plain->caption()->x(), 5);
    EXPECT_DOUBLE_EQ(plain->caption()->y(), 6);
    plain->adjustTextBounds(1, 2, 3, 4);
    EXPECT_EQ(plain->textBounds(), (platform::Rect{1, 2, 3, 4}));
}

TEST_F(ButtonTest, ResizeScalesTheUpPictureToTheSize) {
    // The size becomes a scale of the 100 x 40 up picture: 200 / 100 = 2 and 20 / 40 = 0.5. The
    // two axes are independent, so proportions are not kept, and width() reports the scaled value.
    button->resize(200, 20);
    EXPECT_DOUBLE_EQ(button->scaleX(), 2);
    EXPECT_DOUBLE_EQ(button->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(button->width(), 200);
}

TEST_F(ButtonTest, NewUpAndDownPicturesShowAtOnceInTheirState) {
    auto other = addPicture("other", 100, 40);
    button->setUpState(other);
    EXPECT_EQ(button->currentTexture(), other);
    auto otherDown = addPicture("other_down", 100, 40);
    // The press is held while the down picture is replaced, so the new one must show without
    // waiting for another touch.
    down(INX, INY);
    button->setDownState(otherDown);
    EXPECT_EQ(button->currentTexture(), otherDown);
}

TEST_F(ButtonTest, CreateButtonPlacesAndCaptions) {
    std::string got;
    // The result is captured by reference, so it has to outlive the taps below. The button covers
    // 10..110 x 20..60, which puts (30, 30) inside it.
    auto made = zelButton::createButton(
        "OK", "ok", nullptr, [&](const std::string& id) { got = id; }, 10, 20, "btn", "btn_over", "btn_down",
        stage.get());
    EXPECT_EQ(made->parent(), stage.get());
    EXPECT_DOUBLE_EQ(made->x(), 10);
    EXPECT_DOUBLE_EQ(made->y(), 20);
    EXPECT_EQ(made->currentText, "OK");
    EXPECT_EQ(made->currentSize, 32);
    down(30, 30);
    WidgetFixture::up(30, 30);
    EXPECT_EQ(got, "ok");
}

TEST_F(ButtonTest, DestroyDropsCaptionAndTouchHandler) {
    button->setText("Play");
    // The button is still a child of the stage after this, so the empty log shows that its touch
    // handling is gone, not that the touch missed it.
    button->destroy();
    EXPECT_FALSE(button->caption());
    down(INX, INY);
    WidgetFixture::up(INX, INY);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, RotationGoesToTheEngineUnchanged) {
    // Unlike the other framework nodes, a button's rotation is radians: 1.5 is a little under a quarter turn.
    button->setRotation(1.5);
    // If the setter converted from degrees, this would read about 0.026 instead.
    EXPECT_DOUBLE_EQ(button->rotationRadians(), 1.5);
    EXPECT_DOUBLE_EQ(button->rotation(), 1.5);
}
