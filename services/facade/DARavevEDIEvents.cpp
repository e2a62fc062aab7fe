// The facade's events, pause and resume, and the game states some contexts forward.
#include "services/facade/DARavevEDI.h"

#include "services/connectors/KDGameAPI.h"
#include "services/connectors/Tallix.h"
#include "services/facade/DARavevEDIState.h"

// Tells listeners about pause and resume, and passes game state names on to the connector of the
// current context. System activation events and the internal pause and resume calls end in the
// same two handlers, which share one deactivated flag and send an event only when that flag
// changes. Listeners and events both need the dispatcher in the facade state; without it, an event
// is dropped silently.
void DARavevEDIInternal::dispatch(const std::string& type) {
    DARavevEDI::State& s = DARavevEDI::state();
    if (s.dispatcher) {
        PVEvent e(type);
        s.dispatcher->dispatchEvent(e);
    }
}

// The returned id is what removeEventListenerStatic takes to find the listener again. Capture,
// priority and weak reference are ignored.
platform::ListenerId DARavevEDI::addEventListenerStatic(const std::string& type, PVListener listener, bool useCapture,
                                                        int priority, bool useWeakReference) {
    State& s = state();
    if (!s.dispatcher) {
        return 0; // before init nothing is kept
    }
    (void)useCapture, (void)priority, (void)useWeakReference;
    return s.dispatcher->addEventListener(type, std::move(listener));
}

void DARavevEDI::removeEventListenerStatic(const std::string& type, platform::ListenerId listener, bool useCapture) {
    (void)useCapture;
    State& s = state();
    if (s.dispatcher) {
        s.dispatcher->removeEventListener(type, listener);
    }
}

void DARavevEDI::handlePause(const platform::Event* event) {
    State& s = state();
    if (event != nullptr) {
        log("Deactivate event received");
    }
    if (s.deactivated) {
        return;
    }
    // Set before the event goes out, so a listener that pauses again returns at the check above.
    // Pauses are not counted: pause, pause, resume gives one PV_PAUSE and one PV_RESUME.
    s.deactivated = true;
    DARavevEDIInternal::dispatch(PVEvent::PV_PAUSE);
}

void DARavevEDI::handleResume(const platform::Event* event) {
    State& s = state();
    if (event != nullptr) {
        log("Activate event received");
    }
    if (!s.deactivated) {
        return;
    }
    s.deactivated = false; // the iOS rate prompt, which would count this launch, does not exist here
    DARavevEDIInternal::dispatch(PVEvent::PV_RESUME);
}

void DARavevEDIInternal::pause_game() {
    DARavevEDI::handlePause(nullptr);
}

void DARavevEDIInternal::resume_game() {
    DARavevEDI::handleResume(nullptr);
}

void DARavevEDI::reportGameState(const std::string& gameState, bool allowOverlays) {
    State& s = state();
    // A repeated name must not reach the lines below, or the previous state would be lost: after
    // "menu", "level", "level" the previous state is still "menu".
    if (gameState == s.gameState) {
        return;
    }
    s.prevGameState = s.gameState;
    s.gameState = gameState;
    if (context == _BRQTALLIX) {
        Tallix::getInstance().enterGameScreen(gameState, allowOverlays);
    } else if (context == _BRQMOBILE && KDGameAPI::exists()) {
        KDGameAPI::reportGameState(gameState);
    }
}

// Only the connector is told; getGameState still answers the last reported name.
void DARavevEDI::leaveGameState() {
    if (context == _BRQTALLIX) {
        Tallix::getInstance().leaveGameScreen();
    }
}

std::string DARavevEDI::getGameState() {
    return state().gameState;
}

std::string DARavevEDI::getPrevGameState() {
    return state().prevGameState;
}
