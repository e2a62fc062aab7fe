/*
 * Runs the whole game inside the test process on a virtual clock. SetUp() and TearDown() reset the
 * state that the platform and game classes share between tests; start() builds the entry object
 * and steps frames until a scene exists, and frames() moves the clock. SpyScene notes its
 * lifecycle calls in a log that the test owns, so their order can be checked.
 */
#include "tests/support/GameFixture.h"

#include "framework/display/zelMain.h"
#include "framework/textures/cAtlas.h"
#include "platform/display/Engine.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "services/connectors/Lumetra.h"
#include "src/common/cSceneData.h"
#include "src/common/cState.h"
#include "src/zelMainStub.h"
#include "tests/support/GameRun.h"

void GameFixture::SetUp() {
    platform::resetServices();
    platform::Clock::useVirtual(true);
    platform::LocalStore::closeAll();
    platform::LocalStore::setDataDir(dir.path());
    platform::NativeStage::instance().reset(1024, 600);
    // The observer holds `this`, so TearDown() must remove it before the fixture is destroyed.
    platform::setDebugLogObserver([this](std::string_view line) { logLines.emplace_back(line); });
    cMain::resetStaticsForTests();
    zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
    zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
}

void GameFixture::TearDown() {
    // The game goes first, while its stores and the log observer are still in place.
    app.reset();
    platform::LocalStore::flushAll();
    platform::LocalStore::closeAll();
    platform::setDebugLogObserver(nullptr);
    platform::unregisterNativeExtension(Lumetra::EXTENSION_ID);
    // The factory is static and outlives the fixture; a test's own scenes would otherwise reach
    // the next test.
    cMain::sceneFactory = [](std::int32_t state) { return cMain::makeScene(state); };
    platform::resetServices();
}

void GameFixture::start(bool quiet) {
    if (quiet) {
        test_support::writeFile((dir.path() / "toggles.json").string(), test_support::kQuietToggles);
    }
    app = std::make_unique<zelMainStub>([] { return std::make_shared<cMain>(); });
    ASSERT_TRUE(zelMain::_engine->createSoftwareContext());
    // At most 30 frames, half a second of virtual time.
    for (int i = 0; i < 30 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
        frames();
    }
    ASSERT_TRUE(cMain::thisPtr && cMain::thisPtr->scene) << "the game never reached its first scene";
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the frame is run, so 60 calls make one virtual second however
        // long they really take.
        platform::Clock::advance(1000.0 / 60.0);
        platform::NativeStage::instance().frame();
    }
}

void GameFixture::tap(double x, double y) {
    zelMain::_engine->pointerDown(x, y);
    // A frame between down and up lets the game run once with the pointer pressed.
    frames();
    zelMain::_engine->pointerUp(x, y);
    frames();
}

void GameFixture::back() {
    platform::NativeStage::instance().keyDown(platform::KeyboardEvent::BACK);
}

void GameFixture::request(std::int32_t state, bool keep) {
    if (keep) {
        cState::bPreserveState = true;
    }
    scene()->requestState(state);
    if (keep) {
        // Cleared at once, so that the flag covers this request alone.
        cState::bPreserveState = false;
    }
}

// The name is moved into the base class, so the log takes it from sceneName(). The log is held by
// reference and must outlive the scene.
SpyScene::SpyScene(std::string name, std::vector<std::string>& log, bool cardGame, bool menuMusic)
    : cStandardScene(std::move(name)), log_(log), cardGame_(cardGame), menuMusic_(menuMusic) {
    log_.push_back("new " + sceneName());
}

SpyScene::~SpyScene() = default;

void SpyScene::init(const cSceneObject* sceneXML) {
    log_.push_back("init " + sceneName());
    initStandardScene(sceneXML ? *sceneXML : cSceneData::helpXML);
}

void SpyScene::destroy() {
    log_.push_back("destroy " + sceneName());
}

void SpyScene::preserveDestroy() {
    log_.push_back("preserveDestroy " + sceneName());
}

void SpyScene::preserveRestore() {
    log_.push_back("preserveRestore " + sceneName());
}

void SpyScene::update(double) {
    ++updates;
}

bool SpyScene::backPressed() {
    log_.push_back("back " + sceneName());
    return cStandardScene::backPressed();
}
