// The letterbox fit: texture scale, frame rate and viewport for a window size, and its diagnostics text.
#include "framework/display/zelMain.h"
#include "framework/display/zelMainRoot.h"
#include "framework/display/zelMouse.h"
#include "framework/display/zelS3DInit.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts the application on a native stage of a chosen size. The native stage, the services and
// the figures of the fit are shared by the process, so they are reset around each test.
struct Fitted : ::testing::Test {
    void SetUp() override {
        platform::resetServices();
        // The text is appended to by each fit, so remains of an earlier test would break the exact
        // comparison.
        zelS3DInit::resolutionString.clear();
    }
    void TearDown() override {
        // The application is taken down before the services are reset, the reverse of the way they
        // were set up.
        app.reset();
        platform::resetServices();
    }
    // The window size has to be in place first, because the fit is made while zelMain is being
    // built.
    void start(int w, int h) {
        platform::NativeStage::instance().reset(w, h);
        app = std::make_unique<zelMain>(nullptr);
    }
    std::unique_ptr<zelMain> app;
};

// One window size with the texture scale, the frame rate and the viewport (x, y, width, height)
// expected for it.
struct FitCase {
    int w, h;
    double scale;
    double rate;
    double vx, vy, vw, vh;
};

class FitTable : public Fitted, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTable, WindowSizeGivesScaleRateAndViewport) {
    const FitCase& c = GetParam();
    start(c.w, c.h);
    EXPECT_DOUBLE_EQ(zelS3DInit::atlasScale, c.scale);
    EXPECT_DOUBLE_EQ(zelS3DInit::optimalFrameRate, c.rate);
    EXPECT_DOUBLE_EQ(platform::NativeStage::instance().frameRate(), c.rate);
    const platform::Rect& vp = zelMain::_engine->viewPort();
    EXPECT_EQ(vp, (platform::Rect{c.vx, c.vy, c.vw, c.vh}));
    // Whatever the window, the logical stage stays 1024 by 600; just the viewport and the scale
    // factors change.
    EXPECT_DOUBLE_EQ(zelMain::_engine->stage().stageWidth(), 1024);
    EXPECT_DOUBLE_EQ(zelMain::_engine->stage().stageHeight(), 600);
    EXPECT_DOUBLE_EQ(zelMain::displayWidth, 1024);
    EXPECT_DOUBLE_EQ(zelMain::displayHeight, 600);
}

// The smaller of w / 1024 and h / 600 fits the picture, and fractions are cut. For 1280x720 that
// is 1.2, so the width is 1228.8 cut to 1228 and the left margin (1280 - 1228) / 2 = 26. Texture
// scale and rate follow the window's width alone: up to 512 gives 0.46875, up to 860 gives
// 0.78125, both at 30 frames, and anything wider gives 1 at 60.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitTable,
    ::testing::Values(FitCase{480, 320, 0.46875, 30, 0, 19, 480, 281}, FitCase{800, 480, 0.78125, 30, 0, 6, 800, 468},
                      FitCase{854, 480, 0.78125, 30, 17, 0, 819, 480}, FitCase{1024, 600, 1, 60, 0, 0, 1024, 600},
                      FitCase{1024, 768, 1, 60, 0, 84, 1024, 600}, FitCase{1280, 720, 1, 60, 26, 0, 1228, 720},
                      FitCase{1280, 800, 1, 60, 0, 25, 1280, 750}, FitCase{1920, 1080, 1, 60, 38, 0, 1843, 1080},
                      FitCase{1920, 1200, 1, 60, 0, 37, 1920, 1125}, FitCase{2560, 1600, 1, 60, 0, 50, 2560, 1500},
                      // the height goes through the real scale factor: one short
                      FitCase{1100, 609, 1, 60, 30, 0, 1039, 608},
                      // the width thresholds
                      FitCase{512, 300, 0.46875, 30, 0, 0, 512, 300}, FitCase{513, 300, 0.78125, 30, 0, 0, 512, 300},
                      FitCase{860, 500, 0.78125, 30, 3, 0, 853, 500}, FitCase{861, 500, 1, 60, 4, 0, 853, 500}),
    [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST_F(Fitted, ScaleFactorsOf1280x720AreSlightlyUnequal) {
    start(1280, 720);
    // The factors come from the viewport after cutting: 1228 / 1024 = 1.19921875 across, but 720 /
    // 600 = 1.2 down. The mouse factors are their inverses, and the content scale takes the
    // horizontal one.
    EXPECT_DOUBLE_EQ(zelMain::scaleFactorX, 1.19921875);
    EXPECT_DOUBLE_EQ(zelMain::scaleFactorY, 1.2);
    EXPECT_DOUBLE_EQ(zelMain::scaleMouseX, 1 / 1.19921875);
    EXPECT_DOUBLE_EQ(zelMain::_engine->contentScaleFactor(), 1.19921875);
}

TEST_F(Fitted, TheDiagnosticsTextHoldsExactlyTwoBlocksAtStart) {
    start(1280, 720);
    // The text is compared to the last character, including the missing line break after "called
    // ***" and the full digits of 1 / 1.19921875 and 1 / 1.2.
    const std::string block = "\n*** screenResized called ***screenResized: 1280, 720\n"
                              "scaleMouse: 0.8338762214983714, 0.8333333333333334\n"
                              "screenResized (contentScaleFactor): 1.19921875\n";
    EXPECT_EQ(zelS3DInit::resolutionString, block + block);
}

TEST_F(Fitted, AResizeFitsAgainAndTheWidthChoosesTheRateButNotTheTextureScale) {
    start(1280, 720);
    platform::NativeStage::instance().setFrameRate(60); // the services set 60 when they start
    // A start at this width would choose a texture scale of 0.78125; a resize changes the rate and
    // the viewport and leaves the scale alone.
    platform::NativeStage::instance().resize(800, 480);
    EXPECT_DOUBLE_EQ(platform::NativeStage::instance().frameRate(), 30);
    EXPECT_DOUBLE_EQ(zelS3DInit::atlasScale, 1); // the pages of the start stay, and so does their scale
    EXPECT_EQ(zelMain::_engine->viewPort(), (platform::Rect{0, 6, 800, 468}));
    EXPECT_DOUBLE_EQ(zelMain::_engine->stage().stageWidth(), 1024);
    EXPECT_NE(zelS3DInit::resolutionString.find("screenResized: 800, 480\n"), std::string::npos);
    // A minimised window reports no size: the last fit stays.
    std::string before = zelS3DInit::resolutionString;
    // One zero side is enough to skip the fit, which also keeps the mouse factors free of a
    // division by zero.
    platform::NativeStage::instance().resize(0, 480);
    EXPECT_EQ(zelMain::_engine->viewPort(), (platform::Rect{0, 6, 800, 468}));
    EXPECT_EQ(zelS3DInit::resolutionString, before);
    // Still the factor of the 800 wide window: 1024 / 800 = 1.28.
    EXPECT_DOUBLE_EQ(zelMain::scaleMouseX, 1.28);
}

TEST_F(Fitted, MouseMovesMapThroughTheViewport) {
    start(1280, 720);
    struct Case {
        double nx, ny, lx, ly;
    } cases[] = {{26, 0, 0, 0}, {640, 360, 512, 300}, {1254, 720, 1024, 600}};
    for (const auto& c : cases) {
        platform::NativeStage::instance().mouseMove(c.nx, c.ny);
        EXPECT_NEAR(zelMouse::x, c.lx, 1e-9) << c.nx;
        EXPECT_NEAR(zelMouse::y, c.ly, 1e-9) << c.ny;
    }
    platform::NativeStage::instance().mouseLeave();
    EXPECT_FALSE(zelMouse::onStage);
    // No separate enter event is needed; the next move puts the pointer back on the stage.
    platform::NativeStage::instance().mouseMove(700, 300);
    EXPECT_TRUE(zelMouse::onStage);
}

TEST_F(Fitted, TouchesSetThePointerAndTheClickLatch) {
    start(1280, 720);
    // The latch is static and no release clears it, so it has to start from a known state.
    zelMouse::bMouseClick = false;
    zelMain::_engine->pointerDown(640, 360);
    EXPECT_TRUE(zelMouse::bMouseClick);
    EXPECT_TRUE(zelMouse::mouseDown());
    EXPECT_NEAR(zelMouse::x, 512, 1e-9);
    zelMain::_engine->pointerMove(26, 0, true);
    EXPECT_NEAR(zelMouse::x, 0, 1e-9);
    // The release carries a position of its own, which must reach the pointer too: y 720 becomes
    // 600.
    zelMain::_engine->pointerUp(1254, 720);
    EXPECT_FALSE(zelMouse::mouseDown());
    EXPECT_NEAR(zelMouse::y, 600, 1e-9);
    EXPECT_TRUE(zelMouse::bMouseClick); // only its readers clear it
}

} // namespace
