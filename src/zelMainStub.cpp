#include "src/zelMainStub.h"

#include "framework/display/zelS3DInit.h"
#include "platform/native/DesktopLumetra.h"
#include "platform/native/NativeExtension.h"
#include "platform/runtime/DebugLog.h"
#include "services/connectors/Lumetra.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/dialogs/cPackCredit.h"

zelMainStub* zelMainStub::thisPtr = nullptr;
bool zelMainStub::bReady = false;
DARavevEDIOptions::PurchaseResult zelMainStub::ownedPackCredit = cPackCredit::ownedPackFound;
std::string zelMainStub::licenseKey = ZENDRAL_LICENSE_KEY;

const std::string zelMainStub::PRODUCT_IDS =
    "qzmk_coinpack1,true,qzmk_coinpack2,true,qzmk_coinpack3,true,qzmk_coinpack3a,true,qzmk_coinpack4,true,"
    "qzmk_coinpack5,true,qzmk_coinpack6,true,qzmk_coinpack7,true,qzmk_diamondpack1,true,qzmk_diamondpack2,true,"
    "qzmk_diamondpack3,true,qzmk_diamondpack4,true,qzmk_diamondpack5,true,qzmk_diamondpack6,true,"
    "qzmk_coinpack1_04_2015,true,qzmk_coinpack2_04_2015,true,qzmk_coinpack3_04_2015,true,qzmk_coinpack4_04_2015,"
    "true,qzmk_coinpack5_04_2015,true";

// Every pack of the list but qzmk_coinpack7, which is the out-of-coins offer's own.
const std::vector<std::string> zelMainStub::CONSUME_LIST = {
    "qzmk_coinpack1",         "qzmk_coinpack2",         "qzmk_coinpack3",         "qzmk_coinpack3a",
    "qzmk_coinpack4",         "qzmk_coinpack5",         "qzmk_coinpack6",         "qzmk_coinpack1_04_2015",
    "qzmk_coinpack2_04_2015", "qzmk_coinpack3_04_2015", "qzmk_coinpack4_04_2015", "qzmk_coinpack5_04_2015",
    "qzmk_diamondpack1",      "qzmk_diamondpack2",      "qzmk_diamondpack3",      "qzmk_diamondpack4",
    "qzmk_diamondpack5",      "qzmk_diamondpack6"};

zelMainStub::zelMainStub(platform::Engine::RootFactory rootClass) : zelMain(std::move(rootClass)) {
    thisPtr = this;
    doIt();
}

zelMainStub::zelMainStub(platform::Engine::RootFactory rootClass, platform::NativeStage& stage)
    : zelMain(std::move(rootClass), stage) {
    thisPtr = this;
    doIt();
}

DARavevEDIOptions zelMainStub::startOptions() {
    DARavevEDIOptions o;
    o.clip.kind = DARavevEDIClip::Kind::Sprite; // the entry object, on the stage from the start
    o.init_finished = initContinue;
    o.init_failed = initFailed;
    o.inventoryReadyCallback = inventoryReadyCallback;
    o.owned_purchase_result = ownedPackCredit;
    o.resolution =
        std::to_string(static_cast<int>(displayWidth)) + "x" + std::to_string(static_cast<int>(displayHeight));
    o.gameslug = "orvandelle";
    o.voskadsgameid = 12;
    o.zarveadsgameid = 35;
    o.context = DARavevEDI::_BRQLUMETRA;
    o.brq_package_id = std::string(ZENDRAL_PACKAGE_ID); // a build setting
    if (!licenseKey.empty()) {
        o.license_key = licenseKey;
    }
    o.game_version = "1";
    o.product_ids = PRODUCT_IDS;
    o.skip_splash = true;
    o.skip_ads = true;
    return o;
}

void zelMainStub::doIt() {
    // The desktop's own native side of the publisher's connector, unless one is installed already (the
    // tests' scriptable store).
    if (!platform::hasNativeExtension(Lumetra::EXTENSION_ID)) {
        platform::registerDesktopLumetra(ZENDRAL_VERSION_NAME);
    }
    DARavevEDI::init(startOptions());
}

void zelMainStub::initContinue(const std::string& label) {
    (void)label; // it only names how the start ended
    DARavevEDI::log("RESOLUTION: " + zelS3DInit::resolutionString);
    bReady = true;
}

void zelMainStub::initFailed() {
    // The start stops here without ending the program: the root keeps waiting.
    platform::debugLog("Init Failed");
}

void zelMainStub::inventoryReadyCallback() {
    cPackCredit::inventoryChecked(); // every owned pack has been reported by now
    for (const auto& id : CONSUME_LIST) {
        DARavevEDI::consumeItem(id, consumeResult);
    }
}

void zelMainStub::consumeResult(bool ok, const std::string& id) {
    platform::debugLog(std::string("consumeResult: ") + (ok ? "true" : "false") + " : " + id);
}
