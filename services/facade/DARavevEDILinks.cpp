// Links, sharing, the in-app web view, Back and quit. The desktop has no in-app web view: pages open in the
// player's browser. Only http and https addresses are ever opened, and never through a shell.
#include "services/facade/DARavevEDI.h"

#include "platform/native/Device.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/NativeStage.h"
#include "services/connectors/KDGameAPI.h"
#include "services/connectors/Tallix.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "services/facade/DARavevEDIState.h"

#include <exception>

using platform::Device;

namespace {

// Opens pages in the browser or in a web view, and picks by context what more games and quit do.
// The share calls go through loadStageWebView, which falls back to goToURL when it gets no view,
// while the sponsor and store pages use goToURL directly. The facade state holds at most one view
// with its close and change functions, plus the address that the link box and the clipboard use.
// Both loaders and Back take an open view down through closeSWV.
const std::string kAppStoreSearch =
    "itms://itunes.apple.com/WebObjects/MZContentLink.woa/wa/link?mt=8&path=apps%2fTarnwellGames";

// The close button's height fixes the top of the view.
constexpr int kCloseButtonHeight = 40;

// A missing option and an empty one both give an empty text, so callers need a single test.
std::string gameUrlOption() {
    const auto& url = DARavevEDI::getOptions().gameurl;
    return url && !url->empty() ? *url : std::string();
}

} // namespace

void DARavevEDI::goToURL(const std::string& url, bool skipLinkBlocked) {
    State& s = state();
    // An address that already has a query takes the mark with "&", one without it with "?".
    const char joiner = url.find('?') == std::string::npos ? '?' : '&';
    // Stored before the browser is tried, so copyURL has the address whatever happens next. Only
    // this copy carries the mark, not the address that is opened: "page" is kept as
    // "page?linkblocked=1" and "page?id=3" as "page?id=3&linkblocked=1".
    s.copiedURL = skipLinkBlocked ? url : url + joiner + "linkblocked=1";
    bool opened = Device::openURL(url);
    if (!opened) {
        log(platform::UrlLoader::isLoadableUrl(url)
                ? "The browser could not be started for the address " + url + "."
                : "Not opening the address " + url + ": only http and https addresses are opened.");
    }
    // Leaves before the link box is marked as shown, so on a standalone desktop a failed opening
    // appears only in the log.
    if (Device::info().standaloneDesktop) {
        return; // a program on a desktop opens the page and does nothing more
    }
    if (!opened) {
        // The link box, so the player can copy the address. The hosting domain is never reported.
        s.linkBoxShown = true;
    }
}

std::string DARavevEDI::linkBoxText() {
    return state().linkBoxShown ? state().copiedURL : std::string();
}

void DARavevEDI::copyURL() {
    Device::setClipboardText(state().copiedURL);
}

// The close function runs on both paths: at once when the page goes to the browser, otherwise when
// closeSWV takes the view down.
void DARavevEDI::loadStageWebView(const std::string& address, Callback closeFunc) {
    State& s = state();
    // One view at a time: an open one is closed first, and its close function runs.
    closeSWV();
    // Stored only after closeSWV has run; set earlier, it would be called and cleared as the close
    // function of the old view.
    s.swvCloseCallback = std::move(closeFunc);
    const bool loadable = platform::UrlLoader::isLoadableUrl(address);
    s.swv = loadable ? platform::WebView::create() : nullptr;
    if (!s.swv) {
        goToURL(address, true); // the browser (a refused address is only logged)
        // Works on a copy and clears the stored function first, so it runs once and may itself
        // open another page.
        if (auto fn = s.swvCloseCallback) {
            s.swvCloseCallback = nullptr;
            fn();
        }
        return;
    }
    platform::NativeStage& stage = platform::NativeStage::instance();
    s.swvButtonShown = true;
    // Leaves 20 at each side, 50 at the top for the close button and 5 at the bottom. On a stage
    // of 800 by 600 the view starts at 20, 50 and is 760 wide and 545 high, ending at 595.
    s.swv->setViewport(20, kCloseButtonHeight + 10, stage.stageWidth() - 40,
                       stage.stageHeight() - (kCloseButtonHeight + 15));
    s.swv->onError([](const std::string& message) { platform::debugLog("DARavevEDI web view: " + message); });
    s.swv->loadURL(address);
}

// Shows markup handed over as text. There is no address to give to the browser, so without a view
// it runs the close function and returns false.
bool DARavevEDI::loadStageWebViewString(const std::string& markup, Callback closeFunc,
                                        std::function<void(const std::string& url)> changeFunc) {
    State& s = state();
    closeSWV();
    s.swvCloseCallback = std::move(closeFunc);
    s.swv = platform::WebView::create();
    if (!s.swv) {
        if (auto fn = s.swvCloseCallback) {
            s.swvCloseCallback = nullptr;
            fn();
        }
        return false;
    }
    platform::NativeStage& stage = platform::NativeStage::instance();
    s.swvButtonShown = true;
    s.swv->setViewport(20, kCloseButtonHeight + 10, stage.stageWidth() - 40,
                       stage.stageHeight() - (kCloseButtonHeight + 15));
    s.swv->onError([](const std::string& message) { platform::debugLog("DARavevEDI web view: " + message); });
    s.swvChangeCallback = std::move(changeFunc);
    if (s.swvChangeCallback) {
        s.swv->onLocationChanging([](const std::string& url) {
            // Looks the function up at the time of the call, so nothing is called once closeSWV
            // has cleared it. The copy keeps the function alive if it closes the view itself.
            if (auto fn = DARavevEDI::state().swvChangeCallback) {
                fn(url);
            }
            return true; // the markup view never navigates by itself
        });
    }
    s.swv->loadString("<!DOCTYPE HTML><html><body>" + markup);
    return true;
}

// The close function runs first, while the view still exists, and the view is released last. False
// means no view was open and nothing was called.
bool DARavevEDI::closeSWV() {
    State& s = state();
    if (!s.swv) {
        return false;
    }
    if (auto fn = s.swvCloseCallback) {
        s.swvCloseCallback = nullptr;
        fn();
    }
    // The handlers are detached before the view is disposed of, so disposal cannot report into
    // functions that are being dropped.
    s.swv->onError(nullptr);
    s.swv->onLocationChanging(nullptr);
    s.swvChangeCallback = nullptr;
    s.swvButtonShown = false;
    try {
        s.swv->dispose();
    } catch (const std::exception& e) {
        // A failed disposal is only logged; the pointer is still reset below, so the next page can
        // get a new view.
        log(std::string("Caught unknown error stagewebview: 0 : Error : ") + e.what());
    }
    s.swv.reset();
    return true;
}

// True means the press was used up by closing a view; on false the caller can handle Back itself.
bool DARavevEDI::backPressed() {
    return closeSWV();
}

void DARavevEDI::shareTwitter() {
    const DARavevEDIOptions& o = getOptions();
    std::string text = !gameUrlOption().empty()
                           ? "I'm playing " + o.gamename.value_or("") + " (" + gameUrlOption() + ")"
                           : "Come check out Playvorn for online games (" + DARavevEDILinkSettings::PORTAL_HOME + ")";
    // The message is escaped as a whole, hashtags included, because a raw "#" or "&" would cut the
    // status parameter short.
    loadStageWebView(DARavevEDILinkSettings::TWITTER_HOME +
                         "?status=" + platform::escape(text + " " + DARavevEDILinkSettings::HASHTAGS),
                     nullptr);
}

void DARavevEDI::shareFacebook() {
    // Encoded below as one parameter value, so a query inside the game's own address stays part of
    // that address.
    const std::string page = gameUrlOption().empty() ? DARavevEDILinkSettings::PORTAL_HOME : gameUrlOption();
    loadStageWebView(
        DARavevEDILinkSettings::FACEBOOK_SHARER + "?u=" + platform::encodeURIComponent(page) + "&t=Playvorn", nullptr);
}

std::string DARavevEDI::getGameURL() {
    const std::string url = gameUrlOption();
    return url.empty() ? DARavevEDILinkSettings::PORTAL_HOME : url;
}

// Both values are encoded separately, and a missing game slug leaves "gref" empty.
void DARavevEDI::visitSponsorSite(const std::string& source) {
    goToURL(DARavevEDILinkSettings::PORTAL_HOME + "/?src=" + platform::encodeURIComponent(source) +
            "&gref=" + platform::encodeURIComponent(getOptions().gameslug.value_or("")));
}

// Contexts without a branch of their own end at the sponsor site, as does the _BRQLUMETRA context
// in any market but "appstore".
void DARavevEDI::moreGames() {
    if (context == _BRQLUMETRA) {
        if (getMarket() == "appstore") {
            goToURL(kAppStoreSearch);
        } else {
            visitSponsorSite("moregames");
        }
    } else if (context == _BRQTALLIX) {
        Tallix::getInstance().showMoreGames();
    } else if (context == _SANDBOX) {
        DARavevEDIInternal::pause_game(); // the host movie, which would show them, is not here
    } else if (context == _BRQMOBILE) {
        DARavevEDIPeriphery::containerCommand("moreGames", [] {
            KDGameAPI::log("moreGames");
            KDGameAPI::showMoreGames();
        });
    } else if (context == _IOS || context == _ANDROID) {
        DARavevEDIPeriphery::loadMoreGames();
    } else {
        visitSponsorSite("moregames");
    }
}

// A context named in neither branch, such as _IOS, ignores the request. _ANDROID can quit here
// although showQuitButtons offers it no button.
void DARavevEDI::requestQuit() {
    if (context == _BRQMOBILE) {
        DARavevEDIPeriphery::containerCommand("requestQuit", [] { KDGameAPI::requestQuit(); });
    } else if (context == _BRQLUMETRA || context == _BRQTALLIX || context == _ANDROID || context == _NOTHING) {
        // Through the frame loop's normal end, so every store is written.
        platform::NativeStage::instance().requestQuit();
    }
}

bool DARavevEDI::showQuitButtons() {
    if (context == _BRQMOBILE) {
        // The container's configuration decides, and until there is one the button stays hidden.
        return KDGameAPI::config && KDGameAPI::config->showQuitButtons;
    }
    return context == _BRQLUMETRA || context == _BRQTALLIX || context == _NOTHING;
}

// Unlike the quit buttons, this one is shown by default: a context that is not listed here gets
// it.
bool DARavevEDI::showMoreGamesButtons() {
    if (context == _BRQLUMETRA) {
        return getMarket() == "appstore";
    }
    if (context == _BRQMOBILE) {
        return KDGameAPI::config && KDGameAPI::config->showMoreGamesButtons;
    }
    if (context == _NOTHING || context == _AOLGAMES || context == _MINDJOLT || context == _YAHOO ||
        context == _WILDTANGENT) {
        return false;
    }
    return true;
}
