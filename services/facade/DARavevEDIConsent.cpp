// Data consent: the connector decides in brqlumetra; everywhere else no consent is needed.
#include "services/facade/DARavevEDI.h"

#include "services/connectors/Lumetra.h"
#include "services/facade/DARavevEDIState.h"

// Keeps the opt-in flag that the ad queries read, and passes consent questions to the connector in
// brqlumetra. A question stores its two functions in the shared state, and the answer sets the
// flag before calling the matching one. Elsewhere the "not required" answer comes before
// requiresDataConsentOptIn returns.
void DARavevEDI::requiresDataConsentOptIn(Callback requiredFunc, Callback notRequiredFunc) {
    State& s = state();
    s.keptRequired = std::move(requiredFunc);
    s.keptNotRequired = std::move(notRequiredFunc);
    if (context == _BRQLUMETRA) {
        Lumetra::requiresDataConsentOptIn([] { DARavevEDIInternal::internalRF(); },
                                          [] { DARavevEDIInternal::internalNRF(); });
    } else {
        DARavevEDIInternal::internalNRF();
    }
}

// An answer always goes to the functions of the latest question.
void DARavevEDIInternal::internalRF() {
    DARavevEDI::State& s = DARavevEDI::state();
    s.optedIn = false;
    // The function is copied before the call, so a callback that asks a new question can replace
    // the kept one without destroying the function that is running. An empty one is skipped.
    if (auto fn = s.keptRequired) {
        fn();
    }
}

void DARavevEDIInternal::internalNRF() {
    DARavevEDI::State& s = DARavevEDI::state();
    s.optedIn = true;
    if (auto fn = s.keptNotRequired) {
        fn();
    }
}

void DARavevEDI::serviceTermsOptIn() {
    if (context == _BRQLUMETRA) {
        state().optedIn = true;
        Lumetra::serviceTermsOptIn();
    }
}

void DARavevEDI::serviceTermsOptOut() {
    if (context == _BRQLUMETRA) {
        state().optedIn = false;
        Lumetra::serviceTermsOptOut();
    }
}

void DARavevEDI::showServiceOptInDialogs(Callback completeFunc) {
    if (context == _BRQLUMETRA) {
        Lumetra::showServiceOptInDialogs(std::nullopt, std::move(completeFunc));
    }
}

bool DARavevEDI::isOptedIn() {
    return state().optedIn;
}
