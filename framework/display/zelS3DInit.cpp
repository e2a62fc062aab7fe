/*
 * Creates the engine and keeps the logical stage fitted to the window. initFramework publishes the
 * engine in zelMain::_engine, starts it and makes the first fit; later ones come from the resize
 * event or a direct call. Each fit sets the frame rate, the view port and the scale factors in
 * zelMain, which the pointer code reads to convert window positions.
 */
#include "framework/display/zelS3DInit.h"

#include "framework/display/zelMain.h"
#include "framework/utils/zelNumber.h"
#include "platform/runtime/NativeStage.h"

#include <cmath>

std::string zelS3DInit::resolutionString;
double zelS3DInit::atlasScale = 1;
double zelS3DInit::optimalFrameRate = 60;

zelS3DInit::~zelS3DInit() {
    // The engine member is freed only after this body, so the shared pointer is cleared before it
    // can dangle.
    if (zelMain::_engine == engine_.get()) {
        zelMain::_engine = nullptr;
    }
}

void zelS3DInit::initFramework(platform::NativeStage& stage, platform::Engine::RootFactory rootClass) {
    stage_ = &stage;
    // Copied here because rootClass is moved into the engine below.
    rootClass_ = rootClass;
    // The window shows the stage unscaled from its top left; the fit below does all the scaling, and the
    // engine rebuilds its GPU textures by itself should the renderer be reset.
    engine_ = std::make_unique<platform::Engine>(stage, std::move(rootClass), zelMain::COMPILE_WIDTH,
                                                 zelMain::COMPILE_HEIGHT);
    zelMain::_engine = engine_.get();
    engine_->stage().setStageSize(zelMain::COMPILE_WIDTH, zelMain::COMPILE_HEIGHT);
    resizeListener_ = engine_->stage().addEventListener(platform::Event::RESIZE, [this](platform::Event& e) {
        auto& r = static_cast<platform::ResizeEvent&>(e);
        screenResized(r.width, r.height);
    });
    engine_->start();
    screenResized(stage.stageWidth(), stage.stageHeight());
}

void zelS3DInit::screenResized(int width, int height) {
    if (width <= 0 || height <= 0 || !stage_) {
        return; // nothing to fit into: keep what is shown
    }
    const double W = width;
    const double H = height;
    const double Ws = stage_->stageWidth() > 0 ? stage_->stageWidth() : W;
    const double Hs = stage_->stageHeight() > 0 ? stage_->stageHeight() : H;
    resolutionString += "\n*** screenResized called ***";
    resolutionString += "screenResized: " + zelNumber::toText(W) + ", " + zelNumber::toText(H) + "\n";

    double scale = 1;
    // The limits belong to the lower band: a width of 860 gives 0.78125 and 30 frames a second,
    // 861 gives 1 and 60.
    if (W <= 512) {
        scale = 0.46875;
        optimalFrameRate = 30;
    } else if (W <= 860) {
        scale = 0.78125;
        optimalFrameRate = 30;
    } else {
        optimalFrameRate = 60;
    }
    // Only the texture scale is frozen; the frame rate goes on following the window width.
    if (!bKeepTextureScale) {
        atlasScale = scale;
    }
    stage_->setFrameRate(optimalFrameRate);

    const double r = 600.0 / 1024.0;
    // Tries the full height first: a 1280 x 600 window gives a width of 1024 and bars of 128 at
    // the left and right.
    double w = std::trunc(H / r);
    double h = H;
    double x0 = std::trunc((Ws - w) / 2);
    double y0 = 0;
    // In a 1024 x 768 window the full height would need a width of 1310, so the height becomes 600
    // and the bars are 84 at top and bottom.
    if (w > Ws) {
        // Too narrow for the full height: use the full width.
        h = std::trunc(Ws * r);
        w = W;
        x0 = 0;
        y0 = std::trunc((Hs - h) / 2);
    }
    zelMain::scaleFactorX = w / 1024;
    zelMain::scaleFactorY = h / 600;
    zelMain::scaleMouseX = 1 / zelMain::scaleFactorX;
    zelMain::scaleMouseY = 1 / zelMain::scaleFactorY;
    resolutionString += "scaleMouse: " + zelNumber::toText(zelMain::scaleMouseX) + ", " +
                        zelNumber::toText(zelMain::scaleMouseY) + "\n";

    viewPort_ = {x0, y0, std::trunc(1024 * zelMain::scaleFactorX), std::trunc(600 * zelMain::scaleFactorY)};
    if (engine_) {
        engine_->setViewPort(viewPort_);
        // The view port takes up the whole change of size, so game coordinates stay the same in
        // every window.
        engine_->stage().setStageSize(zelMain::COMPILE_WIDTH, zelMain::COMPILE_HEIGHT);
        resolutionString +=
            "screenResized (contentScaleFactor): " + zelNumber::toText(engine_->contentScaleFactor()) + "\n";
    }
}
