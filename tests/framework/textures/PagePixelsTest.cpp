// The atlas pages' pixels are held once: a built page is on the GPU and no longer in memory, and when the
// renderer loses its copies (a device reset) or is made anew at another size (the headless window rebuilt
// on a resize) every page is decoded again from its embedded file and shows every picture as before.
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/TextureData.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// A software renderer over a surface of its own: the test's stand-in for the game's window.
struct Window {
    Window(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~Window() {
        if (renderer) {
            TextureData::forgetRenderer(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

class PagePixels : public ::testing::Test {
protected:
    void SetUp() override {
        resetServices();
        NativeStage::instance().reset(1024, 600);
        window = std::make_unique<Window>(1024, 600);
        ASSERT_TRUE(window->renderer);
        engine = std::make_unique<Engine>(NativeStage::instance(), nullptr);
        engine->setRenderer(window->renderer);
        engine->setViewPort({0, 0, 1024, 600}); // one pixel a unit
        cAtlas::currentStep = 0;
        cAtlas::initLoader(1024);
        while (!cAtlas::initNext()) {
        }
    }
    void TearDown() override {
        engine.reset();
        window.reset();
        resetServices();
    }

    // Every page drawn as it is, pixel for pixel (copied, not blended), in pieces of at most 512 x 300 (SDL's
    // software renderer misdraws, and can crash on, a single quad of some 900 rows of texels): the window
    // must show exactly the pixels of the page's file.
    void expectEveryPageShowsItsFile(const char* when) {
        for (int page = 0; page < cAtlas::STEPS; ++page) {
            const auto& texture = cAtlas::atlas[static_cast<std::size_t>(page)]->texture();
            const std::string name = "Zendral" + std::to_string(page) + cAtlas::postfix + ".png";
            const Bitmap file = Bitmap::decode(*embedded::find(name));
            ASSERT_FALSE(file.empty()) << name;
            int wrong = 0;
            for (int top = 0; top < file.height; top += 300) {
                for (int left = 0; left < file.width; left += 512) {
                    const int w = std::min(512, file.width - left), h = std::min(300, file.height - top);
                    auto piece = std::make_shared<Image>(
                        Texture::fromTexture(texture, {double(left), double(top), double(w), double(h)}));
                    piece->setBlendMode(BlendMode::None);
                    engine->stage().addChild(piece);
                    engine->render();
                    piece->removeFromParent();
                    const Bitmap shown = engine->readPixels();
                    for (int y = 0; y < h; ++y) {
                        for (int x = 0; x < w; ++x) {
                            wrong += (shown.pixel(x, y) & 0xffffff) != (file.pixel(left + x, top + y) & 0xffffff);
                        }
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << name << " " << when;
            EXPECT_FALSE(texture->data()->holdsPixels()) << name << " " << when << ": drawn, so no longer held";
        }
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
};

TEST_F(PagePixels, ABuiltPageIsOnTheGpuOnlyAndComesBackAfterAResetAndARebuild) {
    for (const auto& page : cAtlas::atlas) {
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->texture()->data()->holdsPixels()) << "uploaded when built";
        EXPECT_TRUE(page->texture()->data()->reloadable());
    }
    expectEveryPageShowsItsFile("after loading");

    TextureData::dropGpuCopies(window->renderer); // the GPU device was reset
    expectEveryPageShowsItsFile("after a device reset");

    // A resize of the headless window: the old renderer goes, a new one of the new size takes its place.
    auto bigger = std::make_unique<Window>(1280, 720);
    ASSERT_TRUE(bigger->renderer);
    window = std::move(bigger);
    engine->setRenderer(window->renderer);
    expectEveryPageShowsItsFile("after a rebuild at 1280 x 720");
}

// Pictures drawn at run time have no file to come back from: they keep their pixels.
TEST_F(PagePixels, PixelsMadeAtRunTimeAreKept) {
    auto drawn = zelTexture::fromBitmapData(Bitmap(8, 8, 0xff336699));
    auto image = std::make_shared<Image>(drawn->textureData);
    engine->stage().addChild(image);
    engine->render();
    EXPECT_TRUE(drawn->textureData->data()->holdsPixels());
    EXPECT_FALSE(drawn->textureData->data()->reloadable());
    TextureData::dropGpuCopies(window->renderer);
    engine->render();
    EXPECT_EQ(engine->readPixels().pixel(4, 4), 0xff336699u);
}

} // namespace
