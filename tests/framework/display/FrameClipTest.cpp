#include "framework/display/zelFrameClip.h"
#include "framework/display/zelImage.h"
#include "framework/textures/zelTexture.h"

#include <gtest/gtest.h>

namespace {

// A clip whose frames are made here instead of being looked up in the atlases.
class TestClip : public zelFrameClip {
public:
    TestClip(int frameCount, double fps) : zelFrameClip("test_clip_without_pictures", fps) {
        for (int i = 0; i < frameCount; ++i) {
            frames.push_back(zelTexture::fromBitmapData(platform::Bitmap(10 + 2 * i, 20, 0xffffffff)));
        }
        total = frameCount;
    }
    const zelTexture* shown() const { return clipImage()->visible() ? clipImage()->zeltexture().get() : nullptr; }
    const zelTexture* frameTexture(int i) const { return frames[static_cast<std::size_t>(i)].get(); }
};

TEST(FrameClip, ALongStepWrapsAndShowsTheWholeFrameCentred) {
    TestClip clip(4, 10);
    clip.play();
    clip.update(0.45); // 4.5 wraps to 0.5
    EXPECT_DOUBLE_EQ(clip.framePosition(), 0.5);
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_EQ(clip.shown(), clip.frameTexture(0));
    clip.update(2.1); // 21.5 wraps more than once
    EXPECT_NEAR(clip.framePosition(), 1.5, 1e-9);
    EXPECT_EQ(clip.shown(), clip.frameTexture(1));
    EXPECT_DOUBLE_EQ(clip.clipImage()->x(), -6); // 12 wide, re-centred on every update
    EXPECT_DOUBLE_EQ(clip.clipImage()->y(), -10);
    EXPECT_EQ(clip.clipImage()->smoothing(), "bilinear");
}

TEST(FrameClip, StopAtFrameChangesThePositionAtOnceAndThePictureOnTheNextUpdate) {
    TestClip clip(4, 10);
    clip.update(0);
    clip.stopAtFrame(2);
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.shown(), clip.frameTexture(0));
    clip.update(1.0); // stopped: the position stays
    EXPECT_EQ(clip.shown(), clip.frameTexture(2));
    clip.setCurrentFrame(3); // shown at once
    EXPECT_EQ(clip.shown(), clip.frameTexture(3));
    clip.playFromFrame(1);
    EXPECT_TRUE(clip.isPlaying());
}

TEST(FrameClip, NextFrameGoesBackToZeroOnlyPastTheTotal) {
    TestClip clip(2, 10);
    clip.nextFrame();
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 2); // equal to the total: kept, and shows nothing until it wraps
    clip.update(0);
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.nextFrame();
    clip.nextFrame();
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 0);
}

TEST(FrameClip, FramesItDoesNotHaveShowNothingAndNeverLoop) {
    TestClip none(0, 10); // no pictures of that name
    none.play();
    none.update(1e9);
    EXPECT_EQ(none.shown(), nullptr);
    TestClip clip(3, 10);
    clip.setCurrentFrame(-4);
    EXPECT_EQ(clip.shown(), nullptr);
    clip.setCurrentFrame(7);
    EXPECT_EQ(clip.shown(), nullptr);
    clip.play();
    clip.update(1e300); // an absurd step still ends
    EXPECT_GE(clip.framePosition(), 0);
    EXPECT_LT(clip.framePosition(), 3);
}

} // namespace
