// The house ad-server client's display half: the full-screen ad and its close, the 300 x 250 and QR
// pictures with their rotation, the icon strip and its pulse, and the native banners and interstitials.
#include "platform/display/TouchEvent.h"
#include "platform/runtime/DebugLog.h"
#include "services/connectors/RemotePicture.h"
#include "services/connectors/ZarveAdArt.h"
#include "services/connectors/ZarveAdServerMobile.h"
#include "services/facade/DARavevEDI.h"

#include <cmath>

namespace {

void trace(const std::string& line) {
    platform::debugLog(line);
}

// Asked when a small picture or icon is given its listener, not at the touch, so a changed context
// affects only listeners attached later.
bool clicksAllowed() {
    return DARavevEDI::context != DARavevEDI::_MINDJOLT; // there the pictures show but open nothing
}

// A touch on node that ended (a click) or began (a press).
bool touched(platform::Event& e, const platform::DisplayObject* node, platform::TouchPhase phase) {
    // The cast is unchecked, so this may be called only from listeners of TOUCH events.
    return static_cast<platform::TouchEvent&>(e).getTouch(node, phase) != nullptr;
}

std::shared_ptr<platform::Image> pictureOf(platform::TexturePtr texture) {
    auto image = std::make_shared<platform::Image>(std::move(texture));
    image->setSmoothing("bilinear");
    return image;
}

} // namespace

// Must run before showAd, closeAd or closeButton, which use mcX_ without testing it for null.
void ZarveAdServerMobile::buildCloseButton() {
    mcX_ = std::make_shared<platform::Image>(zarve_art::closeCross());
    mcX_->setName("mcX");
    mcX_->addEventListener(platform::Event::TOUCH, [this](platform::Event& e) {
        if (touched(e, mcX_.get(), platform::TouchPhase::Ended)) {
            e.stopPropagation(); // the press is the close button's, not the backdrop's
            closeAd(true);
        }
    });
}

const platform::DisplayObject* ZarveAdServerMobile::closeButton() const {
    // The button counts as present only while it hangs in the display tree; otherwise the answer
    // is null.
    return mcX_->parent() != nullptr ? mcX_.get() : nullptr;
}

// ---- the show ----

void ZarveAdServerMobile::showAd(std::int32_t provider, const Entry& entry, Kind kind, std::uint64_t serial) {
    stopTimeout();
    switch (provider) {
    case ZARVEADQR: {
        // The slots are members of this object, so the pointer stays good while the picture loads.
        Slot* slot = kind == Kind::M300x250 ? &m300x250_ : &qr_;
        // A newer show of the same slot raises this number, which makes the picture of an earlier
        // one arrive too late to be placed. The number rises even when the entry has no picture.
        const std::uint64_t generation = ++slot->generation;
        if (entry.imageURL.empty()) {
            return;
        }
        RemotePicture::load(
            entry.imageURL,
            [this, slot, generation, click = entry.clickURL](platform::TexturePtr picture) {
                // A failed download changes nothing: the picture already in the slot stays up.
                if (generation == slot->generation && picture) {
                    placeSmall(*slot, std::move(picture), click);
                }
            },
            token_);
        return;
    }
    case ZARVEAD: {
        auto parent = fullScreenParent_.lock();
        // With closedSerial_ at 5, a show numbered 5 returns here and one numbered 6 goes on.
        if (serial <= closedSerial_ || !parent || !fullBack_) {
            return; // closed already (time-out or failure), or nowhere to show it
        }
        // fullBack_ may have been replaced while the old backdrop was up; the old one must leave
        // the stage before its pointer is overwritten.
        if (backdropUp_ && backdropUp_ != fullBack_) {
            backdropUp_->removeFromParent();
        }
        backdropUp_ = fullBack_;
        // The cross is added after the backdrop so that it lies on top and stays visible.
        parent->addChild(backdropUp_);
        parent->addChild(mcX_);
        // A copy is called, so the function stays intact even if the callback replaces pauseFunc_.
        if (auto pause = pauseFunc_) {
            pause();
        }
        trace("Showing Ad");
        const std::uint64_t generation = ++fullScreen_.generation;
        if (entry.imageURL.empty()) {
            // The game has been paused just above; closeAd also calls the resume function, so the
            // pause does not outlast the missing ad.
            closeAd(false); // no picture to show: the black screen does not stay up
            return;
        }
        RemotePicture::load(
            entry.imageURL,
            [this, generation, click = entry.clickURL](platform::TexturePtr picture) {
                // closeAd and each newer full-screen show raise the generation, so a picture for a
                // closed or replaced ad is dropped.
                if (generation != fullScreen_.generation) {
                    return;
                }
                // Without its picture the backdrop would cover the game with nothing on it, so the
                // ad is closed and the game resumed.
                if (!picture) {
                    closeAd(false);
                    return;
                }
                placeFullScreen(std::move(picture), click);
            },
            token_);
        return;
    }
    case ADMOB:
        if (adMobReady_) {
            connectors::safeCall(nativeAds_, {}, "loadInterstitial", {admobInterstitialId_, true});
        }
        return;
    case NOAD:
        // No ad will appear and later close, so the resume function is called at once.
        if (auto resume = resumeFunc_) {
            resume();
        }
        return;
    default:
        return;
    }
}

void ZarveAdServerMobile::placeFullScreen(platform::TexturePtr picture, const std::string& clickURL) {
    // The ad may have been closed before its picture could be placed.
    if (!fullScreenParent_.lock() || !backdropUp_) {
        return;
    }
    auto image = pictureOf(std::move(picture));
    // Both sizes are read before setScale, because the factor is worked out from the unscaled
    // picture.
    const double pw = image->width();
    const double ph = image->height();
    // The whole picture fits the backdrop, its shape kept, centred.
    double s = fullBackW_ / pw;
    // For a 960 x 640 backdrop and a 480 x 480 picture, s starts at 2, but 960 is too high, so s
    // becomes 640 / 480 = 1.33. The picture is then 640 wide and sits at x 160, y 0.
    if (s * ph > fullBackH_) {
        s = fullBackH_ / ph;
    }
    image->setScale(s);
    image->setX((fullBackW_ - pw * s) / 2);
    image->setY((fullBackH_ - ph * s) / 2);
    // The picture is a child of the backdrop, so the position above is relative to it, and the
    // picture leaves the stage when the backdrop does.
    backdropUp_->addChild(image);
    fullScreen_.image = image;
    fullScreen_.clickURL = clickURL;
    // The id is kept because fullBack_ can be shown again: closeAd must remove this listener, or
    // one press would later be handled twice.
    backdropPress_ = backdropUp_->addEventListener(platform::Event::TOUCH, [this](platform::Event& e) {
        if (touched(e, backdropUp_.get(), platform::TouchPhase::Began)) {
            // The address is copied first because closeAd runs the resume callback, which may
            // start another ad and change the slot.
            const std::string click = fullScreen_.clickURL;
            closeAd(false);
            openClickOut(click);
        }
    });
}

void ZarveAdServerMobile::placeSmall(Slot& slot, platform::TexturePtr picture, const std::string& clickURL) {
    auto parent = slot.parent.lock();
    if (!parent) {
        return;
    }
    // The old picture goes only now that its successor has arrived, so the place is not empty
    // during the download.
    removeSlotImage(slot);
    auto image = pictureOf(std::move(picture));
    image->setX(adMCInitPosX_);
    image->setY(adMCInitPosY_);
    parent->addChild(image);
    slot.image = image;
    slot.clickURL = clickURL;
    if (clicksAllowed()) {
        // The listener holds the slot, not the address, and reads clickURL at the moment of the
        // click.
        Slot* s = &slot;
        slot.clickListener = image->addEventListener(platform::Event::TOUCH, [this, s](platform::Event& e) {
            if (touched(e, s->image.get(), platform::TouchPhase::Ended)) {
                openClickOut(s->clickURL);
            }
        });
    }
}

void ZarveAdServerMobile::removeSlotImage(Slot& slot) {
    if (!slot.image) {
        return;
    }
    // Zero stands for no listener, which is the case when clicks were not allowed at placing.
    if (slot.clickListener != 0) {
        slot.image->removeEventListener(platform::Event::TOUCH, slot.clickListener);
        slot.clickListener = 0;
    }
    slot.image->removeFromParent();
    slot.image.reset();
}

// Ends the full-screen ad from whatever state it is in. With no backdrop up it still stops the
// time-out, marks pending shows as closed and calls the resume function, so a caller must expect
// that call each time.
void ZarveAdServerMobile::closeAd(bool fromClick) {
    (void)fromClick; // a click on the close cross has already stopped there
    stopTimeout();
    // Everything requested so far counts as closed, so an answer still under way cannot bring the
    // ad back.
    closedSerial_ = lastSerial_;
    mcX_->removeFromParent();
    if (backdropUp_) {
        if (backdropPress_ != 0) {
            backdropUp_->removeEventListener(platform::Event::TOUCH, backdropPress_);
            backdropPress_ = 0;
        }
        // The local pointer keeps the backdrop alive while the member is already empty, so code
        // run by the removal sees no ad up.
        auto down = backdropUp_;
        backdropUp_.reset();
        down->removeFromParent();
        // The backdrop is used again for the next ad, so the old picture must be detached or it
        // would show beneath the new one.
        if (fullScreen_.image) {
            fullScreen_.image->removeFromParent();
            fullScreen_.image.reset();
        }
    }
    ++fullScreen_.generation; // a picture still on its way is not placed
    // Called last, when the ad's state is fully cleared, so the callback may ask for a new ad.
    if (auto resume = resumeFunc_) {
        resume();
    }
}

// ---- the rotations ----

void ZarveAdServerMobile::tick() {
    // The counter moves only while the ads are loaded, since the second test is skipped otherwise.
    // The tenth tick changes the picture, and step sets the counter back to 0.
    if (m300x250Loaded_ && ++count300x250_ >= 10) {
        next300x250Ad();
    }
}

void ZarveAdServerMobile::step(Kind kind, int by) {
    const bool big = kind == Kind::M300x250;
    if (!(big ? m300x250Loaded_ : qrLoaded_)) {
        return;
    }
    const std::vector<Entry>& list = big ? m300x250Ads_ : qrAds_;
    int& index = big ? m300x250Index_ : qrIndex_;
    const int count = static_cast<int>(list.size());
    // Only a step forward restarts the count. After a step back at count 7, the automatic change
    // still comes three ticks later.
    if (big && by > 0) {
        count300x250_ = 0;
    }
    fullscreenProvider_ = ZARVEADQR;
    index += by;
    // With three entries, 2 + 1 gives 3 and wraps to 0, and 0 - 1 gives -1 and wraps to 2.
    if (by > 0 && index >= count) {
        index = 0;
    } else if (by < 0 && index < 0) {
        index = count > 0 ? count - 1 : 0;
    }
    // An empty list yields a blank entry; showAd finds no picture address in it and leaves the
    // slot as it is.
    const Entry entry = index < count ? list[static_cast<std::size_t>(index)] : Entry{};
    showAd(ZARVEADQR, entry, kind, lastSerial_);
}

void ZarveAdServerMobile::next300x250Ad() {
    step(Kind::M300x250, 1);
}
void ZarveAdServerMobile::prev300x250Ad() {
    step(Kind::M300x250, -1);
}
void ZarveAdServerMobile::nextQRAd() {
    step(Kind::QR, 1);
}
void ZarveAdServerMobile::prevQRAd() {
    step(Kind::QR, -1);
}

// Only the pictures and their listeners go. The lists, indexes and parents stay, so a later step
// continues from the same place.
void ZarveAdServerMobile::closeMobileAdQR() {
    removeSlotImage(m300x250_);
    removeSlotImage(qr_);
}

void ZarveAdServerMobile::updateMobileAdQRPosition(double x, double y) {
    for (Slot* slot : {&m300x250_, &qr_}) {
        if (slot->image) {
            slot->image->setX(x);
            slot->image->setY(y);
        }
    }
    // Kept for pictures placed later, so the next one in a rotation appears at the same spot. Both
    // slots share this position.
    adMCInitPosX_ = x;
    adMCInitPosY_ = y;
}

// ---- the icon strip ----

void ZarveAdServerMobile::showAdBar() {
    stopTimeout();
    for (std::size_t i = 0; i < m100x100Ads_.size(); ++i) {
        const Entry& entry = m100x100Ads_[i];
        // The four lists are indexed by the same i and must grow together. They do not shrink, so
        // they can be longer than the present ad list.
        if (iconClickURLs_.size() <= i) {
            iconClickURLs_.resize(i + 1);
            iconLoads_.resize(i + 1, 0);
            icons_.resize(i + 1);
            iconClicks_.resize(i + 1, 0);
        }
        iconClickURLs_[i] = entry.clickURL;
        DARavevEDI::log("100x100 Click url: " + entry.clickURL);
        // One counter numbers all icon loads. If two icons get 1 and 2 and a second call gives
        // them 3 and 4, a picture still carrying 1 no longer matches and is dropped.
        const std::uint64_t generation = ++iconGeneration_;
        iconLoads_[i] = generation;
        if (entry.imageURL.empty()) {
            continue; // its place stays empty
        }
        RemotePicture::load(
            entry.imageURL,
            [this, i, generation](platform::TexturePtr picture) {
                if (iconLoads_[i] == generation && picture) {
                    onIconLoaded(i, std::move(picture));
                }
            },
            token_);
    }
    adBarRad_ = 0;
    // The strip may be loaded before it has a parent; displayAdBar then starts the pulse.
    if (adBarParent_.lock()) {
        startPulse();
    }
}

void ZarveAdServerMobile::onIconLoaded(std::size_t i, platform::TexturePtr picture) {
    auto parent = adBarParent_.lock();
    if (!parent) {
        return;
    }
    if (icons_[i]) {
        // Must come before icons_[i] is overwritten, since the listener is removed through that
        // entry.
        dropIconClick(i);
        DARavevEDI::log("Remove ad bar click listener");
        icons_[i]->removeFromParent();
    }
    auto icon = std::make_shared<platform::Sprite>();
    auto back = std::make_shared<platform::Image>(zarve_art::thumbBack());
    // updateAdBar finds the frame by this name. It is added before the picture so that it lies
    // behind it.
    back->setName("back");
    // The frame is 108 wide and an icon of 100 sits in its middle, which leaves 4 on each side.
    back->setX(-4);
    back->setY(-4);
    icon->addChild(back);
    auto image = pictureOf(std::move(picture));
    icon->addChild(image);
    icon->setName(std::to_string(i));
    const double index = static_cast<double>(i);
    // With spacing 20, pictures 100 wide and the strip at 5, icon 2 lies at 40 + 200 + 5 = 245.
    icon->setX(index * spacing_ + image->width() * index + adBarX_);
    icon->setY(adBarY_);
    parent->addChild(icon);
    // Stored before makeIconClickable, which takes the icon from this list.
    icons_[i] = icon;
    if (clicksAllowed()) {
        makeIconClickable(i);
        DARavevEDI::log("Ad ad bar click listener");
    }
}

void ZarveAdServerMobile::makeIconClickable(std::size_t i) {
    // The listener holds a plain pointer: a shared one would make the icon own itself through its
    // listener and keep it alive for good.
    platform::Sprite* icon = icons_[i].get();
    iconClicks_[i] = icon->addEventListener(platform::Event::TOUCH, [this, icon](platform::Event& e) {
        if (!touched(e, icon, platform::TouchPhase::Ended)) {
            return;
        }
        auto name = [](const platform::EventDispatcher* d) {
            auto* node = dynamic_cast<const platform::DisplayObject*>(d);
            return "[object " + std::string(node != nullptr ? node->name() : "") + "]";
        };
        DARavevEDI::log("ad bar clicked: " + name(e.target()));
        DARavevEDI::log("ad bar clicked: " + name(e.currentTarget()));
        // The place is looked up by identity at the click, so the address opened is the one the
        // list holds at that moment.
        for (std::size_t k = 0; k < icons_.size(); ++k) {
            if (icons_[k].get() == icon) {
                DARavevEDI::log("ad bar target found: " + iconClickURLs_[k]);
                openClickOut(iconClickURLs_[k]);
                return;
            }
        }
        DARavevEDI::log("ad bar target not found");
    });
}

void ZarveAdServerMobile::dropIconClick(std::size_t i) {
    // Setting the id to zero after the removal makes a second call do nothing. The icon must still
    // be in its place when this runs.
    if (i < iconClicks_.size() && iconClicks_[i] != 0 && icons_[i]) {
        icons_[i]->removeEventListener(platform::Event::TOUCH, iconClicks_[i]);
        iconClicks_[i] = 0;
    }
}

void ZarveAdServerMobile::startPulse() {
    // Without this a repeated start would leave two frame listeners, and the pulse would run at
    // double speed.
    stopPulse();
    auto parent = adBarParent_.lock();
    if (!parent) {
        return;
    }
    // Remembered apart from adBarParent_, which may already name another container when the
    // listener has to be removed from this one.
    pulseParent_ = parent;
    pulseListener_ =
        parent->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { updateAdBar(); });
}

void ZarveAdServerMobile::stopPulse() {
    if (auto parent = pulseParent_.lock(); parent && pulseListener_ != 0) {
        parent->removeEventListener(platform::Event::ENTER_FRAME, pulseListener_);
    }
    pulseListener_ = 0;
    pulseParent_.reset();
}

void ZarveAdServerMobile::updateAdBar() {
    // The phase grows by 0.02 a frame and the absolute sine repeats after pi, so one pulse lasts
    // about 157 frames.
    adBarRad_ += 0.02;
    // Icons left from a longer ad list are not touched, and ads without a place yet are not read.
    const std::size_t count = std::min(m100x100Ads_.size(), icons_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (icons_[i]) {
            if (auto back = icons_[i]->getChildByName("back")) {
                // The absolute value keeps alpha between 0 and 1. Each icon runs 0.5 ahead of the
                // one before it, which is 25 frames, so the glow travels along the strip.
                back->setAlpha(std::fabs(std::sin(adBarRad_ + 0.5 * static_cast<double>(i))));
            }
        }
    }
}

void ZarveAdServerMobile::setAdBarPos(std::int32_t x, std::int32_t y) {
    // Stored as well as applied, because icons still loading take their position from these
    // fields.
    adBarX_ = x;
    adBarY_ = y;
    const std::size_t count = std::min(m100x100Ads_.size(), icons_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (icons_[i]) {
            const double index = static_cast<double>(i);
            // Each icon counts as 100 wide here, which matches onIconLoaded for pictures of that
            // width.
            icons_[i]->setX(index * spacing_ + 100 * index + x);
            icons_[i]->setY(y);
        }
    }
}

void ZarveAdServerMobile::hideAdBar() {
    stopPulse();
    // Besides hiding the strip this makes onIconLoaded ignore pictures that arrive while it is
    // hidden.
    adBarParent_.reset();
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (icons_[i]) {
            dropIconClick(i);
            DARavevEDI::log("Removed ad bar click listener");
            // The icon leaves the stage but stays in icons_, so displayAdBar can put it back
            // without loading it again.
            icons_[i]->removeFromParent();
        }
    }
}

void ZarveAdServerMobile::displayAdBar(platform::DisplayObjectContainer* parent) {
    adBarRad_ = 0;
    // Clears the old parent, listeners and pulse first, so showing the strip twice does not double
    // them.
    hideAdBar();
    std::shared_ptr<platform::DisplayObjectContainer> where;
    if (parent != nullptr) {
        where = std::static_pointer_cast<platform::DisplayObjectContainer>(parent->weak_from_this().lock());
    }
    // A null parent, or one that no shared pointer owns, leaves the strip hidden.
    if (!where) {
        return;
    }
    adBarParent_ = where;
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (icons_[i]) {
            where->addChild(icons_[i]);
            if (clicksAllowed()) {
                makeIconClickable(i);
                DARavevEDI::log("Added event listener for ad bar icon");
            }
        }
    }
    startPulse();
}

// ---- native banners and interstitials ----

void ZarveAdServerMobile::setupNativeAds() {
    nativeAds_ = platform::NativeExtensionContext::create(NATIVE_ADS_ID);
    // Without a context or a positive answer iAdReady_ is not set here, and that flag guards the
    // banner calls below.
    if (!nativeAds_ || !connectors::truthy(connectors::safeCall(nativeAds_, false, "isIAdAvailable"))) {
        trace("IAd won't work on this platform!");
        nativeAds_.reset();
        return;
    }
    iAdReady_ = true;
    // Set before initAdMob is called, so a status raised while it starts is heard.
    nativeAds_->setStatusListener([this](const platform::NativeStatus& status) { onNativeStatus(status); });
    adMobReady_ = connectors::truthy(connectors::safeCall(nativeAds_, false, "isAdMobAvailable"));
    if (adMobReady_) {
        connectors::safeCall(nativeAds_, {}, "initAdMob", {admobInterstitialId_});
    }
}

void ZarveAdServerMobile::onNativeStatus(const platform::NativeStatus& status) {
    const std::string& code = status.code;
    // Stays empty for codes that need no callback, and for a failed ad whose level is not
    // "interstitial", since a banner's failure has paused nothing.
    Func fn;
    if (code == "bannerActionBegin") {
        DARavevEDI::handlePause();
    } else if (code == "bannerActionFinished") {
        DARavevEDI::handleResume();
    } else if (code == "screenPresented") {
        fn = pauseFunc_;
    } else if (code == "screenDismissed") {
        fn = resumeFunc_;
    } else if (code == "failedToReceiveAd" && status.level == "interstitial") {
        fn = resumeFunc_;
    }
    if (fn) {
        fn();
    }
}

void ZarveAdServerMobile::loadBannerAd(std::int32_t position) {
    if (iAdReady_) {
        // Position 1 puts the banner at the top; every other value puts it at the bottom.
        connectors::safeCall(nativeAds_, {}, "createBanner", {std::string(position == 1 ? "top" : "bottom")});
    }
}
void ZarveAdServerMobile::showBannerAd() {
    if (iAdReady_) {
        connectors::safeCall(nativeAds_, {}, "showBanner", {true});
    }
}
void ZarveAdServerMobile::hideBannerAd() {
    if (iAdReady_) {
        // Hiding uses the same native call as showing, with false, and leaves the banner to be
        // shown again; destroyBannerAd is the separate call that ends it.
        connectors::safeCall(nativeAds_, {}, "showBanner", {false});
    }
}
void ZarveAdServerMobile::destroyBannerAd() {
    if (iAdReady_) {
        connectors::safeCall(nativeAds_, {}, "destroyBanner");
    }
}
