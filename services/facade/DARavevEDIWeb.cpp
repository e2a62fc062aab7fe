// The web-portal contexts: the set-up each runs and how it ends start-up. The portals' own software
// (their score service's shim, MindJolt's API loader, the AOL games SDK) and the ad service's module are
// code downloaded at run time, which this game never runs: where start-up would wait for it, it fails.
#include "services/connectors/VoskAdsAPI.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "services/facade/DARavevEDIState.h"

namespace {

using Internal = DARavevEDIInternal;
using P = DARavevEDIPeriphery;

const std::string kAdFinished = "2834 - adFinished_VoskAdsApi";

void notLoaded(const std::string& what) {
    DARavevEDI::log(what + " is code downloaded at run time: it is not loaded here.");
}

// The pre-game ad of the ad service, once its interface is loaded.
void showPreGameAd() {
    auto& s = P::facade();
    s.storedFrameRate = static_cast<int>(platform::NativeStage::instance().frameRate());
    VoskAdsAPI::api->init(
        std::to_string(s.options.voskadsgameid.value_or(0)), "mochidiscontinued", s.options.resolution.value_or(""),
        [] { Internal::init_finished(kAdFinished); }, s.options.clip.loaderUrl);
}

} // namespace

void DARavevEDIPeriphery::initWebContext(const std::string& ctx) {
    if (ctx == DARavevEDI::_PLAYVORN) {
        DARavevEDI::context = DARavevEDI::_WEB;
    }
    const std::string c = DARavevEDI::context;
    const DARavevEDIOptions& o = facade().options;
    if (c == DARavevEDI::_AOLGAMES) {
        setupMiniLogo(true);
        notLoaded("The AOL games SDK");
        initAdServer();
        Internal::init_failed();
    } else if (c == DARavevEDI::_YAHOO) {
        Internal::setupSocial();
        Internal::init_finished("initYahooGames");
    } else if (c == DARavevEDI::_WILDTANGENT) {
        Internal::setupSocial();
        Internal::init_finished("initWildTangent");
    } else if (c == DARavevEDI::_FACEBOOK) {
        Internal::init_finished("initFacebook"); // no page script to register with
    } else if (c == DARavevEDI::_MINDJOLT) {
        setupMiniLogo(false);
        notLoaded("MindJolt's API");
        initAdServer();
        Internal::init_failed(); // its two answers can never come
    } else if (c == DARavevEDI::_KONGREGATE) {
        initAdServer();
        Internal::setupSocial();
        setupMiniLogo(true);
        Internal::init_finished("_KONGREGATE");
    } else if (c == DARavevEDI::_BRQ) {
        initAdServer();
        Internal::setupSocial();
        setupMiniLogo(true);
        notLoaded("The portal score service");
        Internal::init_finished("_BRQ");
    } else {
        // web (and playvorn) and local
        setupMiniLogo(true);
        Internal::setupSocial();
        initAdServer();
        notLoaded("The portal score service");
        if (c == DARavevEDI::_LOCAL && o.skip_ads.value_or(false)) {
            Internal::init_finished(kAdFinished);
            return;
        }
        VoskAdsAPI::loadAPI(platform::NativeStage::instance(), [](bool ok) {
            if (ok && VoskAdsAPI::api) {
                showPreGameAd();
            } else {
                Internal::init_failed();
            }
        });
    }
}

void DARavevEDIPeriphery::init_finished_MindJolt(bool ignored) {
    (void)ignored;
    if (state().mjReadyCount < 2) {
        ++state().mjReadyCount;
        checkMJReady();
    }
}

void DARavevEDIPeriphery::ad_finished_MindJolt() {
    init_finished_MindJolt(true); // either answer counts the same
}

void DARavevEDIPeriphery::checkMJReady() {
    if (state().mjReadyCount == 2) {
        Internal::init_finished("2886 - checkMJReady");
    }
}
