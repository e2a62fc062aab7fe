// Choosing the run context, the set-up of each context, and the device and environment queries.
#include "services/facade/DARavevEDI.h"

#include "services/connectors/BrqLumetraPlus.h"
#include "services/connectors/KDGameAPI.h"
#include "services/connectors/Tallix.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "services/facade/DARavevEDIState.h"

#include <algorithm>
#include <cctype>

using platform::Device;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The portal domains the web contexts are recognised by: settings of the game, one line each.
struct PortalDomain {
    const char* domain;
    // A pointer to the context constant, not a copy, so the table does not depend on those strings
    // being constructed before it.
    const std::string* context;
};
// Entries are compared for equality with the result of domainOf, so a new one must be lower-case
// and have exactly two labels; a longer domain would never match.
const PortalDomain kPortalDomains[] = {
    {"playvorn.com", &DARavevEDI::_PLAYVORN},
    {"aol.com", &DARavevEDI::_AOLGAMES},
    {"aolcdn.com", &DARavevEDI::_AOLGAMES},
    {"mindjolt.com", &DARavevEDI::_MINDJOLT},
    {"brq.com", &DARavevEDI::_BRQ},
    {"brqgames.com", &DARavevEDI::_BRQ},
    {"yahoo.com", &DARavevEDI::_YAHOO},
    {"yimg.com", &DARavevEDI::_YAHOO},
    {"kongregate.com", &DARavevEDI::_KONGREGATE},
    {"wildtangent.com", &DARavevEDI::_WILDTANGENT},
    {"wildgames.com", &DARavevEDI::_WILDTANGENT},
};
const char* const kMindJoltDomain = "mindjolt.com";

// The host between "://" and the next "/", cut to its last two dot-separated labels, lower-cased.
std::string domainOf(const std::string& url) {
    // Example: the host a.B.C.d becomes c.d. A URL without "://" is taken to start with the host,
    // and a host with fewer than two dots is kept whole.
    auto start = url.find("://");
    std::string host = start == std::string::npos ? url : url.substr(start + 3);
    host = host.substr(0, host.find('/'));
    auto last = host.rfind('.');
    // A dot at position 0 is excluded because last - 1 would wrap around to the largest size and
    // search the whole host again.
    if (last != std::string::npos && last > 0) {
        auto second = host.rfind('.', last - 1);
        if (second != std::string::npos) {
            host = host.substr(second + 1);
        }
    }
    return lower(host);
}

} // namespace

std::string DARavevEDI::getContext() {
    return context;
}

bool DARavevEDI::inSandbox(const std::vector<std::string>& parentNames) {
    // "App Holder" anywhere above the anchor (also above "Playvorn SandBox") marks the host movie.
    return std::find(parentNames.begin(), parentNames.end(), "App Holder") != parentNames.end();
}

std::string DARavevEDI::determineContext(const std::string& loaderUrl, const std::string& manufacturer,
                                         const std::string& parentText, bool facebookPage) {
    // The first match wins, so the order of the tests decides. Both scheme tests look anywhere in
    // the URL and are case-sensitive.
    if (contains(loaderUrl, "file:")) {
        return _LOCAL;
    }
    if (contains(loaderUrl, "app:")) {
        // The loader's name is tested before the manufacturer, so a game inside the container is
        // recognised whatever the device. An "app:" URL that matches none of the three tests goes
        // on to the web rules below.
        if (parentText == "[object LocalLoader]") {
            DARavevEDIInternal::addDiagnostics("onBRQMobilePlatform detected");
            return _BRQMOBILE;
        }
        if (contains(manufacturer, "Android")) {
            DARavevEDIInternal::addDiagnostics("Android detected, forcing to _BRQMOBILE");
            return _BRQMOBILE;
        }
        if (contains(manufacturer, "iOS")) {
            DARavevEDIInternal::addDiagnostics("Ios DETECTED");
            return _IOS;
        }
    }
    std::string result = _WEB;
    // A Facebook page outranks the portal table, so the loader's domain is not looked at then.
    if (facebookPage) {
        result = _FACEBOOK;
    } else {
        const std::string domain = domainOf(loaderUrl);
        for (const auto& p : kPortalDomains) {
            if (domain == p.domain) {
                result = *p.context;
                break;
            }
        }
    }
    // This comes last and overrides even the Facebook result. It searches the whole URL, so the
    // domain also counts in a path or a query, where domainOf would not see it.
    if (contains(lower(loaderUrl), kMindJoltDomain)) {
        result = _MINDJOLT;
    }
    return result;
}

void DARavevEDIInternal::initCoreMobile() {
    DARavevEDI::state().networkAvailable = true;
}

void DARavevEDIInternal::setupSocial() {
    DARavevEDI::state().socialAvailable = true;
}

void DARavevEDIInternal::setupScores() {
    // No game centre exists on this platform.
    if (DARavevEDI::state().options.support_scores) {
        addDiagnostics("This device is not running iOS.");
    }
}

bool DARavevEDIInternal::requirePackageId() {
    const auto& id = DARavevEDI::state().options.brq_package_id;
    // An absent id and an empty one are treated alike. On false, init_failed has already been
    // called, so the caller must return without finishing start-up itself.
    if (id && !id->empty()) {
        return true;
    }
    // A build without its package id cannot sell or report: start-up fails visibly instead of throwing.
    DARavevEDI::log("Error: Please define options.brq_package_id.");
    init_failed();
    return false;
}

void DARavevEDIInternal::initContext() {
    DARavevEDI::State& s = DARavevEDI::state();
    const std::string& ctx = DARavevEDI::context;
    // Players count as opted in by default; brqLumetraBranch takes this back until the consent
    // question is answered.
    s.optedIn = true;
    DARavevEDI::log("initContext: " + ctx);
    if (ctx == DARavevEDI::_BRQLUMETRA) {
        brqLumetraBranch(false);
    } else if (ctx == DARavevEDI::_BRQTALLIX) {
        if (s.options.init_core_mobile) {
            initCoreMobile();
        }
        // The dispatcher gets its listeners before Tallix receives it, so events sent straight
        // after the hand-over are heard.
        s.tallixDispatcher = std::make_shared<TallixEventDispatcher>();
        // An event type that onTallixEvent handles must also be in this list, or its branch there
        // is never reached. The interstitial types are only logged.
        for (const std::string* type :
             {&TallixEvent::TALLIX_INTERSTITIAL_ADS_AVAILABLE, &TallixEvent::TALLIX_INTERSTITIAL_AD_DISMISSED,
              &TallixEvent::TALLIX_INTERSTITIAL_AD_FAILED, &TallixEvent::TALLIX_HELPER_REWARDED_AD_READY,
              &TallixEvent::TALLIX_HELPER_REWARDED_AD_UNAVAILABLE, &TallixEvent::TALLIX_HELPER_REWARDED_AD_DISMISSED,
              &TallixEvent::TALLIX_HELPER_REWARDED_AD_FAILED, &TallixEvent::TALLIX_HELPER_REWARD_GRANTED,
              &TallixEvent::TALLIX_SUCCESS_REWARD_GRANTED, &TallixEvent::TALLIX_SUCCESS_REWARDED_AD_DISMISSED,
              &TallixEvent::TALLIX_SUCCESS_REWARDED_AD_FAILED, &TallixEvent::TALLIX_SUCCESS_REWARDED_AD_READY,
              &TallixEvent::TALLIX_SUCCESS_REWARDED_AD_UNAVAILABLE}) {
            // The cast is unchecked: it relies on events of these types being TallixEvent objects.
            s.tallixDispatcher->addEventListener(
                *type, [](platform::Event& e) { onTallixEvent(static_cast<const TallixEvent&>(e)); });
        }
        Tallix::getInstance().setEventDispatcher(s.tallixDispatcher);
        s.tallixReady = true;
        // Tallix shares the rest of the set-up with Lumetra. The argument keeps initCoreMobile,
        // already handled above, from running a second time.
        brqLumetraBranch(true);
    } else if (ctx == DARavevEDI::_ANDROID) {
        androidBranch();
    } else if (ctx == DARavevEDI::_BRQMOBILE) {
        DARavevEDIPeriphery::brqMobileBranch();
        return; // the container reports pause and resume itself: no activation handlers
    } else if (ctx == DARavevEDI::_IOS) {
        DARavevEDIPeriphery::setupMiniLogo(false);
        setupSocial();
        initCoreMobile();
        DARavevEDIPeriphery::initAdServer();
        DARavevEDIPeriphery::initRateBox();
        loadPreviousPurchases();
        DARavevEDIPeriphery::setupIOSInapps(); // no analytics package here
        setupScores();
        init_finished("_IOS");
    } else if (ctx == DARavevEDI::_SANDBOX) {
        setupSocial();
        DARavevEDIPeriphery::initAdServer();
        init_finished("_SANDBOX");
    } else if (ctx == DARavevEDI::_LOCAL || ctx == DARavevEDI::_WEB || ctx == DARavevEDI::_PLAYVORN ||
               ctx == DARavevEDI::_BRQ || ctx == DARavevEDI::_KONGREGATE || ctx == DARavevEDI::_MINDJOLT ||
               ctx == DARavevEDI::_FACEBOOK || ctx == DARavevEDI::_YAHOO || ctx == DARavevEDI::_WILDTANGENT ||
               ctx == DARavevEDI::_AOLGAMES) {
        DARavevEDIPeriphery::initWebContext(ctx);
    } else {
        // "nothing", and contexts with no services of their own ("msn"), finish at once instead of waiting.
        init_finished("_NOTHING");
    }
    platform::NativeStage& stage = platform::NativeStage::instance();
    // Reached in contexts other than brqmobile, also when the package id was missing and start-up
    // failed. The listener handles are kept in the shared state.
    s.activateListener = stage.addEventListener(platform::NativeStage::ACTIVATE,
                                                [](platform::Event& e) { DARavevEDI::handleResume(&e); });
    s.deactivateListener = stage.addEventListener(platform::NativeStage::DEACTIVATE,
                                                  [](platform::Event& e) { DARavevEDI::handlePause(&e); });
}

void DARavevEDIInternal::brqLumetraBranch(bool viaTallix) {
    DARavevEDI::State& s = DARavevEDI::state();
    if (!s.options.skip_opt_in) {
        // The flag is cleared before asking because the answer may come at once. Under Tallix it
        // does: requiresDataConsentOptIn goes straight to the "not required" side and sets the
        // flag again. With Lumetra it stays false until the connector answers. The empty functions
        // are allowed, as the answer handlers test them.
        s.optedIn = false;
        DARavevEDI::requiresDataConsentOptIn(nullptr, nullptr);
    }
    if (!viaTallix && s.options.init_core_mobile) {
        initCoreMobile();
    }
    if (DARavevEDI::getMarket() == "appstore") {
        setupSocial();
        DARavevEDIPeriphery::initRateBox();
        DARavevEDIPeriphery::initAdServer();
    }
    // The app store market takes this path too: the package id check, the store set-up and the end
    // of start-up are common to both systems.
    androidBranch();
}

void DARavevEDIInternal::androidBranch() {
    DARavevEDIPeriphery::setupMiniLogo(false);
    if (!requirePackageId()) {
        return;
    }
    storeSetup();
    init_finished("1529 - NOT WAITING FOR IAB or IN EU");
}

// ---- device and environment queries ----

std::string DARavevEDI::getMarket() {
    return getPlatform();
}

std::string DARavevEDI::getPlatform() {
    if (context == _BRQTALLIX) {
        // A connector that names no market gives "unknown", the same answer as contexts without a
        // platform of their own.
        return Tallix::getInstance().getMarket().value_or("unknown");
    }
    if (context == _BRQLUMETRA) {
        // Lumetra's market is derived from the operating system; a system that is neither of the
        // two falls through to "unknown".
        const std::string os = getDeviceOS();
        if (os == "ios") {
            return "appstore";
        }
        if (os == "android") {
            return "googleplay";
        }
    }
    if (context == _BRQMOBILE) {
        return KDGameAPI::platform;
    }
    return "unknown";
}

bool DARavevEDI::onIOS() {
    return getMarket() == "appstore";
}

std::string DARavevEDI::getDeviceOS() {
    // The version text is lower-cased first, so a text starting with "AND" is recognised as
    // android through the short form "and".
    const std::string v = lower(Device::info().versionText);
    if (contains(v, "ios")) {
        return "ios";
    }
    if (contains(v, "and")) {
        return "android";
    }
    return "unknown";
}

std::string DARavevEDI::getDeviceLanguageCode() {
    return Device::info().languageCode;
}

bool DARavevEDI::isIPad() {
    if (!onIOS()) {
        return false;
    }
    const auto& i = Device::info();
    // Either side may match, so the orientation does not matter: 768 by 1024 and 1024 by 768 both
    // count, 750 by 1334 does not.
    auto side = [](int v) { return v == 1024 || v == 2048; };
    return side(i.screenWidth) || side(i.screenHeight);
}

bool DARavevEDI::onIPodTouch() {
    return contains(lower(Device::info().osText), "ipod");
}

std::string DARavevEDI::getDeviceManufacturer() {
    return Device::info().manufacturer + " " + Device::info().osText;
}

std::string DARavevEDI::getDeviceDetails() {
    return "";
}

bool DARavevEDI::isNetworkAvailable() {
    // Returns the flag that initCoreMobile sets; the network itself is not probed.
    return state().networkAvailable;
}

std::string DARavevEDI::getUDID() {
    return state().advertisingId;
}

std::string DARavevEDI::getAppVersion() {
    std::optional<std::string> name;
    // The version comes from the connector of the context; other contexts get the same "0.0.0" as
    // a connector that returns nothing.
    if (context == _BRQTALLIX) {
        name = Tallix::getInstance().getAppVersionName();
    } else if (context == _BRQLUMETRA) {
        name = BrqLumetraPlus::getAppVersionName();
    } else {
        return "0.0.0";
    }
    return name.value_or("0.0.0"); // no native side, no version to tell
}

bool DARavevEDI::isMobile() {
    // The test option can only force the answer to true. Unset or false, it leaves the decision to
    // the context, where the sandbox counts as mobile and the web portals do not.
    if (state().options.mobile_test.value_or(false)) {
        return true;
    }
    return context == _BRQMOBILE || context == _IOS || context == _ANDROID || context == _SANDBOX ||
           context == _BRQTALLIX || context == _BRQLUMETRA;
}
