#pragma once
// The loader of the web ad service's remote interface: it asks the service which version of its API module
// is current, loads that module and checks it. The module is never run: downloaded bytes are never
// executed or loaded as code here, so even a module that passes every check ends the load as one without
// an interface ("api does not exist"), and `api` stays empty. Every check fails closed: no origin or no
// integrity value set, a module address off the origin or not secure, a module of another digest.
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <functional>
#include <memory>
#include <string>

// What the ad service's module would offer: its pre-game ad.
class VoskAdsRemoteAPI {
public:
    virtual ~VoskAdsRemoteAPI() = default;
    virtual void init(const std::string& gameId, const std::string& text, const std::string& resolution,
                      std::function<void()> adFinished, const std::string& pageAddress) = 0;
};

class VoskAdsAPI {
public:
    using Complete = std::function<void(bool ok)>;

    // Settings: the ad service's origin ("https://host", or "http://127.0.0.1:port" for a service on this
    // machine) and the SHA-256 of its module's bytes (64 hex digits). Unset, every load fails.
    static inline std::string origin;
    static inline std::string integrity;
    // The module's interface once a load succeeded; nothing here ever sets it.
    static inline std::shared_ptr<VoskAdsRemoteAPI> api;
    static constexpr double kTimeoutMs = 3000;

    // Starts a load; onComplete hears its outcome once (on a later frame). A call while a load runs is
    // ignored; one after a success answers at once unless forceReload is set.
    static void loadAPI(platform::NativeStage& rootObject, Complete onComplete, bool forceReload = false);
    // Sets the stage's frame rate back to the one read when the load started.
    static void finished();

    // Whether an address lies on the configured origin (the same scheme, host and port).
    static bool onOrigin(const std::string& url);
    // Whether an origin is one the loader may use: https, or plain http on 127.0.0.1.
    static bool secureOrigin(const std::string& candidate);
};
