// The window's side of the engine: keys, activation and the frame's order of work.
#include "platform/runtime/NativeStage.h"
#include "platform/display/Engine.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The stage is one shared instance, so it is reset on both sides of each test. The 1024 by 600
// size matters: the resize test counts on it as the starting size.
struct Native : ::testing::Test {
    void SetUp() override {
        resetServices();
        NativeStage::instance().reset(1024, 600);
    }
    void TearDown() override {
        NativeStage::instance().reset(1024, 600);
        resetServices();
    }
};

TEST_F(Native, EscapeAndTheBackKeyGiveTheBackKeyCode) {
    EXPECT_EQ(keyCodeOf(SDLK_ESCAPE), 16777238);
    EXPECT_EQ(keyCodeOf(SDLK_AC_BACK), 16777238);
    EXPECT_EQ(keyCodeOfName("back"), 16777238);
    EXPECT_EQ(keyCodeOfName("Escape"), 16777238);
    EXPECT_EQ(keyCodeOf(SDLK_a), 'A');
    EXPECT_EQ(keyCodeOfName("7"), '7');
    EXPECT_EQ(keyCodeOfName("hyper"), 0);
    std::vector<int> codes;
    NativeStage::instance().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        codes.push_back(k.keyCode);
        if (k.keyCode == KeyboardEvent::BACK) {
            k.preventDefault(); // the game keeps the Back key to itself
        }
    });
    // keyDown answers whether a listener prevented the default. The listener above does so for
    // Back alone, so Back gives true and 'A' gives false, although both codes reach it.
    EXPECT_TRUE(NativeStage::instance().keyDown(KeyboardEvent::BACK));
    EXPECT_FALSE(NativeStage::instance().keyDown('A'));
    EXPECT_EQ(codes, (std::vector<int>{16777238, 'A'}));
}

TEST_F(Native, ActivationIsReportedOncePerChange) {
    std::vector<std::string> seen;
    NativeStage& n = NativeStage::instance();
    n.addEventListener(NativeStage::ACTIVATE, [&](Event& e) { seen.push_back(e.type()); });
    n.addEventListener(NativeStage::DEACTIVATE, [&](Event& e) { seen.push_back(e.type()); });
    // A stage that was just reset counts as active, so this call reports nothing. Of the four
    // calls only the first deactivate and the last activate change the state, which leaves two
    // events.
    n.activate(); // already active
    n.deactivate();
    n.deactivate(); // focus lost, then minimised
    n.activate();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(Native, DeactivationWritesWhatWasSavedWithoutAFlush) {
    test_support::TempDir dir;
    LocalStore::setDataDir(dir.path());
    auto store = LocalStore::open("toggles");
    // A deactivation handler of the game saves too; that value is on disk as well.
    NativeStage::instance().addEventListener(NativeStage::DEACTIVATE, [&](Event&) { store->set("paused", true); });
    // set changes the value in memory only, so there is no file until the deactivation below
    // writes one.
    store->set("music", false);
    EXPECT_FALSE(std::filesystem::exists(store->filePath()));
    NativeStage::instance().deactivate();
    // The listener sets "paused" during the deactivation itself. A store that is clean afterwards
    // shows that the save came after the listeners; saving first would leave it dirty.
    EXPECT_FALSE(store->dirty());
    // Closing drops the store in memory, so the values checked next come from the disk.
    LocalStore::closeAll();
    auto reread = LocalStore::open("toggles");
    EXPECT_TRUE(reread->has("music"));
    EXPECT_TRUE(reread->flag("paused"));
    LocalStore::closeAll();
}

TEST_F(Native, AFrameRunsServicesThenTheEngineThenItsListenersThenDrawing) {
    std::vector<std::string> order;
    Engine engine(NativeStage::instance(), nullptr);
    engine.start();
    auto node = std::make_shared<Sprite>();
    engine.stage().addChild(node);
    node->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("engine"); });
    NativeStage::instance().addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("native"); });
    // Posted last but expected first: the order comes from the frame's own steps, not from the
    // order in which the callbacks were registered.
    post([&] { order.push_back("posted"); });
    NativeStage::instance().frame();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "engine", "native"}));
    EXPECT_EQ(NativeStage::instance().frameCount(), 1);
    // The second frame adds only "native". Nothing is posted again, and the sprite hears
    // ENTER_FRAME only through the running engine.
    engine.stop(); // stopped: services and native listeners go on, the engine's frame does not
    NativeStage::instance().frame();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "engine", "native", "native"}));
}

TEST_F(Native, ResizesReachTheStageOnlyWhenTheSizeChanges) {
    Engine engine(NativeStage::instance(), nullptr);
    std::vector<int> widths;
    engine.stage().addEventListener(Event::RESIZE,
                                    [&](Event& e) { widths.push_back(static_cast<ResizeEvent&>(e).width); });
    // This is the size the stage already has, so no event follows. The three calls change the size
    // once, which gives the single width 800.
    NativeStage::instance().resize(1024, 600);
    NativeStage::instance().resize(800, 480);
    NativeStage::instance().resize(800, 480);
    EXPECT_EQ(widths, (std::vector<int>{800}));
    EXPECT_DOUBLE_EQ(engine.overlay().stageWidth(), 800);
}

} // namespace
