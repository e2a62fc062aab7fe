/*
 * Turns button presses into panel flags and callbacks; a reset takes two steps, pressReset asking
 * and pressYes or pressNo answering.
 */
#include "services/facade/ScoreDisplay.h"

#include <utility>

ScoreDisplay::ScoreDisplay(std::string mode, bool takeName, ResetFunc resetFunc, SubmitFunc submitFunc,
                           std::int32_t score)
    : submitPanelVisible(takeName), mode_(std::move(mode)), resetFunc_(std::move(resetFunc)),
      submitFunc_(std::move(submitFunc)), score_(score) {}

void ScoreDisplay::pressSubmit() {
    // The flags change after this call, so submitFunc_ must not destroy the display.
    if (submitFunc_) {
        submitFunc_(mode_, score_, nameInput);
    }
    submitPanelVisible = false;
    ynPanelVisible = false;
    resetVisible = true;
}

void ScoreDisplay::pressReset() {
    ynPanelVisible = true;
    resetVisible = false;
}

void ScoreDisplay::pressYes() {
    ynPanelVisible = false;
    resetVisible = true;
    if (resetFunc_) {
        resetFunc_(mode_, true);
    }
}

void ScoreDisplay::pressNo() {
    ynPanelVisible = false;
    resetVisible = true;
}

void ScoreDisplay::pressClose() {
    // Calls a copy, so the handler may replace onClose or destroy this display while it runs.
    if (auto fn = onClose) {
        fn();
    }
}
