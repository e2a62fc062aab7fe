// Start-up: init, continuing on the stage, the descriptor, the completion and failure steps.
#include "services/facade/DARavevEDI.h"

#include "framework/utils/cNumbers.h"
#include "platform/runtime/DebugLog.h"
#include "services/facade/DARavevEDIState.h"
#include "services/facade/xmlData.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

using platform::Device;

// An absent value becomes the text "null", so a log line tells it apart from an empty string,
// which stays empty.
std::string optionText(const std::optional<std::string>& value) {
    return value ? *value : std::string("null");
}

// Whole numbers below 1e15 in size print without a decimal part, so 640.0 gives "640". Other
// values, such as 0.5, NaN or 2e15, go to std::to_chars, which picks the shortest text that reads
// back as the same double.
std::string numberText(double value) {
    // The finite test and the size limit keep the cast to long long within its range.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // std::to_chars writes no closing zero, so the end of the text has to come from res.ptr.
    return std::string(buf, res.ptr);
}

// Built on the first call and shared from then on by the start-up steps, which is why their timer
// callbacks capture nothing and fetch it again.
DARavevEDI::State& DARavevEDI::state() {
    static State s;
    return s;
}

platform::NativeStage& DARavevEDI::_stage() {
    return platform::NativeStage::instance();
}

// The reference is to the live options: continueInit still fills in or replaces fields such as
// context and the product ids, and a caller that keeps the reference sees those changes.
const DARavevEDIOptions& DARavevEDI::getOptions() {
    return state().options;
}

// Checks the request, keeps the options and hands over to continueInit, at once or when the clip
// reaches the stage. With the clip already on stage, the callbacks can run before this returns: a
// missing gameslug with skip_splash set calls init_failed from inside init.
DARavevEDIInitResult DARavevEDI::init(DARavevEDIOptions options) {
    State& s = state();
    log("DARavevEDI Version: " + VERSION);
    log("Context: " + optionText(options.context));
    const bool hasContext = options.context && !options.context->empty();
    // Tested before the clip is looked at, so a repeated call is answered with true whatever its
    // clip, and its options are dropped.
    if (s.instanceMade) {
        // The services were set up for the first start's context; switching now would leave them unset.
        if (hasContext && *options.context != context) {
            log("DARavevEDI: a repeated init asked for the context " + *options.context + "; staying in " + context +
                ".");
        }
        const std::string message = "DARavevEDI: Already initialized, please only call once.";
        log(message);
        return {message, true};
    }
    if (hasContext) {
        context = *options.context;
    }
    using Kind = DARavevEDIClip::Kind;
    const Kind kind = options.clip.kind;
    if (kind != Kind::TimelineClip && kind != Kind::Sprite && kind != Kind::Stage) {
        // Nothing is kept: a later init with a proper clip can still start the services.
        const std::string message = "DARavevEDI: options.clip must be given in the init call and must be a "
                                    "timeline clip, a sprite or the stage.";
        platform::debugLog(message);
        return {message, false};
    }
    // Set only once the clip has passed, because from here on any further init is turned away and
    // isApp may answer true.
    s.instanceMade = true;
    s.dispatcher = std::make_unique<platform::EventDispatcher>();
    // The parameter is emptied by this move; kind was copied earlier, so it can still be used
    // below.
    s.options = std::move(options);
    s.storedFrameRate = 60;
    s.anchorName = kind == Kind::TimelineClip ? std::string("the given clip") : std::string("DARavevEDICreatedMC");
    s.anchorPlaying = false; // the anchor is stopped until start-up ends
    if (!s.options.clip.onStage) {
        log("DARavevEDI: stage is null, waiting till added to stage.");
        if (s.options.clip.whenAddedToStage) {
            // The rest has to wait for the stage, since continueInit changes its scale mode and
            // reads its size.
            s.options.clip.whenAddedToStage([] { DARavevEDIInternal::continueInit(); });
        }
    } else {
        DARavevEDIInternal::continueInit();
    }
    return {"DARavevEDI please wait for completion callback func to be called.", true};
}

// Answers false until init has accepted a clip. The "app:" text may stand anywhere in the loader
// address.
bool DARavevEDI::isApp() {
    const State& s = state();
    return s.instanceMade && s.options.clip.loaderUrl.find("app:") != std::string::npos;
}

bool DARavevEDI::isForcedApp() {
    return state().options.mobile_test.value_or(false);
}

// Called twice by continueInit: first with write off, to learn only the mobile flag, then with
// write on, to fill the options once an app or forced run is certain. Text that does not parse, or
// that has no "mbl" entry, leaves mobile as the caller set it.
void DARavevEDIInternal::readDescriptor(const std::string& descriptor, bool write, bool& mobile) {
    pugi::xml_document doc;
    if (!doc.load_string(descriptor.c_str())) {
        return;
    }
    // Cuts a namespace prefix, so "ns:description" matches as "description" whichever prefix the
    // descriptor uses.
    auto localName = [](const char* name) {
        const char* colon = std::strrchr(name, ':');
        return std::string(colon != nullptr ? colon + 1 : name);
    };
    auto toInt = [](const std::string& t) { return cNumbers::truncWrap(cNumbers::toNumber(t)); };
    DARavevEDIOptions& o = DARavevEDI::state().options;
    for (const pugi::xpath_node& xn : doc.select_nodes("//*")) {
        pugi::xml_node d = xn.node();
        if (localName(d.name()) != "description") {
            continue;
        }
        for (pugi::xml_node child : d.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            pugi::xml_attribute attr = child.first_attribute();
            // An entry must carry exactly one attribute, and that attribute's value is the key,
            // whatever its name. For example, <text xml:lang="gvr">1.2</text> gives the key "gvr"
            // and the value "1.2".
            if (!attr || attr.next_attribute()) {
                continue;
            }
            const std::string key = attr.value();
            const std::string value = child.text().get();
            if (key == "mbl") {
                // Only the exact text "true" counts; "TRUE" or "1" turns the flag off.
                mobile = value == "true";
            }
            if (!write) {
                continue;
            }
            // A key found here replaces what the game passed to init, and a key not found leaves
            // that option alone. When a key is repeated, the later one read wins.
            if (key == "scr")
                o.support_scores = value == "true";
            else if (key == "vid")
                o.voskadsgameid = toInt(value);
            else if (key == "zid")
                o.zarveadsgameid = toInt(value);
            else if (key == "cid")
                o.chartboost_app_id = value;
            else if (key == "csg")
                o.chartboost_app_sig = value;
            else if (key == "aid")
                o.admob_ad_id = value;
            else if (key == "bid")
                o.admob_banner_id = value;
            else if (key == "ios")
                o.ios_app_id = toInt(value);
            else if (key == "fid")
                o.flurry_id = value;
            else if (key == "gvr")
                o.game_version = value;
            else if (key == "mqr")
                o.mobileqrid = value;
            else if (key == "iap")
                o.ios_product_ids = o.product_ids = value;
            else if (key == "gnm")
                o.gamename = value;
            else if (key == "gsg")
                o.gameslug = value;
            else if (key == "spl")
                o.skip_splash = value == "true";
        }
    }
}

// Settles screen size, options and context in that order, then calls initContext, which needs all
// three. The one early way out is init_failed.
void DARavevEDIInternal::continueInit() {
    DARavevEDI::State& s = DARavevEDI::state();
    DARavevEDIOptions& o = s.options;
    platform::NativeStage& stage = platform::NativeStage::instance();
    s.storedFrameRate = 60;
    DARavevEDI::log("Stored FPS: " + std::to_string(s.storedFrameRate));
    // Must be read before the two assignments below; otherwise the end of start-up would put back
    // "noScale" and "TL" instead of the game's own settings.
    s.storedScaleMode = Device::stageScaleMode();
    s.storedAlign = Device::stageAlign();
    DARavevEDI::log("Stored: " + s.storedScaleMode + " : " + s.storedAlign);
    Device::stageScaleMode() = "noScale";
    Device::stageAlign() = "TL";
    DARavevEDI::log("DARavevEDI: added to stage, continuing init.");

    // The desktop has no installed descriptor: the game's own is read.
    const std::string& descriptor = xmlData::xml;
    bool descriptorMobile = false;
    readDescriptor(descriptor, false, descriptorMobile);
    // A mobile_test of true wins; unset or false leaves the choice to the descriptor. With
    // mobile_test unset and "mbl" given as "true", the run counts as forced although isForcedApp
    // answers false.
    const bool forced = o.mobile_test.value_or(false) ? true : descriptorMobile;
    const bool app = DARavevEDI::isApp();

    double w = 0;
    double h = 0;
    if (app || forced) {
        s.advertisingId = "notset"; // no advertising-id service on this platform
        if (app) {
            w = stage.fullScreenWidth();
            h = stage.fullScreenHeight();
        } else {
            w = stage.stageWidth();
            h = stage.stageHeight();
        }
        // Only the width is tested, and both sizes are then replaced together: a full-screen width
        // of 0 on a 640 by 480 stage gives 640 x 480.
        if (w == 0) {
            w = stage.stageWidth();
            h = stage.stageHeight();
            DARavevEDI::log("fullScreen Res vars were 0 detected alternate: " + numberText(w) + " x " + numberText(h));
        } else {
            DARavevEDI::log("Detected App: " + numberText(w) + " x " + numberText(h));
        }
    } else {
        w = stage.stageWidth();
        h = stage.stageHeight();
        DARavevEDI::log("Not an App: " + numberText(w) + " x " + numberText(h));
    }
    DARavevEDI::screenWidth = w;
    DARavevEDI::screenHeight = h;

    // Tested first, so a sandbox run skips both the descriptor's options and the check for
    // resolution and gameslug.
    if (DARavevEDI::inSandbox(o.clip.parentNames)) {
        DARavevEDI::context = DARavevEDI::_SANDBOX; // no host movie answers on this platform
    } else if (app || forced) {
        // Must come before the context is chosen below, which then takes "ios" from the options.
        // An empty context is not replaced here and is worked out by determineContext.
        if (forced && !o.context) {
            o.context = DARavevEDI::_IOS;
        }
        readDescriptor(descriptor, true, descriptorMobile);
    } else {
        // Collected in a flag rather than returning at once, so one run reports both missing
        // options.
        bool missing = false;
        if (!o.resolution) {
            platform::debugLog("DARavevEDI: init(options.resolution) is not set, please set to your games resolution. "
                               "ie: 640x480");
            missing = true;
        }
        if (!o.gameslug) {
            platform::debugLog(
                "DARavevEDI: init(options.gameslug) is not set, please set it to the provided gameslug text.");
            missing = true;
        }
        if (missing) {
            init_failed();
            return;
        }
        if (!o.mobileqrid) {
            o.mobileqrid = "0";
        }
    }
    // Makes both lists agree. With "a" for iOS and "b" for the general list, both end as "a"; with
    // only one given, it is copied to the other. This follows the descriptor, which may have set
    // them.
    if (o.ios_product_ids) {
        o.product_ids = o.ios_product_ids;
    } else if (o.product_ids) {
        o.ios_product_ids = o.product_ids;
    }
    // A context named in the options beats even the sandbox found above; determineContext is asked
    // only when neither has decided.
    if (o.context && !o.context->empty()) {
        DARavevEDI::context = *o.context;
    } else if (DARavevEDI::context != DARavevEDI::_SANDBOX) {
        DARavevEDI::context =
            DARavevEDI::determineContext(o.clip.loaderUrl, Device::info().manufacturer, o.clip.parentText);
    }
    DARavevEDI::log("Context: " + optionText(o.context));
    if (DARavevEDI::screenWidth == 0 || DARavevEDI::screenHeight == 0) {
        // Wait until the stage has a size before the context is set up.
        s.sizeTimer = platform::Timers::setInterval(100, [] {
            DARavevEDI::State& st = DARavevEDI::state();
            const platform::NativeStage& now = platform::NativeStage::instance();
            if (now.stageWidth() != 0 && now.stageHeight() != 0) {
                DARavevEDI::screenWidth = now.stageWidth();
                DARavevEDI::screenHeight = now.stageHeight();
                // Stopped before initContext runs, so that the set-up happens once and not every
                // 100 ms.
                platform::Timers::clear(st.sizeTimer);
                st.sizeTimer = 0;
                initContext();
            }
        });
    } else {
        initContext();
    }
}

// Answers true at most once, on the first call, and counts every call. The end steps rely on this:
// their timer calls them again, the count is then 2, and they go on. A first call refused by
// skip_splash uses up the chance too.
bool DARavevEDIInternal::showSplash() {
    DARavevEDI::State& s = DARavevEDI::state();
    ++s.showSplashCount;
    if (s.showSplashCount > 1 || s.options.skip_splash) {
        return false;
    }
    return DARavevEDI::context != DARavevEDI::_MINDJOLT && DARavevEDI::context != DARavevEDI::_BRQMOBILE;
}

// The splash has no picture on this platform; its time still passes before start-up goes on: invisible
// 0.2 s, 2 s fading in, held 3 s (7 s on the web pages), 2 s fading out.
static double splashMs() {
    const bool web = DARavevEDI::context == DARavevEDI::_WEB || DARavevEDI::context == DARavevEDI::_LOCAL;
    // 200 + 2000 + 3000 + 2000 = 7200 ms, and with the 7 s hold 200 + 2000 + 7000 + 2000 = 11200
    // ms.
    return web ? 11200 : 7200;
}

// Runs twice when there is a splash: the first pass only sets the timer, the second does the work.
void DARavevEDIInternal::init_finished(const std::string& label) {
    DARavevEDI::State& s = DARavevEDI::state();
    DARavevEDI::log("Called init_finished");
    if (showSplash()) {
        // The label of the first pass is not carried over, so after a splash the game's callback
        // receives "splash finished".
        platform::Timers::setTimeout(splashMs(), [] { init_finished("splash finished"); });
        return;
    }
    platform::NativeStage::instance().setFrameRate(s.storedFrameRate);
    if (auto preloaded = s.options.preloaded_finished) {
        // Cleared before the call, so it runs once even if it leads back into this method.
        s.options.preloaded_finished = nullptr;
        preloaded();
    }
    // Without a callback the anchor plays on, and the stage keeps "noScale" and "TL"; the stored
    // settings return only when there is a callback to take over.
    if (!s.options.init_finished) {
        s.anchorPlaying = true;
        return;
    }
    Device::stageScaleMode() = s.storedScaleMode;
    Device::stageAlign() = s.storedAlign;
    // The call goes through a copy, which stays alive even if the stored options change while it
    // runs.
    auto finished = s.options.init_finished;
    finished(label);
}

// Shares the splash count with init_finished, so the two show one splash between them. Unlike
// init_finished, it neither sets the frame rate nor runs preloaded_finished.
void DARavevEDIInternal::init_failed() {
    DARavevEDI::State& s = DARavevEDI::state();
    DARavevEDI::log("init_failed called");
    if (showSplash()) {
        platform::Timers::setTimeout(splashMs(), [] { init_failed(); });
        return;
    }
    if (!s.options.init_failed) {
        s.anchorPlaying = true;
        return;
    }
    Device::stageScaleMode() = s.storedScaleMode;
    Device::stageAlign() = s.storedAlign;
    auto failed = s.options.init_failed;
    failed();
}
