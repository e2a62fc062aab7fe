#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace {

using namespace platform;

struct Render : ::testing::Test {
    void SetUp() override {
        resetServices();
        NativeStage::instance().reset(1280, 720);
        engine = std::make_unique<Engine>(NativeStage::instance(), nullptr);
        ASSERT_TRUE(engine->createSoftwareContext());
        engine->setViewPort({26, 0, 1228, 720});
        engine->stage().setColor(0x204060);
    }
    void TearDown() override {
        engine.reset();
        resetServices();
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(Render, LetterboxBarsAreBlackAndTheStageFillsTheViewport) {
    engine->render();
    Bitmap b = engine->readPixels();
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    EXPECT_EQ(b.pixel(0, 0), 0xff000000u);
    EXPECT_EQ(b.pixel(25, 700), 0xff000000u);
    EXPECT_EQ(b.pixel(26, 0), 0xff204060u);
    EXPECT_EQ(b.pixel(1253, 719), 0xff204060u);
    EXPECT_EQ(b.pixel(1254, 10), 0xff000000u);
}

TEST_F(Render, QuadsOfOneTextureAndBlendModeShareOneDrawCall) {
    auto page = Texture::fromBitmap(Bitmap(64, 64, 0xffff0000));
    auto left = Texture::fromTexture(page, {0, 0, 32, 64});
    for (int i = 0; i < 5; ++i) {
        auto img = std::make_shared<Image>(i % 2 ? left : page);
        img->setX(100 + i * 100);
        img->setY(100);
        img->setRotation(0.3 * i);
        img->setAlpha(0.5);
        engine->stage().addChild(img);
    }
    engine->render();
    EXPECT_EQ(engine->lastDrawCalls(), 1);
    auto glow = std::make_shared<Quad>(10, 10, 0xffffff);
    glow->setBlendMode(blend::ADD);
    engine->stage().addChild(glow);
    engine->render();
    EXPECT_EQ(engine->lastDrawCalls(), 2);
}

TEST_F(Render, APictureAtItsOwnSizeShowsEveryTexelUpToItsLastColumnAndRow) {
    engine->setViewPort({0, 0, 1024, 600}); // one pixel a unit
    // A 20 x 10 picture with a white border and a red inside, alone and as a part of a green page.
    Bitmap framed(20, 10, 0xffff0000);
    Bitmap page(40, 20, 0xff00ff00);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool edge = x == 0 || y == 0 || x == 19 || y == 9;
            framed.setPixel(x, y, edge ? 0xffffffff : 0xffff0000);
            page.setPixel(5 + x, 3 + y, edge ? 0xffffffff : 0xffff0000);
        }
    }
    auto whole = Texture::fromBitmap(std::move(framed));
    auto part = Texture::fromTexture(Texture::fromBitmap(std::move(page)), {5, 3, 20, 10});
    const struct {
        TexturePtr texture;
        double x;
    } cases[] = {{whole, 10}, {part, 100}};
    for (const auto& c : cases) {
        auto img = std::make_shared<Image>(c.texture);
        img->setX(c.x);
        img->setY(10);
        engine->stage().addChild(img);
    }
    engine->render();
    Bitmap b = engine->readPixels();
    for (const auto& c : cases) {
        const int x0 = static_cast<int>(c.x);
        EXPECT_EQ(b.pixel(x0, 15), 0xffffffffu) << x0;
        EXPECT_EQ(b.pixel(x0 + 18, 15), 0xffff0000u) << x0;
        EXPECT_EQ(b.pixel(x0 + 19, 15), 0xffffffffu) << "last column of " << x0;
        EXPECT_EQ(b.pixel(x0 + 5, 19), 0xffffffffu) << "last row of " << x0;
        EXPECT_EQ(b.pixel(x0 + 20, 15), 0xff204060u) << x0;
        EXPECT_EQ(b.pixel(x0 + 5, 20), 0xff204060u) << x0;
    }
}

// The software renderer shows a picture alike wherever it lies in its page (with the transparent margin that
// every picture has there), turned, flipped or scaled: in a page of 248 rows, rows such as 16 are where
// single-precision texture coordinates come out a hair short of their texel.
TEST_F(Render, APictureShowsAlikeWhereverItLiesInItsPage) {
    engine->setViewPort({0, 0, 1024, 600}); // one pixel a unit
    Bitmap alone(12, 14);
    Bitmap page(40, 248, 0x00000000);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 12; ++x) {
            const std::uint32_t c =
                0xff000000u | static_cast<std::uint32_t>(x * 20) << 16 | static_cast<std::uint32_t>(y * 18) << 8;
            alone.setPixel(x, y, c);
            page.setPixel(5 + x, 16 + y, c);
        }
    }
    auto own = Texture::fromBitmap(std::move(alone));
    auto inPage = Texture::fromTexture(Texture::fromBitmap(std::move(page)), {5, 16, 12, 14});
    struct Pose {
        double degrees, scaleX, scaleY;
    };
    const Pose poses[] = {{0, 1, 1}, {0, 0.85, -0.85}, {180, 1, 1}, {90, 1, 1}, {-30, 0.85, 0.85}};
    std::vector<Bitmap> shots;
    for (const TexturePtr& texture : {own, inPage}) {
        engine->stage().removeChildren();
        double x = 40;
        for (const Pose& p : poses) {
            auto img = std::make_shared<Image>(texture);
            img->setX(x);
            img->setY(40);
            img->setRotation(p.degrees * 3.14159265358979 / 180);
            img->setScaleX(p.scaleX);
            img->setScaleY(p.scaleY);
            engine->stage().addChild(img);
            x += 40;
        }
        engine->render();
        shots.push_back(engine->readPixels());
    }
    int differ = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 260; ++x) {
            differ += shots[0].pixel(x, y) != shots[1].pixel(x, y);
        }
    }
    EXPECT_EQ(differ, 0);
}

// A picture drawn large from far into a big page (a background scaled up to fill the screen from the lower
// half of its page) shows its texels: the software renderer's 32-bit sums of texel and area overflowed there
// and drew black. Cut into pieces, the quad shows the picture at every corner and in its middle, as a small
// copy of the same picture does.
TEST_F(Render, AFullScreenPictureFromFarDownItsPageShowsItsTexels) {
    engine->setViewPort({0, 0, 1024, 600}); // one pixel a unit
    // A 512 x 300 picture of four colour quarters at the bottom of a 1024 x 1008 page.
    Bitmap page(1024, 1008, 0x00000000);
    const std::uint32_t quarter[4] = {0xffc08040, 0xff4080c0, 0xff40c080, 0xffc04080};
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 512; ++x) {
            page.setPixel(1 + x, 605 + y, quarter[(y < 150 ? 0 : 2) + (x < 256 ? 0 : 1)]);
        }
    }
    auto picture = Texture::fromTexture(Texture::fromBitmap(std::move(page)), {1, 605, 512, 300});
    auto img = std::make_shared<Image>(picture);
    img->setScaleX(2);
    img->setScaleY(2);
    engine->stage().addChild(img);
    engine->render();
    const Bitmap b = engine->readPixels();
    const struct {
        int x, y, q;
    } spots[] = {{4, 4, 0}, {1019, 4, 1}, {4, 595, 2}, {1019, 595, 3}, {500, 290, 0}, {524, 310, 3}, {300, 450, 2}};
    for (const auto& s : spots) {
        EXPECT_EQ(b.pixel(s.x, s.y), quarter[s.q]) << s.x << "," << s.y;
    }
}

// What lies wholly outside the stage's viewport is not drawn at all (a letterbox bar shows nothing of it); what
// reaches into it by a pixel is.
TEST_F(Render, NothingIsDrawnThatLiesWhollyOutsideTheStage) {
    const struct {
        double x, y, w, h;
        bool drawn;
    } quads[] = {{-50, 10, 40, 40, false}, {1030, 10, 40, 40, false}, {10, 610, 40, 40, false},
                 {10, -45, 40, 40, false}, {-39, 10, 40, 40, true},   {500, 300, 40, 40, true}};
    int drawn = 0;
    for (const auto& q : quads) {
        auto quad = std::make_shared<Quad>(q.w, q.h, 0xff0000);
        quad->setX(q.x);
        quad->setY(q.y);
        engine->stage().addChild(quad);
        drawn += q.drawn;
    }
    engine->render();
    EXPECT_EQ(engine->painter()->quadsDrawn(), drawn);
    EXPECT_EQ(engine->painter()->quadsCulled(), 6 - drawn);
    const Bitmap b = engine->readPixels();
    EXPECT_EQ(b.pixel(10, 20), 0xff000000u) << "the bar left of the stage";
    EXPECT_EQ(b.pixel(26, 20), 0xffff0000u) << "the one unit that reaches into the stage";
}

TEST_F(Render, StageUnitsMapThroughTheViewport) {
    auto q = std::make_shared<Quad>(512, 300, 0x00ff00);
    engine->stage().addChild(q);
    engine->render();
    Bitmap b = engine->readPixels();
    EXPECT_EQ(b.pixel(30, 10), 0xff00ff00u);
    EXPECT_EQ(b.pixel(26 + 612, 355), 0xff00ff00u); // 512 units are 614 pixels
    EXPECT_EQ(b.pixel(26 + 616, 10), 0xff204060u);
    Point p = engine->windowToStage(640, 360);
    EXPECT_NEAR(p.x, 512, 1e-9);
    EXPECT_NEAR(p.y, 300, 1e-9);
}

TEST_F(Render, QuadBatchesDrawAndMeasureTheirQuads) {
    auto page = Texture::fromBitmap(Bitmap(8, 8, 0xff0000ff));
    auto batch = std::make_shared<QuadBatch>();
    batch->addQuad(page, 0, 0, 10, 10);
    batch->addQuad(page, 20, 0, 10, 10, 0xffffff, 0.5);
    batch->addQuad(nullptr, 40, 5, 10, 10, 0xff0000);
    batch->setX(100);
    engine->stage().addChild(batch);
    Rect r = batch->bounds(&engine->stage());
    EXPECT_DOUBLE_EQ(r.x, 100);
    EXPECT_DOUBLE_EQ(r.width, 50);
    EXPECT_DOUBLE_EQ(r.height, 15);
    engine->render();
    EXPECT_EQ(engine->lastDrawCalls(), 2);
    Bitmap s = engine->drawStageToBitmap();
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.pixel(105, 5), 0xff0000ffu);
    EXPECT_EQ(s.pixel(145, 10), 0xffff0000u);
}

TEST_F(Render, DisposedTexturesDrawNothingAndFreeTheirPixels) {
    auto tex = Texture::fromBitmap(Bitmap(16, 16, 0xffffffff));
    auto img = std::make_shared<Image>(tex);
    engine->stage().addChild(img);
    engine->render();
    tex->dispose();
    EXPECT_TRUE(tex->disposed());
    engine->render();
    EXPECT_EQ(engine->lastDrawCalls(), 0);
}

TEST_F(Render, TheNativeOverlayIsDrawnAboveTheStageInWindowPixelsAndTakesTouchesFirst) {
    auto onStage = std::make_shared<Quad>(1024, 600, 0x00ff00);
    auto box = std::make_shared<Quad>(100, 50, 0xff0000);
    box->setX(1180); // over the right-hand bar and the stage's edge
    box->setY(10);
    engine->stage().addChild(onStage);
    engine->overlay().addChild(box);
    engine->render();
    Bitmap b = engine->readPixels();
    EXPECT_EQ(b.pixel(1270, 20), 0xffff0000u); // in the letterbox bar: overlays are not clipped to the stage
    EXPECT_EQ(b.pixel(1200, 20), 0xffff0000u);
    EXPECT_EQ(b.pixel(1200, 100), 0xff00ff00u);
    int boxTouches = 0, stageTouches = 0;
    auto pressed = [](Event& e) { return static_cast<TouchEvent&>(e).touches().front().phase != TouchPhase::Hover; };
    box->addEventListener(Event::TOUCH, [&](Event& e) { boxTouches += pressed(e); });
    onStage->addEventListener(Event::TOUCH, [&](Event& e) { stageTouches += pressed(e); });
    engine->pointerDown(1200, 20);
    engine->pointerUp(1200, 20);
    EXPECT_EQ(boxTouches, 2);
    EXPECT_EQ(stageTouches, 0);
    engine->pointerDown(1200, 100);
    EXPECT_EQ(stageTouches, 1);
}

TEST_F(Render, TheRootIsMadeOnTheFrameLoopOnceStartedWithAContext) {
    int made = 0;
    NativeStage::instance().reset(1024, 600);
    engine = std::make_unique<Engine>(NativeStage::instance(), [&] {
        ++made;
        return std::make_shared<Sprite>();
    });
    engine->start();
    EXPECT_EQ(made, 0); // no GPU context yet
    ASSERT_TRUE(engine->createSoftwareContext());
    EXPECT_EQ(made, 0); // built on the next frame, not inside the call
    NativeStage::instance().frame();
    EXPECT_EQ(made, 1);
    ASSERT_NE(engine->root(), nullptr);
    EXPECT_EQ(engine->root()->parent(), &engine->stage());
    int frames = 0;
    engine->root()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    NativeStage::instance().frame();
    engine->stop();
    NativeStage::instance().frame();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(made, 1);
}

} // namespace
