// The slider's thumb follows the pointer's x along its track while held; positions run 0..1.
#include "tests/support/WidgetFixture.h"

#include "framework/display/zelMouse.h"
#include "framework/display/zelSlider.h"

// The pictures have small fixed sizes, so the coordinates expected below can be worked out by
// hand: a thumb 20 wide and 30 high, a track 10 high and ends 8 wide.
class SliderTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        addPicture("thumb", 20, 30);
        addPicture("track", 50, 10);
        addPicture("track_left", 8, 10);
        addPicture("track_right", 8, 10);
    }

    // A slider from x 100 to x 300 on the line y, on the stage at the origin.
    std::shared_ptr<zelSlider> make(double y = 200, bool ends = false) {
        auto slider = std::make_shared<zelSlider>();
        slider->bUseTrackEnds = ends;
        // Each call of make overwrites the offset, so a test has to check it before it builds a
        // second slider.
        offset = slider->init(100, 300, y, "thumb", "track");
        stage->addChild(slider);
        return slider;
    }

    // Measured in the slider's own coordinates, where the track starts at 0, so the centre of the
    // thumb runs from 0 to 200 and not from 100 to 300.
    double thumbCentre(const zelSlider& s) const { return s.thumb()->x() + s.thumb()->width() / 2; }
    double offset = -1;
};

TEST_F(SliderTest, PointerXMapsOntoTheTrack) {
    struct Case {
        double pointerX;
        double position;
    };
    // The position is (pointerX - 100) / 200, held within 0..1: 250 gives 0.75, while 50 and 400
    // lie past the ends and give 0 and 1.
    const Case cases[] = {{50, 0}, {100, 0}, {200, 0.5}, {250, 0.75}, {300, 1}, {400, 1}};
    auto slider = make();
    down(100, 200); // on the thumb, which starts at position 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointerX);
        // No move event is sent: updateSliderPosition reads the shared pointer x itself and
        // returns true as long as the drag lasts.
        zelMouse::x = c.pointerX;
        EXPECT_TRUE(slider->updateSliderPosition());
        EXPECT_DOUBLE_EQ(slider->GetPosition(), c.position);
    }
}

TEST_F(SliderTest, ReleaseAwayFromTheTrackStopsTheDrag) {
    auto slider = make();
    down(100, 200);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_TRUE(zelSlider::isAlreadyDragging);
    move(700, 500);
    up(700, 500);
    EXPECT_FALSE(zelSlider::isAlreadyDragging);
    // With the drag still on, this x would give 0.75; the position staying 0 shows that the
    // release was noticed far from the thumb.
    zelMouse::x = 250;
    EXPECT_FALSE(slider->updateSliderPosition());
    EXPECT_DOUBLE_EQ(slider->GetPosition(), 0);
}

TEST_F(SliderTest, OnlyOneSliderDragsAtATime) {
    auto music = make(200);
    auto sfx = make(400);
    down(100, 200);
    // The dragging flag is static and so shared by the sliders; the first finger has set it, and
    // the second press is turned away.
    pointer.touch(1, platform::TouchPhase::Began, 100, 400); // a second finger on the other thumb
    EXPECT_TRUE(music->isDragging());
    EXPECT_FALSE(sfx->isDragging());
    zelMouse::x = 200;
    EXPECT_FALSE(sfx->updateSliderPosition());
    EXPECT_DOUBLE_EQ(sfx->GetPosition(), 0);
}

TEST_F(SliderTest, DestroyMidDragReleasesTheOtherSliders) {
    auto first = make(200);
    auto second = make(400);
    down(100, 200);
    // No release has come yet, so destroy itself has to give the shared flag back, or the second
    // slider could never start a drag.
    first->destroy();
    first->removeFromParent();
    EXPECT_FALSE(zelSlider::isAlreadyDragging);
    up(100, 200);
    down(100, 400);
    EXPECT_TRUE(second->isDragging());
}

TEST_F(SliderTest, SetPositionPlacesTheThumbCentreWithoutClamping) {
    auto slider = make();
    slider->SetPosition(0.5);
    // Half of the 200 long track. The centre is placed, so the left edge of the thumb stands at
    // 90.
    EXPECT_DOUBLE_EQ(thumbCentre(*slider), 100);
    EXPECT_DOUBLE_EQ(slider->GetPosition(), 0.5);
    slider->SetPosition(1.5);
    // 1.5 * 200 = 300, which is 100 past the end of the track; the 0..1 limit belongs to dragging.
    EXPECT_DOUBLE_EQ(thumbCentre(*slider), 300);
    EXPECT_DOUBLE_EQ(slider->GetPosition(), 1.5);
}

TEST_F(SliderTest, BuildsTheTrackCentredOnItsLine) {
    auto plain = make();
    EXPECT_DOUBLE_EQ(offset, 0);
    EXPECT_DOUBLE_EQ(plain->x(), 100);
    EXPECT_DOUBLE_EQ(plain->y(), 200);
    EXPECT_DOUBLE_EQ(plain->track()->width(), 200);
    // Half the track's height of 10 lies above the line, and likewise half the thumb's 30 below.
    EXPECT_DOUBLE_EQ(plain->track()->y(), -5);
    EXPECT_DOUBLE_EQ(plain->thumb()->y(), -15);
    EXPECT_DOUBLE_EQ(thumbCentre(*plain), 0);
    EXPECT_FALSE(plain->leftEnd());

    auto ends = make(300, true);
    EXPECT_DOUBLE_EQ(offset, 4); // half the left end's width
    EXPECT_DOUBLE_EQ(ends->leftEnd()->x(), -8);
    EXPECT_DOUBLE_EQ(ends->rightEnd()->x(), 200);
    EXPECT_DOUBLE_EQ(ends->leftEnd()->y(), -5);
    EXPECT_EQ(ends->sliderName, "");
}
