#include "framework/display/zelMain.h"

#include "framework/display/zelMainRoot.h"
#include "framework/display/zelMouse.h"
#include "framework/display/zelTimer.h"
#include "platform/runtime/NativeStage.h"

zelMain* zelMain::zelMainPtr = nullptr;
double zelMain::displayWidth = 0;
double zelMain::displayHeight = 0;
double zelMain::scaleFactorX = 1;
double zelMain::scaleFactorY = 1;
double zelMain::scaleMouseX = 1;
double zelMain::scaleMouseY = 1;
platform::Engine* zelMain::_engine = nullptr;
std::function<void()> zelMain::atlasInitLoader;
std::function<bool()> zelMain::atlasInitNext;

zelMain::zelMain(platform::Engine::RootFactory rootClass)
    : zelMain(std::move(rootClass), platform::NativeStage::instance()) {}

zelMain::zelMain(platform::Engine::RootFactory rootClass, platform::NativeStage& stage)
    : stage_(stage), s3d_(std::make_unique<zelS3DInit>()) {
    zelMainPtr = this;
    // The window is there from the start, so the start sequence runs at once.
    displayWidth = COMPILE_WIDTH;
    displayHeight = COMPILE_HEIGHT;
    s3d_->initFramework(stage_, std::move(rootClass));
    // A second fit, so the diagnostics always hold two blocks from the start.
    s3d_->screenResized(stage_.stageWidth(), stage_.stageHeight());
    s3d_->keepTextureScale();
    zelMouse::init();
    zelTimer::reset();
    if (atlasInitLoader) {
        atlasInitLoader();
    }
    loadAtlasListener_ =
        stage_.addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { loadAtlas(); });
}

zelMain::~zelMain() {
    stage_.removeEventListener(platform::Event::ENTER_FRAME, loadAtlasListener_);
    zelMouse::disable();
    s3d_.reset();
    if (zelMainPtr == this) {
        zelMainPtr = nullptr;
    }
}

platform::Stage& zelMain::overlayContainer() {
    return _engine->overlay();
}

void zelMain::loadAtlas() {
    bool done = atlasInitNext ? atlasInitNext() : true;
    if (!done || !zelMainRoot::thisPtr) {
        return; // the root waits to be called; it is built as soon as the engine has its GPU context
    }
    stage_.removeEventListener(platform::Event::ENTER_FRAME, loadAtlasListener_);
    loadAtlasListener_ = 0;
    zelMainRoot::thisPtr->init();
}
