// The house ad-server client's request half: the install report, the ad requests and their replies, the
// more-games provider, the time-outs and the click-out links.
#include "services/connectors/ZarveAdServerMobile.h"

#include "framework/utils/zelString.h"
#include "platform/digest/Digest.h"
#include "platform/native/Device.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/DebugLog.h"
#include "platform/store/LocalStore.h"
#include "services/connectors/ConnectorRandom.h"
#include "services/facade/DARavevEDI.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void trace(const std::string& line) {
    platform::debugLog(line);
}

// Callers read element 0 without a size check, so the split has to yield at least one field even
// for an empty reply.
std::vector<std::string> fields(const std::string& reply) {
    return connectors::split(reply, '&');
}

// A field that holds a number (blanks around it allowed), read as a whole number held within 32 bits;
// none when the field holds no number.
std::optional<std::int32_t> number(const std::string& field) {
    // Only the start of the field is tested before the conversion: after the blanks there must be
    // a digit, or one sign or dot with a digit right behind it. So " 7", "-5" and ".5" go on to
    // toInt, while "", "abc", "-" and "-.5" give none.
    const auto at = field.find_first_not_of(" \t\r\n");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // The bound inside the test lets the caller ask about at + 1 when the sign is the last
    // character: "-" alone reads as no digit instead of reading past the end.
    auto digit = [&](std::size_t i) { return i < field.size() && field[i] >= '0' && field[i] <= '9'; };
    const char c = field[at];
    if (!digit(at) && !((c == '-' || c == '+' || c == '.') && digit(at + 1))) {
        return std::nullopt;
    }
    return zelString::toInt(field);
}

// An address the server sent: decoded, and kept only when it is one the game may load or open.
std::string serverAddress(const std::string& field) {
    // A field that fails to decode and one that decodes to an address the loader refuses both end
    // as "", which is how the rest of the class marks a missing address. An empty field is refused
    // too, but without a trace line.
    std::optional<std::string> decoded = platform::decodeURIComponent(field);
    if (!decoded || !platform::UrlLoader::isLoadableUrl(*decoded)) {
        if (!field.empty()) {
            trace("Refused an ad server address: " + field);
        }
        return {};
    }
    return *decoded;
}

// Only the value is encoded; the key goes in as it stands, so it must be plain text without "&",
// "=" or other reserved characters.
std::string formField(const std::string& key, const std::string& value) {
    return key + "=" + platform::encodeURIComponent(value);
}

// The rand of the install report and the click-outs: at least 0 and below 2147483647.
// The ad server's scripts answer only from the ad server's own host.
platform::UrlRequest scriptRequest(std::string body) {
    // An empty body leaves the method at the request's default, which the install report relies on
    // to carry its data in the query. A body that isn't empty turns the request into a form POST.
    platform::UrlRequest request;
    request.rules.redirects = platform::UrlRules::Redirects::SameHost;
    if (!body.empty()) {
        request.method = "POST";
        request.contentType = "application/x-www-form-urlencoded";
        request.body = std::move(body);
    }
    return request;
}

std::string randomInt() {
    // The cast drops the fraction: a random fraction of 0.5 gives 1073741823.5 and so
    // "1073741823".
    return std::to_string(static_cast<long long>(connectors::randomFraction() * 2147483647.0));
}

} // namespace

ZarveAdServerMobile::ZarveAdServerMobile(std::int32_t gameId, std::string chartboostAppId, std::string chartboostAppSig,
                                         std::int32_t iosAppId, std::string qrAdId, std::string admobInterstitialId,
                                         std::string admobBannerId)
    : gameID_(gameId), qrCodeAdID_(std::move(qrAdId)), admobInterstitialId_(std::move(admobInterstitialId)) {
    (void)iosAppId, (void)admobBannerId; // they play no part here
    trace("Game id: " + std::to_string(gameId));
    rotationTimer_ = platform::Timers::setInterval(
        1000, [this] { tick(); }, token_);
    buildCloseButton();
    // The Chartboost id and signature are stored just in this branch and stay empty otherwise.
    // They are set before setupNativeAds runs, so it can read them.
    if (DARavevEDI::isMobile() && !DARavevEDI::isForcedApp()) {
        chartboostAppId_ = std::move(chartboostAppId);
        chartboostAppSig_ = std::move(chartboostAppSig);
        setupNativeAds();
    }
}

ZarveAdServerMobile::~ZarveAdServerMobile() {
    platform::Timers::clear(rotationTimer_);
    stopTimeout();
    platform::Timers::clear(mgtimeout_);
    stopPulse();
    // The display tree shares ownership of what was added to it, so pictures, icons, backdrop and
    // cross are taken off their parents here; otherwise they would stay on screen after this
    // object is gone.
    for (Slot* slot : {&fullScreen_, &qr_, &m300x250_}) {
        removeSlotImage(*slot);
    }
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        dropIconClick(i);
        if (icons_[i]) {
            icons_[i]->removeFromParent();
        }
    }
    if (backdropUp_) {
        backdropUp_->removeFromParent();
    }
    mcX_->removeFromParent();
    if (nativeAds_) {
        nativeAds_->setStatusListener(nullptr);
    }
}

std::string ZarveAdServerMobile::script(const std::string& name) const {
    // No base address: an address the loader refuses, so the request fails like any other.
    return baseAddress.empty() ? std::string() : baseAddress + name;
}

std::string ZarveAdServerMobile::sentDigest() const {
    // Consent is read at each call, so a change by the player takes effect with the next address
    // built.
    return DARavevEDI::isOptedIn() ? md5MacAddress_ : std::string("notset");
}

// ---- the install report ----

void ZarveAdServerMobile::setMac(const std::string& id) {
    macAddress_ = id;
    // "notset" is passed through unhashed, so a missing id stays recognisable as that word instead
    // of turning into a digest.
    md5MacAddress_ = id == "notset" ? std::string("notset") : platform::md5Hex(id);
    auto store = platform::LocalStore::open("installChecker");
    // The report is due until the stored flag is true, so each call of setMac before then sends
    // another one. The digest is set above because the report reads it.
    const bool checked = store->has("bChecked") && store->get("bChecked") == true;
    if (!checked) {
        sendInstallReport();
    }
}

std::string ZarveAdServerMobile::getMac() const {
    // This returns the digest whatever the player's consent; anything sent out has to use
    // sentDigest instead.
    return md5MacAddress_;
}

void ZarveAdServerMobile::sendInstallReport() {
    std::string query = formField("gameid", std::to_string(static_cast<long long>(gameID_))) + "&" +
                        formField("gameAdId", qrCodeAdID_) + "&" + formField("md5", sentDigest()) + "&" +
                        formField("rand", randomInt());
    const std::string base = script("flaginstall.php");
    platform::UrlLoader::fetch(
        base.empty() ? base : base + "?" + query, scriptRequest(""),
        [](const platform::UrlResponse& a) {
            if (!a.ok) {
                return; // due again at the next start
            }
            trace("Result: " + a.body);
            // Nothing but the exact body "OK" marks the install as reported. Any other successful
            // reply leaves the flag unset, so the report stays due just as after a failure.
            if (a.body == "OK") {
                auto store = platform::LocalStore::open("installChecker");
                store->set("bChecked", true);
                store->flush();
            }
        },
        token_);
}

// ---- ad requests ----

void ZarveAdServerMobile::loadAdInformation(platform::DisplayObjectContainer* parent, Func pauseFunc, Func resumeFunc,
                                            const std::string& location, const std::string& kind, double spacing) {
    // The stored start position goes back to zero only while neither small slot holds a picture;
    // with one up, the present values are kept.
    if (!qr_.image && !m300x250_.image) {
        adMCInitPosX_ = 0;
        adMCInitPosY_ = 0;
    }
    spacing_ = spacing;
    // The callbacks are shared by all kinds of request and by loadMoreGames: the latest call
    // replaces those of the one before.
    pauseFunc_ = std::move(pauseFunc);
    resumeFunc_ = std::move(resumeFunc);
    location_ = location;
    if (kind == "mobile") {
        // Black, fully opaque, the stage's size; it takes the presses.
        const platform::NativeStage& stage = DARavevEDI::_stage();
        fullBackW_ = stage.stageWidth();
        fullBackH_ = stage.stageHeight();
        fullBack_ = std::make_shared<platform::Sprite>();
        fullBack_->setName("backMC");
        fullBack_->addChild(std::make_shared<platform::Quad>(fullBackW_, fullBackH_, 0x000000));
    }
    armTimeout();
    if (!DARavevEDI::isMobile() && DARavevEDI::context != DARavevEDI::_SANDBOX) {
        trace("Allow domain set"); // pages only: nothing to grant here
    }
    // Counted before the request is built, so the first request sends count=1.
    ++adCount;
    std::weak_ptr<platform::DisplayObjectContainer> where;
    // With a null parent, or one that no shared_ptr owns, this stays empty. Being weak, it doesn't
    // keep the parent alive while the request is under way.
    if (parent != nullptr) {
        where = std::static_pointer_cast<platform::DisplayObjectContainer>(parent->weak_from_this().lock());
    }
    // A kind that matches none of the names below is treated as full-screen, though its text is
    // still sent to the server unchanged. The backdrop above is built for "mobile" alone.
    Kind slot = Kind::FullScreen;
    if (kind == "webqr") {
        slot = Kind::QR;
        qr_.parent = where;
    } else if (kind == "mobile300x250") {
        slot = Kind::M300x250;
        m300x250_.parent = where;
    } else if (kind == "mobile100x100") {
        slot = Kind::AdBar;
        adBarParent_ = where;
    } else {
        fullScreenParent_ = where;
    }
    requestAds(slot, kind, location);
}

void ZarveAdServerMobile::requestAds(Kind kind, const std::string& platformText, const std::string& location) {
    // One counter numbers the requests of all kinds, and each kind remembers its own latest
    // number. If full-screen gets 1, QR 2 and full-screen again 3, the reply to 2 is still taken
    // while the reply to 1 is dropped.
    const std::uint64_t serial = ++lastSerial_;
    requestSerial_[static_cast<int>(kind)] = serial;
    platform::UrlRequest request =
        scriptRequest(formField("gameid", std::to_string(static_cast<long long>(gameID_))) + "&" +
                      formField("adversion", ADVERSION) + "&" + formField("platform", platformText) + "&" +
                      formField("hosturl", "app:") + "&" + formField("location", location) + "&" +
                      formField("qrid", qrCodeAdID_) + "&" + formField("count", std::to_string(adCount)));
    platform::UrlLoader::fetch(
        script("getadv2.php"), request,
        [this, kind, serial](const platform::UrlResponse& a) {
            // Tested before the error check, so that a late failure of a replaced request can't
            // close the ad of the newer one.
            if (requestSerial_[static_cast<int>(kind)] != serial) {
                return; // a newer request of this kind took the slot
            }
            if (!a.ok) {
                onAdFailure(a.errorKind);
                return;
            }
            onAdReply(kind, serial, a.body);
        },
        token_);
}

void ZarveAdServerMobile::onAdFailure(const std::string& errorId) {
    trace("cancelLoad error: " + errorId);
    closeAd(false);
}

void ZarveAdServerMobile::onAdReply(Kind kind, std::uint64_t serial, const std::string& reply) {
    // The three list kinds share one reply format, a count followed by entries; the full-screen
    // reply describes a single ad by field position.
    switch (kind) {
    case Kind::QR:
    case Kind::M300x250:
    case Kind::AdBar:
        listDataLoaded(kind, reply);
        break;
    default:
        dataLoaded(reply, serial);
        break;
    }
}

void ZarveAdServerMobile::armTimeout() {
    // A timer already in the slot is stopped: only the latest request's time-out can close an ad.
    stopTimeout();
    timeout_ = platform::Timers::setTimeout(
        kTimeoutMs,
        [this] {
            // The timer has fired, so its id is forgotten first; a stopTimeout reached from
            // closeAd then has nothing stale to clear.
            timeout_ = 0;
            trace("adTimedOut");
            closeAd(false);
        },
        token_);
}

void ZarveAdServerMobile::stopTimeout() {
    if (timeout_ != 0) {
        platform::Timers::clear(timeout_);
        timeout_ = 0;
    }
}

// ---- replies ----

void ZarveAdServerMobile::dataLoaded(const std::string& reply, std::uint64_t serial) {
    if (reply.empty()) {
        return; // no data: the time-out closes
    }
    // Fields by position: 0 is the ad id, 1 the picture, 2 the click address, 6 the full-screen
    // provider, 7 the more-games provider. With "4" in field 0, "4" in field 6 and "1" in field 7,
    // the server's own click address is used, the ad goes to the QR slot and more games is set to
    // APPLOVIN. A reply of six fields falls back to CHARTBOOST and APPLOVIN.
    std::vector<std::string> f = fields(reply);
    std::optional<std::string> idText = platform::decodeURIComponent(f[0]);
    adID_ = number(idText.value_or("")).value_or(0);
    Entry entry;
    entry.imageURL = f.size() > 1 ? serverAddress(f[1]) : std::string();
    if (adID_ == 4) {
        entry.clickURL = f.size() > 2 ? serverAddress(f[2]) : std::string();
    } else {
        // The query is already begun here because openClickOut appends its parameters with "&".
        entry.clickURL = baseAddress.empty() ? std::string() : script("mobile-out.php?game=notset");
    }
    // A provider field that is no number counts as missing: nothing is shown, nothing is paused.
    fullscreenProvider_ = (f.size() > 6 ? number(f[6]) : std::nullopt).value_or(CHARTBOOST);
    moregamesProvider_ = (f.size() > 7 ? number(f[7]) : std::nullopt).value_or(APPLOVIN);
    showAd(fullscreenProvider_, entry, fullscreenProvider_ == ZARVEADQR ? Kind::QR : Kind::FullScreen, serial);
}

void ZarveAdServerMobile::listDataLoaded(Kind kind, const std::string& reply) {
    std::vector<std::string> f = fields(reply);
    // The count the server names, bounded by the whole entries that follow it and by the cap.
    const long long named = number(f[0]).value_or(0);
    // Entry i lies at fields 1 + 3i and 2 + 3i: whole entries need both.
    const long long present = static_cast<long long>(f.size() / 3);
    // Six fields with a named count of 3 hold two whole entries, at 1 and 2 and at 4 and 5, so the
    // count becomes 2. A negative count becomes 0, which keeps every index in the loop inside the
    // list.
    const long long count = std::clamp<long long>(std::min(named, present), 0, kMaxListEntries);
    std::vector<Entry> entries;
    for (long long i = 0; i < count; ++i) {
        const std::size_t at = 1 + 3 * static_cast<std::size_t>(i);
        entries.push_back({serverAddress(f[at]), serverAddress(f[at + 1])});
    }
    fullscreenProvider_ = ZARVEADQR;
    if (kind == Kind::AdBar) {
        trace("mobile100x100DataLoaded loaded");
        m100x100Ads_ = std::move(entries);
        showAdBar();
        return;
    }
    // An empty list gives an entry with two empty addresses, and showAd is still called with it.
    const Entry first = entries.empty() ? Entry{} : entries[0];
    if (kind == Kind::M300x250) {
        count300x250_ = 0;
        m300x250Ads_ = std::move(entries);
        m300x250Loaded_ = true;
        m300x250Index_ = 0;
        DARavevEDI::log("Click url: " + first.clickURL);
    } else {
        qrAds_ = std::move(entries);
        qrLoaded_ = true;
        qrIndex_ = 0;
    }
    showAd(ZARVEADQR, first, kind, lastSerial_);
}

// ---- more games ----

void ZarveAdServerMobile::loadMoreGames(Func pauseFunc, Func continueFunc) {
    pauseFunc_ = std::move(pauseFunc);
    // Copied here because the next line moves the parameter away; swapping the two lines would
    // leave continueFunc_ with a moved-from function.
    continueFunc_ = continueFunc;
    resumeFunc_ = std::move(continueFunc);
    const std::uint64_t serial = ++moreGamesSerial_;
    // The request's continuation runs at most once, whichever of its failure and its time-out comes first.
    auto answered = std::make_shared<bool>(false);
    // The timer and the request each hold their own copy of this lambda, so the flag lives behind
    // a shared pointer that both copies see. The serial silences the copies of an earlier
    // loadMoreGames call.
    auto carryOn = [this, answered, serial] {
        if (*answered || serial != moreGamesSerial_) {
            return;
        }
        *answered = true;
        platform::Timers::clear(mgtimeout_);
        mgtimeout_ = 0;
        // The function is called through a local copy, so it may itself call loadMoreGames, which
        // replaces continueFunc_, while it is still running.
        if (auto fn = continueFunc_) {
            fn();
        }
    };
    platform::Timers::clear(mgtimeout_);
    mgtimeout_ = platform::Timers::setTimeout(kTimeoutMs, carryOn, token_);
    platform::UrlRequest request = scriptRequest(formField("gameid", std::to_string(static_cast<long long>(gameID_))) +
                                                 "&" + formField("adversion", ADVERSION) + "&" +
                                                 formField("platform", "mobile") + "&" + formField("hosturl", "app:"));
    const std::string url = script("getmgprovider.php");
    trace("Loading url: " + url);
    trace("gameid = " + std::to_string(static_cast<long long>(gameID_)));
    platform::UrlLoader::fetch(
        url, request,
        [this, url, serial, answered, carryOn](const platform::UrlResponse& a) {
            // Only a newer call drops the reply. One that comes after the time-out has already
            // continued the game still passes here and updates the provider.
            if (serial != moreGamesSerial_) {
                return;
            }
            if (a.status != 0) {
                trace("HTTP Response: " + url + " : " + std::to_string(a.status));
            }
            if (!a.ok) {
                trace("mgCancelLoad error: " + a.errorKind + " : " + a.errorText);
                carryOn();
                return;
            }
            *answered = true; // a reply never continues: the game was not paused for it
            platform::Timers::clear(mgtimeout_);
            mgtimeout_ = 0;
            mgDataLoaded(a.body);
        },
        token_);
}

void ZarveAdServerMobile::mgDataLoaded(const std::string& reply) {
    trace("mgDataLoaded: " + reply);
    // A reply that doesn't start with a number gives 0, which is ZARVEAD, unlike dataLoaded, where
    // a missing field gives APPLOVIN.
    moregamesProvider_ = number(fields(reply)[0]).value_or(0);
    if (moregamesProvider_ == CHARTBOOST) {
        trace("Chartboost show more Apps");
    }
}

// ---- click-out ----

void ZarveAdServerMobile::openClickOut(const std::string& clickURL) const {
    if (clickURL.empty()) {
        trace("No click address to open");
        return;
    }
    // The address needs a "?" already in it, as "mobile-out.php?game=notset" has. For a player who
    // hasn't opted in, that one ends in "?game=notset&md5=notset&rand=" and the number. The added
    // values are hex digits, "notset" or decimal digits, so they need no encoding.
    const std::string url = clickURL + "&md5=" + sentDigest() + "&rand=" + randomInt();
    if (!platform::Device::openURL(url)) {
        trace("Click address not opened: " + url);
    }
}
