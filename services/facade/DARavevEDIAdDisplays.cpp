// The house ad server's displays, banners and notifications. The house ad server and the iOS banners are
// not on this platform, so only the older connector's banner and notification calls act (in brqtallix);
// everything else does nothing and the queries answer as they do without the ad-server client.
#include "services/facade/DARavevEDI.h"

#include "services/connectors/Tallix.h"
#include "services/facade/DARavevEDIState.h"

#include <cmath>

namespace {
bool tallix() {
    return DARavevEDI::context == DARavevEDI::_BRQTALLIX;
}
} // namespace

bool DARavevEDI::show100x100AdBar() {
    return false;
} // needs the house client (App Store market only)

void DARavevEDI::load100x100AdBar(platform::DisplayObjectContainer* parent, std::int32_t x, std::int32_t y,
                                  double spacing, bool force) {
    (void)parent, (void)x, (void)y, (void)spacing, (void)force;
}

void DARavevEDI::set100x100AdBarPos(std::int32_t x, std::int32_t y) {
    (void)x, (void)y;
}

void DARavevEDI::hideAdBar() {}

void DARavevEDI::displayAdBar(platform::DisplayObjectContainer* parent) {
    (void)parent;
}

bool DARavevEDI::show300x250Ads() {
    return isMobile() && context != _SANDBOX;
}

void DARavevEDI::load300x250Ads(platform::DisplayObjectContainer* parent) {
    (void)parent;
}

void DARavevEDI::next300x250Ad() {}

void DARavevEDI::prev300x250Ad() {}

bool DARavevEDI::showMobileAdsButton() {
    return false;
} // the house client does not exist

void DARavevEDI::loadMobileAds(platform::DisplayObjectContainer* parent) {
    (void)parent;
}

void DARavevEDI::nextMobileAd() {}

void DARavevEDI::prevMobileAd() {}

void DARavevEDI::closeMobileAds() {}

void DARavevEDI::setMobileAdPosition(double x, double y) {
    (void)x, (void)y;
}

void DARavevEDI::loadBannerAd(std::int32_t position) {
    (void)position;
}

bool DARavevEDI::showBannerAd(const std::string& position) {
    if (tallix()) {
        Tallix::getInstance().showAdBanner(position);
        return true;
    }
    return false;
}

void DARavevEDI::hideBannerAd() {
    if (tallix()) {
        Tallix::getInstance().hideAdBanner();
    }
}

bool DARavevEDI::isAdBannerReady() {
    return false;
}

void DARavevEDI::destroyBannerAd() {}

bool DARavevEDI::arePushNotificationsAvailable() {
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
    if (tallix() && std::isfinite(delay)) {
        double seconds = std::trunc(delay);
        seconds = std::fmax(-2147483648.0, std::fmin(2147483647.0, seconds));
        Tallix::getInstance().enableLocalNotificationWithDelay(title, message, static_cast<std::int32_t>(seconds));
    }
}

void DARavevEDI::cancelLocalNotification(std::int32_t id) {
    (void)id;
}
