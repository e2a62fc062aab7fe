// The house ad server's displays (through its client, made only in the contexts that show house ads),
// the banners of the iOS context and of the older connector, and the older connector's notifications.
// Without the client every display-ad call does nothing; the desktop's context makes none.
#include "services/facade/DARavevEDI.h"

#include "platform/runtime/Services.h"
#include "services/connectors/Tallix.h"
#include "services/connectors/ZarveAdServerMobile.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "services/facade/DARavevEDIState.h"

#include <cmath>

namespace {

using P = DARavevEDIPeriphery;

// Compares the context on each call, so the answer follows a context that start-up changes later.
bool tallix() {
    return DARavevEDI::context == DARavevEDI::_BRQTALLIX;
}

// A borrowed pointer: the periphery state owns the client. It is null until initAdServer has run,
// so callers test it first, directly or through iosBanners or stripContext.
ZarveAdServerMobile* client() {
    return P::state().mobileAds.get();
}

// A true answer also promises that the client exists, which is why the banner calls use client()
// without a test of their own.
bool iosBanners() {
    return DARavevEDI::context == DARavevEDI::_IOS && DARavevEDI::isMobile() && client() != nullptr;
}

// The strip's own calls act where it can show, in the contexts that place it.
bool stripContext() {
    // Includes the null test on the client, so the three calls that move, hide and show the strip
    // can use client() directly once this is true.
    const std::string& c = DARavevEDI::context;
    return DARavevEDI::show100x100AdBar() && client() != nullptr &&
           (c == DARavevEDI::_IOS || c == DARavevEDI::_NOTHING || c == DARavevEDI::_BRQLUMETRA);
}

// A loaded strip is shown again for 240 s before it is asked for anew.
constexpr std::int64_t kAdBarStaleMs = 240000;

} // namespace

// The first call makes the client and later calls leave it as it is. The options are read just
// this once, so they must be complete by then; changes made afterwards do not reach the client
// through here.
void DARavevEDIPeriphery::initAdServer() {
    DARavevEDIPeripheryState& p = state();
    if (p.mobileAds) {
        return;
    }
    const DARavevEDIOptions& o = facade().options;
    // The arguments go by position and several share a type, so a swapped pair would still
    // compile. Absent options become 0 or an empty string.
    p.mobileAds = std::make_shared<ZarveAdServerMobile>(o.zarveadsgameid.value_or(0), o.chartboost_app_id.value_or(""),
                                                        o.chartboost_app_sig.value_or(""), o.ios_app_id.value_or(0),
                                                        o.mobileqrid.value_or(""), o.admob_ad_id.value_or(""),
                                                        o.admob_banner_id.value_or(""));
    // The text handed over as the mac is whatever getUDID answers.
    p.mobileAds->setMac(DARavevEDI::getUDID());
}

void DARavevEDIPeriphery::loadMoreGames() {
    if (ZarveAdServerMobile* c = client()) {
        // The client gets pause and resume as callbacks, as it does in the ad loads below, so it
        // can halt the game and let it go on.
        c->loadMoreGames([] { DARavevEDIInternal::pause_game(); }, [] { DARavevEDIInternal::resume_game(); });
    } else {
        DARavevEDI::log("moreGames: no house ad server in this context.");
    }
}

// Answers "notset" while there is no client, so callers get a text in either case.
std::string DARavevEDI::getMac() {
    return client() != nullptr ? client()->getMac() : std::string("notset");
}

bool DARavevEDI::show100x100AdBar() {
    if (context == _NOTHING) {
        return false;
    }
    // Needs an iOS mobile device and one of two contexts, "ios" or "brqlumetra". The client is not
    // asked about here, so a true answer alone does not mean a strip can be shown;
    // load100x100AdBar tests for it separately.
    return onIOS() && isMobile() && (context != _SANDBOX || isForcedApp()) &&
           (context == _IOS || context == _BRQLUMETRA);
}

void DARavevEDI::load100x100AdBar(platform::DisplayObjectContainer* parent, std::int32_t x, std::int32_t y,
                                  double spacing, bool force) {
    ZarveAdServerMobile* c = client();
    if (!show100x100AdBar() || c == nullptr) {
        return;
    }
    DARavevEDIPeripheryState& p = P::state();
    const std::int64_t now = platform::Clock::now();
    // With a request made at 1,000,000 ms, a call at 1,240,000 still shows the loaded strip,
    // because the difference must be greater than 240,000; one at 1,240,001 asks anew. The force
    // flag skips the wait.
    if (force || now - p.last100x100Time > kAdBarStaleMs) {
        c->loadAdInformation(
            parent, [] { DARavevEDIInternal::pause_game(); }, [] { DARavevEDIInternal::resume_game(); }, "mobileads",
            "mobile100x100", spacing);
        // Marks the time of the request, not of its answer. Showing the strip again does not move
        // it, so frequent calls cannot put off the next request.
        p.last100x100Time = now;
    } else {
        // The spacing has no effect on this path, since it is passed only with a new request.
        c->displayAdBar(parent);
    }
    // Done on both paths, so a strip that is merely shown again also moves to the position asked
    // for.
    c->setAdBarPos(x, y);
}

void DARavevEDI::set100x100AdBarPos(std::int32_t x, std::int32_t y) {
    if (stripContext()) {
        client()->setAdBarPos(x, y);
    }
}

void DARavevEDI::hideAdBar() {
    if (stripContext()) {
        client()->hideAdBar();
    }
}

void DARavevEDI::displayAdBar(platform::DisplayObjectContainer* parent) {
    if (stripContext()) {
        client()->displayAdBar(parent);
    }
}

bool DARavevEDI::show300x250Ads() {
    return isMobile() && context != _SANDBOX;
}

// Has no waiting time like the strip's: each call that passes the test sends a new request. The
// last text is what tells this load apart from the strip's and from "webqr".
void DARavevEDI::load300x250Ads(platform::DisplayObjectContainer* parent) {
    if (show300x250Ads() && client() != nullptr) {
        client()->loadAdInformation(
            parent, [] { DARavevEDIInternal::pause_game(); }, [] { DARavevEDIInternal::resume_game(); }, "mobileads",
            "mobile300x250");
    }
}

// Tests only for the client, not show300x250Ads, so the call is passed on in whatever context made
// one.
void DARavevEDI::next300x250Ad() {
    if (client() != nullptr) {
        client()->next300x250Ad();
    }
}

void DARavevEDI::prev300x250Ad() {
    if (client() != nullptr) {
        client()->prev300x250Ad();
    }
}

// The button depends on the client alone, the same condition loadMobileAds uses, so a button shown
// here has a working call behind it.
bool DARavevEDI::showMobileAdsButton() {
    return client() != nullptr;
}

void DARavevEDI::loadMobileAds(platform::DisplayObjectContainer* parent) {
    if (client() != nullptr) {
        client()->loadAdInformation(
            parent, [] { DARavevEDIInternal::pause_game(); }, [] { DARavevEDIInternal::resume_game(); }, "mobileads",
            "webqr");
    }
}

void DARavevEDI::nextMobileAd() {
    if (client() != nullptr) {
        client()->nextQRAd();
    }
}

void DARavevEDI::prevMobileAd() {
    if (client() != nullptr) {
        client()->prevQRAd();
    }
}

void DARavevEDI::closeMobileAds() {
    if (client() != nullptr) {
        client()->closeMobileAdQR();
    }
}

void DARavevEDI::setMobileAdPosition(double x, double y) {
    if (client() != nullptr) {
        client()->updateMobileAdQRPosition(x, y);
    }
}

// Loading is a step of the iOS banners only; in the "brqtallix" context this does nothing and
// showBannerAd goes to the connector directly.
void DARavevEDI::loadBannerAd(std::int32_t position) {
    if (iosBanners()) {
        client()->loadBannerAd(position);
    }
}

// True means that a banner was asked for, not that one is visible. The position goes only to the
// older connector; on iOS it is given earlier, to loadBannerAd.
bool DARavevEDI::showBannerAd(const std::string& position) {
    if (iosBanners()) {
        client()->showBannerAd();
        return true;
    }
    if (tallix()) {
        Tallix::getInstance().showAdBanner(position);
        return true;
    }
    return false;
}

void DARavevEDI::hideBannerAd() {
    if (iosBanners()) {
        client()->hideBannerAd();
    } else if (tallix()) {
        Tallix::getInstance().hideAdBanner();
    }
}

// Tells whether the iOS banner path can be used, not whether a banner has loaded. In the
// "brqtallix" context it answers false although showBannerAd works there.
bool DARavevEDI::isAdBannerReady() {
    return iosBanners();
}

// Acts on the iOS banners only; the older connector's banner can be hidden but not destroyed from
// here.
void DARavevEDI::destroyBannerAd() {
    if (iosBanners()) {
        client()->destroyBannerAd();
    }
}

bool DARavevEDI::arePushNotificationsAvailable() {
    // The context is tested first, so in other contexts the connector is not touched and the
    // answer is false.
    return tallix() && Tallix::getInstance().arePushNotificationsAvailable();
}

bool DARavevEDI::arePushNotificationsEnabled() {
    return tallix() && Tallix::getInstance().arePushNotificationsEnabled();
}

void DARavevEDI::setPushNotificationsChannel(const std::string& channel) {
    if (tallix()) {
        Tallix::getInstance().setPushNotificationsChannel(channel);
    }
}

void DARavevEDI::enablePushNotifications() {
    if (tallix()) {
        Tallix::getInstance().enablePushNotifications();
    }
}

void DARavevEDI::disablePushNotifications() {
    if (tallix()) {
        Tallix::getInstance().disablePushNotifications();
    }
}

void DARavevEDI::enableLocalNotification(const std::string& message) {
    if (tallix()) {
        Tallix::getInstance().enableLocalNotification(message);
    }
}

void DARavevEDI::enableLocalNotificationWithDelay(std::int32_t id, const std::string& title, const std::string& message,
                                                  double delay) {
    (void)id; // the older connector keeps one notification
    // NaN and the infinities are dropped here, since they have no whole number of seconds to pass
    // on.
    if (tallix() && std::isfinite(delay)) {
        // Cuts towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
        double seconds = std::trunc(delay);
        // Holds the value within the 32-bit range before the cast, which would be undefined
        // outside it: 3,000,000,000 becomes 2,147,483,647.
        seconds = std::fmax(-2147483648.0, std::fmin(2147483647.0, seconds));
        Tallix::getInstance().enableLocalNotificationWithDelay(title, message, static_cast<std::int32_t>(seconds));
    }
}

void DARavevEDI::cancelLocalNotification(std::int32_t id) {
    (void)id;
}
