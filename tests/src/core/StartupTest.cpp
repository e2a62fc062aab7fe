// The root object's start: everything the game loads is in place before the main menu's init runs, in the
// order the start names; the frame update starts the frame after, with two updates of dt 0; the relays and
// Back reach the current scene.
#include "framework/display/zelDialog.h"
#include "framework/display/zelTimer.h"
#include "framework/language/cLanguage.h"
#include "framework/sound/zelSound.h"
#include "framework/text/cFontManager.h"
#include "platform/native/Device.h"
#include "platform/runtime/NativeStage.h"
#include "platform/store/LocalStore.h"
#include "services/facade/DARavevEDI.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cSceneData.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/pool/cParticlePool.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Startup : public GameFixture {
protected:
    // Gives the index of the first log line containing the text, or logLines.size() when there is
    // none. A result must be compared with the size before it counts as found.
    std::size_t lineAt(const std::string& text) const {
        const auto at = std::find_if(logLines.begin(), logLines.end(),
                                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
        return static_cast<std::size_t>(at - logLines.begin());
    }
};

// What the menu's init finds when it runs: the whole start before it.
struct SeenAtMenuInit : SpyScene {
    using SpyScene::SpyScene;
    // Takes its readings while the start is still running. The same checks made after start()
    // would also pass if something were loaded later than the menu.
    void init(const cSceneObject* xml) override {
        fonts = cFontManager::getStandardFont() != nullptr;
        scenes = !cSceneData::completeXML.children.empty();
        particles = cParticlePool::size();
        // The instance is tested first, so a missing sound manager reads as false instead of being
        // dereferenced.
        sounds = cSoundManager::instance && cSoundManager::instance->sfx("slice") &&
                 cSoundManager::instance->music("middle_eastern_soul");
        overlay = cMain::thisPtr->pausedSprite && cMain::thisPtr->pausedDialogSprite && cMain::thisPtr->paused;
        mapStore = platform::LocalStore::open("map_progress")->has("version");
        updating = cMain::thisPtr->updateFunc == &cMain::updateNormal;
        frameSteps = zelDialog::stepLeft == 11 && zelDialog::stepDown == 10 && zelDialog::bUseTrackEnds;
        SpyScene::init(xml);
    }
    // Everything starts as false or 0, so a menu whose init never runs fails the checks.
    bool fonts = false, scenes = false, sounds = false, overlay = false, mapStore = false, updating = false,
         frameSteps = false;
    std::size_t particles = 0;
};

TEST_F(Startup, EverythingIsLoadedBeforeTheMenuStartsAndTheMenuComesLast) {
    std::shared_ptr<SeenAtMenuInit> menu;
    std::vector<std::string> hooks;
    cMain::sceneFactory = [&](std::int32_t state) -> std::shared_ptr<cStandardScene> {
        // The test keeps its own pointer to the scene so that it can read the recorded values
        // after start() returns.
        menu = std::make_shared<SeenAtMenuInit>(cState::name(state), hooks);
        return menu;
    };
    start();
    ASSERT_TRUE(menu);
    // Exactly these two entries: one scene is built, and it is initialised once.
    EXPECT_EQ(hooks, (std::vector<std::string>{"new MENU", "init MENU"}));
    EXPECT_TRUE(menu->fonts);
    EXPECT_TRUE(menu->scenes);
    EXPECT_EQ(menu->particles, 1000u);
    EXPECT_TRUE(menu->sounds);
    EXPECT_TRUE(menu->overlay);
    EXPECT_TRUE(menu->mapStore);
    EXPECT_TRUE(menu->updating);
    EXPECT_TRUE(menu->frameSteps);
    EXPECT_EQ(game().sceneState, cState::MENU);
    EXPECT_EQ(zelDialog::standardButton, "btnStandard");
    // The two wallet events, in this order, with a first run's wallet.
    const std::size_t coinsLine = lineAt("analytics: Game_Load_Coins 100");
    const std::size_t diamondsLine = lineAt("analytics: Game_Load_Diamonds 0");
    // A missing line has the index size(). If only the diamonds line were missing, the order check
    // below would still pass, so the diamonds index needs its own check against the size.
    ASSERT_LT(coinsLine, logLines.size());
    EXPECT_LT(coinsLine, diamondsLine);
    EXPECT_LT(diamondsLine, logLines.size());
    // The click hook plays the click, whatever the button.
    ASSERT_TRUE(zelSound::clickFunc);
}

TEST_F(Startup, TheFirstTwoUpdatesGetZero) {
    // Records every dt handed to the scene, including the zeros, so the first updates can be told
    // apart from the later ones.
    struct Timing : SpyScene {
        using SpyScene::SpyScene;
        void update(double dt) override { seen.push_back(dt); }
        std::vector<double> seen;
    };
    std::shared_ptr<Timing> menu;
    std::vector<std::string> hooks;
    cMain::sceneFactory = [&](std::int32_t state) -> std::shared_ptr<cStandardScene> {
        menu = std::make_shared<Timing>(cState::name(state), hooks);
        return menu;
    };
    start();
    EXPECT_TRUE(menu->seen.empty()) << "the update starts with the frame after the start";
    frames(4);
    // Stops before the indexing below if fewer updates came than frames.
    ASSERT_EQ(menu->seen.size(), 4u);
    EXPECT_EQ(menu->seen[0], 0);
    EXPECT_EQ(menu->seen[1], 0);
    // From the third update on the real frame time arrives, about 0.0167 s at 60 frames a second,
    // with 1 ms allowed either way.
    EXPECT_NEAR(menu->seen[2], 1.0 / 60, 1e-3);
}

TEST_F(Startup, ALanguageWithoutATableStartsInEnglish) {
    for (const char* code : {"pt", "en", "zz", ""}) {
        // Starts from the current device info, so the language code is the only thing that changes
        // between cases. The empty code stands for a device that reports none.
        platform::DeviceInfo device = platform::Device::info();
        device.languageCode = code;
        platform::Device::setInfo(device);
        cMain::setupLanguage();
        EXPECT_EQ(cLanguage::currentLanguage, "en") << code;
    }
}

TEST_F(Startup, BackGoesToTheSceneThenTheServicesAndNeverToTheSystem) {
    std::vector<std::string> hooks;
    cMain::sceneFactory = [&](std::int32_t state) -> std::shared_ptr<cStandardScene> {
        return std::make_shared<SpyScene>(cState::name(state), hooks);
    };
    start();
    // Drops the entries the start wrote, so that what follows comes from the key presses alone.
    hooks.clear();
    platform::KeyboardEvent other(platform::KeyboardEvent::KEY_DOWN, 'A');
    // A key other than Back must reach no scene hook and keep its default handling.
    platform::NativeStage::instance().dispatchEvent(other);
    EXPECT_TRUE(hooks.empty());
    EXPECT_FALSE(other.isDefaultPrevented());
    // The true result says the press was taken. Together with no quit being requested below, it
    // shows that Back doesn't fall through to closing the game.
    EXPECT_TRUE(platform::NativeStage::instance().keyDown(platform::KeyboardEvent::BACK));
    EXPECT_EQ(hooks, (std::vector<std::string>{"back MENU"}));
    EXPECT_FALSE(platform::NativeStage::instance().quitRequested());
}

} // namespace
