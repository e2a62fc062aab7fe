/*
 * Runs one load at a time through a chain of asynchronous steps: loadAPI asks for the version
 * file, onVersion splits the answer and checks the module address, and loadModule fetches the
 * module and compares its digest. The steps share one static Load record. Each load has a serial
 * number which its callbacks carry, so a late answer finds that its load has ended and does
 * nothing. The chain's failures meet in apiFailed, which ends the load before it tells the caller.
 */
#include "services/connectors/VoskAdsAPI.h"

#include "platform/digest/Digest.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/DebugLog.h"
#include "services/connectors/ConnectorCalls.h"
#include "services/connectors/ConnectorRandom.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace {

// Upper limits for the two downloads: the version file is a short line of text, the module may
// take up to 4 MB.
constexpr std::size_t kVersionBytes = 4096;
constexpr std::size_t kModuleBytes = 4 * 1024 * 1024;

struct Load {
    platform::NativeStage* stage = nullptr;
    double savedRate = 60;
    VoskAdsAPI::Complete callback;
    bool forceReload = false;
    bool running = false;
    // Number of the newest load. A callback holding another number belongs to an earlier load and
    // must not touch this record.
    std::uint64_t serial = 0;
    // Zero means that no timer is pending.
    platform::TimerId timeout = 0;
    std::string moduleURL;
    std::string moduleVersion;
};

Load& current() {
    static Load l;
    return l;
}

void trace(const std::string& line) {
    platform::debugLog(line);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void stopTimeout() {
    Load& l = current();
    if (l.timeout != 0) {
        platform::Timers::clear(l.timeout);
        l.timeout = 0;
    }
}

// The failure step: every load ends here or in a success, once.
void apiFailed(std::uint64_t serial) {
    Load& l = current();
    // The time-out and a network answer can both report the end of one load; the first clears
    // running, and the second returns here.
    if (!l.running || serial != l.serial) {
        return;
    }
    l.running = false;
    stopTimeout();
    trace("apiFailed()");
    if (l.stage != nullptr) {
        l.stage->setFrameRate(l.savedRate);
    }
    // The callback is taken out of the record and called last, with running already false, so it
    // may start a new load at once without its own callback being overwritten.
    if (auto fn = std::exchange(l.callback, nullptr)) {
        fn(false);
    }
}

std::string realText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

platform::UrlRequest onlyFromOrigin(std::size_t maxBytes) {
    platform::UrlRequest request;
    request.rules.maxBytes = maxBytes;
    // Redirects may not leave the host, otherwise a checked address could still deliver bytes from
    // elsewhere.
    request.rules.redirects = platform::UrlRules::Redirects::SameHost;
    return request;
}

void loadModule(std::uint64_t serial) {
    Load& l = current();
    // The number varies the address, so a cached copy is less likely to answer. A fraction of 0.5
    // gives 4999999.5, cut to 4999999.
    const std::string rand = std::to_string(static_cast<long long>(connectors::randomFraction() * 9999999.0));
    trace("VoskAds API Loader: Attempting to load server API (" + l.moduleURL + "?version=" + l.moduleVersion +
          "&rand=" + rand + ")");
    // A module address that already has a query is continued with '&'; one without starts its
    // query with '?'.
    const char joiner = l.moduleURL.find('?') == std::string::npos ? '?' : '&';
    const std::string address =
        l.moduleURL + joiner + "version=" + platform::encodeURIComponent(l.moduleVersion) + "&rand=" + rand;
    if (!platform::UrlLoader::isLoadableUrl(address)) {
        trace("Error: the module address is not loaded : SecurityError");
        apiFailed(serial);
        return;
    }
    // The module request has no time-out of its own beyond the loader's transfer limit.
    platform::UrlLoader::fetch(address, onlyFromOrigin(kModuleBytes), [serial](const platform::UrlResponse& a) {
        if (!current().running || serial != current().serial) {
            return; // the load has ended
        }
        if (a.status != 0) {
            trace("Connection opened");
            trace("httpStatus: " + std::to_string(a.status));
        }
        if (!a.ok) {
            trace((a.errorKind == "SecurityError" ? "Security Error: " : "loadError: ") + a.errorKind + ": " +
                  a.errorText);
            apiFailed(serial);
            return;
        }
        if (!a.body.empty()) {
            trace("load complete");
        }
        // Only the configured value is lowered, so it may be written in either case, while
        // sha256Hex has to supply lower-case digits.
        if (platform::sha256Hex(a.body) != lower(VoskAdsAPI::integrity)) {
            trace("VoskAdsAPI: the module does not match its integrity value");
            apiFailed(serial);
            return;
        }
        trace("loadComplete");
        // The module is not run: its interface never exists here.
        trace("VoskAdsAPI: Error loading server API (api does not exist)");
        apiFailed(serial);
    });
}

void onVersion(std::uint64_t serial, const platform::UrlResponse& a) {
    Load& l = current();
    if (!l.running || serial != l.serial) {
        return; // timed out already
    }
    if (!a.ok) {
        trace((a.errorKind == "SecurityError" ? "versionLoaderSecurityError: " : "versionLoaderError: ") + a.errorKind +
              ": " + a.errorText);
        apiFailed(serial);
        return;
    }
    trace("versionLoaderComplete");
    // The 3000 ms limit covers the version answer only, so it ends here, before the module is
    // requested.
    stopTimeout();
    // An answer "A&B&C" gives address A and version B; C is ignored. The address itself therefore
    // cannot contain '&'.
    std::vector<std::string> fields = connectors::split(a.body, '&');
    if (fields.size() < 2) {
        trace("Invalid parameters length in versionLoaderComplete(...)");
        apiFailed(serial);
        return;
    }
    l.moduleURL = fields[0];
    l.moduleVersion = fields[1];
    // The address comes from the downloaded answer, so it is checked before anything is requested
    // from it.
    if (!VoskAdsAPI::onOrigin(l.moduleURL)) {
        trace("VoskAdsAPI: the module does not lie on the ad service's origin: " + l.moduleURL);
        apiFailed(serial);
        return;
    }
    loadModule(serial);
}

} // namespace

bool VoskAdsAPI::secureOrigin(const std::string& candidate) {
    const std::string o = lower(candidate);
    // A slash after the scheme is refused, even a trailing one, because callers append "/" or a
    // path themselves.
    if (o.empty() || o.find('/', o.find("://") + 3) != std::string::npos || !platform::UrlLoader::isLoadableUrl(o)) {
        return false;
    }
    // The colon after the loopback address makes a port compulsory and stops a longer host name
    // from matching.
    return o.rfind("https://", 0) == 0 || o.rfind("http://127.0.0.1:", 0) == 0;
}

bool VoskAdsAPI::onOrigin(const std::string& url) {
    // The origin setting is checked again on each call, since it is a public variable that can
    // change at any time.
    if (!secureOrigin(origin) || !platform::UrlLoader::isLoadableUrl(url)) {
        return false;
    }
    // The origin and then a path: nothing may follow the host but its port (already in the origin) or "/".
    return lower(url).rfind(lower(origin) + "/", 0) == 0;
}

void VoskAdsAPI::loadAPI(platform::NativeStage& rootObject, Complete onComplete, bool forceReload) {
    Load& l = current();
    if (l.running) {
        trace("VoskAdsAPI: a load is under way; this call is ignored.");
        return;
    }
    if (api && !forceReload) {
        // Posted rather than called directly, so the callback does not run before loadAPI has
        // returned.
        platform::post([onComplete] {
            if (onComplete) {
                onComplete(true);
            }
        });
        return;
    }
    // Only the stage's address is kept, and it is used again when the load fails and in
    // finished(), so the stage must outlive both.
    l.stage = &rootObject;
    l.savedRate = rootObject.frameRate();
    l.callback = std::move(onComplete);
    l.forceReload = forceReload;
    l.running = true;
    const std::uint64_t serial = ++l.serial;
    // Nothing is granted to the service's origin: no code of it ever runs here.
    l.timeout = platform::Timers::setTimeout(kTimeoutMs, [serial] {
        // The timer has fired, so its id is forgotten first and stopTimeout has nothing left to
        // clear.
        current().timeout = 0;
        trace("timed out");
        apiFailed(serial);
    });
    trace("Started timeout timer.");
    if (!secureOrigin(origin) || integrity.size() != 64) {
        trace("Security Erro: the ad service's origin or its module's integrity value is not set");
        // Until the posted failure runs, running stays true and another loadAPI call is ignored.
        platform::post([serial] { apiFailed(serial); });
        return;
    }
    const std::string v = realText(connectors::randomFraction() * 9999999.0);
    platform::UrlLoader::fetch(origin + "/api/version.dat?v=" + v, onlyFromOrigin(kVersionBytes),
                               [serial](const platform::UrlResponse& a) { onVersion(serial, a); });
}

void VoskAdsAPI::finished() {
    Load& l = current();
    // No stage is known until a first load has got past the early returns of loadAPI.
    if (l.stage == nullptr) {
        return;
    }
    trace("Restoring frame rate to: " + realText(l.savedRate) + " from " + realText(l.stage->frameRate()));
    l.stage->setFrameRate(l.savedRate);
}
