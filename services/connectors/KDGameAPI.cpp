// The container bridge: creation, the ready handshake, the container's link, messages, listener records,
// dispose and the commands.
#include "services/connectors/KDGameAPI.h"

#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <utility>

namespace {

// State shared by the static functions. It outlives the API object: disposeInstance() empties only
// the instance slot, so the ready flags, callback and link numbers are still set when a bridge is
// created again.
struct Bridge {
    std::unique_ptr<KDGameAPI> instance;
    // True only while create() is constructing the object, which lets the constructor refuse calls
    // from elsewhere.
    bool creating = false;
    bool gameIsReady = false;
    bool containerIsReady = false;
    KDGameAPI::CommandCallback callback;
    // Number of the connected container's link. The first link gets 1, so 0 means that none has
    // connected yet.
    std::uint64_t currentLink = 0;
    std::uint64_t lastLink = 0;
};

// The function-local static is built on first use, so code running during static initialization
// can call this too.
Bridge& bridge() {
    static Bridge b;
    return b;
}

void trace(const std::string& line) {
    ::platform::debugLog(line);
}

// Message type -> event type; any other message raises nothing.
const std::pair<const char*, const std::string*> kMessages[] = {
    {"kdSetPlatform", &KDGameEvent::SETTING_PLATFORM},
    {"kdProfileChanged", &KDGameEvent::PROFILE_CHANGED},
    {"rewardVideoComplete", &KDGameEvent::REWARD_VIDEO_COMPLETE},
    {"rewardVideoFail", &KDGameEvent::REWARD_VIDEO_FAIL},
    {"rewardVideoDismissed", &KDGameEvent::REWARD_VIDEO_DISMISSED},
    {"kdUserPressedBackButton", &KDGameEvent::USER_PRESSED_BACK_BUTTON},
    {"kdwGamePausing", &KDGameEvent::GAME_PAUSING},
    {"kdwGameResumed", &KDGameEvent::GAME_RESUMED},
    {"kdwMoreGamesShowing", &KDGameEvent::MORE_GAMES_SHOWING},
    {"kdwMoreGamesDismissed", &KDGameEvent::MORE_GAMES_DISMISSED},
    {"kdwGameQuitting", &KDGameEvent::GAME_QUITTING},
};

} // namespace

// ---- creation ----

KDGameAPI::KDGameAPI() {
    if (!bridge().creating) {
        throw std::logic_error("Initialize KDGameAPI with KDGameAPI.create(Stage,gameId).");
    }
    platform = "willBeSetAfterAPIReadyEvent";
}

KDGameAPI& KDGameAPI::create(::platform::NativeStage& stage, const std::string& gameId) {
    Bridge& b = bridge();
    if (b.instance) {
        throw std::logic_error("KDGameAPI Already Initialized.");
    }
    // The flag is raised just around the construction. The id and stage are filled in before the
    // object is published in the bridge, so getInstance() cannot return a half-filled one.
    b.creating = true;
    auto made = std::make_unique<KDGameAPI>();
    b.creating = false;
    made->gameId_ = gameId;
    made->stage_ = &stage;
    b.instance = std::move(made);
    gamedata.reset(new GamedataAPI());
    // Plain new is used because the constructor is private and open to KDGameAPI as a friend,
    // which std::make_unique is not. Each create() starts with fresh display flags, all false.
    config.reset(new ConfigAPI());
    return *b.instance;
}

KDGameAPI& KDGameAPI::getInstance() {
    Bridge& b = bridge();
    if (!b.instance) {
        throw std::logic_error("KDGameAPI Not initialized; call create(Stage,gameId).");
    }
    return *b.instance;
}

bool KDGameAPI::exists() {
    return bridge().instance != nullptr;
}

bool KDGameAPI::isContainerReady() const {
    return bridge().containerIsReady;
}

// ---- the ready handshake ----

void KDGameAPI::gameReady() {
    // Called only for its exception: without a bridge this fails before the ready flag is set.
    getInstance();
    Bridge& b = bridge();
    if (b.gameIsReady) {
        return;
    }
    b.gameIsReady = true;
    // Whichever side becomes ready second makes the announcement. If the game is first, only the
    // flag is kept and containerReady() announces later.
    if (b.containerIsReady) {
        announce();
    }
}

std::shared_ptr<KDGameAPI::ContainerLink> KDGameAPI::containerReady(CommandCallback callback) {
    Bridge& b = bridge();
    // Callback and flag must be set before announce(), because sendCommand() checks the flag and
    // uses the callback.
    b.callback = std::move(callback);
    b.containerIsReady = true;
    // A new number makes earlier links stale. After a second container connects as 2, messages and
    // dispose requests from link 1 are ignored.
    b.currentLink = ++b.lastLink;
    auto link = std::shared_ptr<ContainerLink>(new ContainerLink(b.currentLink));
    // A container that connects while the game is already ready gets its own announcement. It
    // receives "kdGameReady" through the callback before this function has returned its link.
    if (b.gameIsReady) {
        if (b.instance) {
            announce();
        } else {
            trace("container ready, but the bridge was disposed: waiting for create.");
        }
    }
    return link;
}

void KDGameAPI::announce() {
    // The listeners run first, so whatever they send reaches the container before "kdGameReady".
    KDGameEvent ready(KDGameEvent::CONTAINER_READY);
    getInstance().dispatchEvent(ready);
    sendCommand("kdGameReady");
}

// ---- the container's link ----

bool KDGameAPI::ContainerLink::current() const {
    return id_ == bridge().currentLink;
}

void KDGameAPI::ContainerLink::onContainerMessage(const std::string& type, const KDValue& parameters) {
    onMessage(id_, type, parameters);
}

void KDGameAPI::ContainerLink::dispose() {
    // A replaced container must not tear down the bridge that its successor is using.
    if (!current()) {
        trace("container dispose ignored: not the connected container.");
        return;
    }
    disposeInstance();
}

void KDGameAPI::onMessage(std::uint64_t linkId, const std::string& type, const KDValue& parameters) {
    // The parameters serve only the trace, which shows 0 when they are not a list; the events
    // raised below do not carry them.
    const KDValue::List* list = parameters.asList();
    trace("on container message:" + type + "/" + std::to_string(list != nullptr ? list->size() : 0));
    Bridge& b = bridge();
    // The checks run from link to game to instance, and each traces its own reason for dropping
    // the message. Dropped messages are not queued.
    if (linkId != b.currentLink) {
        trace("container msg ignored, not the connected container.");
        return;
    }
    if (!b.gameIsReady) {
        trace("container msg ignored, game not ready.");
        return;
    }
    if (!b.instance) {
        trace("container msg ignored, the bridge was disposed.");
        return;
    }
    for (const auto& [message, eventType] : kMessages) {
        if (type == message) {
            KDGameEvent e(*eventType);
            // A listener may dispose the bridge during this dispatch, so the function returns at
            // once without touching the instance again.
            b.instance->dispatchEvent(e);
            return;
        }
    }
}

// Removes the recorded listeners, newest first, then empties the instance slot. From then on
// exists() is false, although the object itself lives until the posted task is released. Without
// an instance it does nothing, so a repeated call is harmless.
void KDGameAPI::disposeInstance() {
    Bridge& b = bridge();
    if (!b.instance) {
        return;
    }
    KDGameAPI& api = *b.instance;
    while (!api.records_.empty()) {
        // Copied because the next line destroys the stored record.
        Record r = api.records_.back();
        api.records_.pop_back();
        // A record can outlast its listener, since removeSuperListener() leaves the record in
        // place.
        if (api.hasEventListener(r.type)) {
            // The base class version is named so that this class's own method does not search the
            // records while they are being emptied.
            api.EventDispatcher::removeEventListener(r.type, r.listener);
        }
    }
    // The instance may be on the caller's stack (a listener that disposed): freed on the next frame.
    std::shared_ptr<KDGameAPI> gone(std::move(b.instance));
    ::platform::post([gone] {});
}

// ---- listener records ----

::platform::ListenerId KDGameAPI::addEventListener(const std::string& type, ::platform::Listener listener,
                                                   bool useCapture, int priority, bool useWeakReference) {
    (void)priority, (void)useWeakReference; // passed on, not recorded: events here run in order of adding
    ::platform::ListenerId id = EventDispatcher::addEventListener(type, std::move(listener));
    // The record is what lets disposeInstance() find this listener later; the capture flag is kept
    // for matching on removal.
    records_.push_back({type, id, useCapture});
    return id;
}

::platform::ListenerId KDGameAPI::addEventListenerStatic(const std::string& type, ::platform::Listener listener,
                                                         bool useCapture, int priority, bool useWeakReference) {
    return getInstance().addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
}

void KDGameAPI::removeEventListener(const std::string& type, ::platform::ListenerId listener, bool useCapture) {
    // The dispatcher needs only type and id, while the record is matched with the capture flag as
    // well.
    EventDispatcher::removeEventListener(type, listener);
    std::erase_if(records_, [&](const Record& r) { return r.equals(type, listener, useCapture); });
}

// Removes the listener from the dispatcher alone; its record stays until it is removed separately
// or the bridge is disposed.
void KDGameAPI::removeSuperListener(const std::string& type, ::platform::ListenerId listener, bool useCapture) {
    (void)useCapture;
    EventDispatcher::removeEventListener(type, listener);
}

// ---- commands ----

void KDGameAPI::sendCommand(const std::string& command, const Args& args) {
    Bridge& b = bridge();
    // Commands sent too early are refused, not stored, so callers have to wait for
    // CONTAINER_READY.
    if (!b.containerIsReady) {
        throw std::logic_error("API not ready; wait for KDGameEvent.CONTAINER_READY.");
    }
    trace("**dispatch internal:" + command);
    // A copy keeps the function alive if the container connects again, and so replaces the
    // callback, from inside this call.
    auto callback = b.callback;
    if (callback) {
        // The container gets the command, the game id and the arguments: setFrameRate(30) arrives
        // as "kdSetFrameRate", the id and a list holding 30. Reading the id requires a live
        // instance.
        callback(command, getInstance().gameId_, args);
    }
}

void KDGameAPI::log(const std::string& text) {
    // Makes a missing bridge fail with the "Not initialized" error before readiness is considered.
    // The static commands below begin the same way.
    getInstance();
    sendCommand("kdLog", {text});
}
void KDGameAPI::setFrameRate(double rate) {
    getInstance();
    sendCommand("kdSetFrameRate", {rate});
}
void KDGameAPI::showLeaderboard(const std::string& name) {
    getInstance();
    sendCommand("kdShowLeaderBoard", {name});
}
void KDGameAPI::openAppPurchasePage(const std::string& packageName) {
    // The instance lookup takes the place of the separate check. The two method names differ by
    // one letter, but the command sent is spelled "openAppPurchasePage".
    getInstance().openAppPurchagePage(packageName);
}
void KDGameAPI::openAppPurchagePage(const std::string& packageName) {
    sendCommand("openAppPurchasePage", {packageName});
}
void KDGameAPI::showAd(double x, double y) {
    getInstance();
    sendCommand("kdShowAd", {x, y});
}
void KDGameAPI::changeProfile() {
    getInstance();
    sendCommand("kdChangeProfile");
}
void KDGameAPI::removeAd() {
    getInstance();
    sendCommand("kdRemoveAd");
}
void KDGameAPI::showNextAd() {
    getInstance();
    sendCommand("kdShowNextAd");
}
void KDGameAPI::customCommand(const std::string& text) {
    getInstance();
    sendCommand("customCommand", {text});
}
void KDGameAPI::showMoreGames() {
    getInstance();
    sendCommand("kdRequestShowMoreGames");
}
void KDGameAPI::setStageQuality(const std::string& quality) {
    getInstance();
    sendCommand("kdSetStageQuality", {quality});
}
void KDGameAPI::requestPause() {
    getInstance();
    sendCommand("kdRequestPauseGame");
}
void KDGameAPI::requestResume() {
    getInstance();
    sendCommand("kdRequestResumeGame");
}
void KDGameAPI::requestQuit() {
    getInstance();
    sendCommand("kdRequestQuitGame");
}

void KDGameAPI::submitStat(const std::string& name, std::int32_t value, bool showLeaderboard, const std::string& type) {
    // Checked before anything is sent, so a wrong type raises invalid_argument even when the
    // container is not ready.
    if (type != STAT_TYPE_MAX && type != STAT_TYPE_MIN && type != STAT_TYPE_REPLACE) {
        throw std::invalid_argument("Invalid stat type.  Valid types are KDGameAPI.STAT_TYPE_MIN, "
                                    "KDGameAPI.STAT_TYPE_MAX, KDGameAPI.STAT_TYPE_REPLACE");
    }
    sendCommand("kdReceiveStat", {name, value, showLeaderboard, type});
}

// ---- function calls ----

KDValue KDGameAPI::apiCall(const std::string& name, const Args& args) {
    // A missing table, an unknown name and an empty entry all give none without a report; only an
    // entry that exists and fails is reported.
    if (!wrapperAPI) {
        return {};
    }
    auto it = wrapperAPI->find(name);
    if (it == wrapperAPI->end() || it->second.isNone()) {
        return {};
    }
    const KDValue::Function* fn = it->second.asFunction();
    std::string message;
    int errorId = 0;
    try {
        if (fn == nullptr) {
            // Thrown inside the try block so that an entry of the wrong kind is reported like a
            // failed call. For a name "foo" the report reads "failed api call of:foo message:foo
            // is not a function error id:1006".
            throw KDContainerError(name + " is not a function", 1006);
        }
        auto keep = *fn; // the container may replace its functions from inside the call
        return keep(args);
    } catch (const KDContainerError& e) {
        message = e.what();
        // Only this error type supplies a number; the other handlers leave the id at 0.
        errorId = e.errorID;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    const std::string report =
        "failed api call of:" + name + " message:" + message + " error id:" + std::to_string(errorId);
    Bridge& b = bridge();
    // Tested here because sendCommand() would throw when the container is not ready, and a failed
    // call must still return none.
    if (!b.containerIsReady) {
        trace(report); // nobody to tell yet; the caller still gets none
        return {};
    }
    trace("**dispatch internal:kdLog");
    if (auto callback = b.callback) {
        // Calls the callback directly with "failed" in the place of the game id, so the report
        // needs no live instance.
        callback("kdLog", "failed", {report});
    }
    return {};
}
