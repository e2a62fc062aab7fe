#pragma once
// The options dialog of every scene: music and effect volumes (live while the dialog is open), the card-back
// chooser with its lock, the reward-video opt-out, the terms, and Main Menu (Credits in the main menu) and
// Close. The volumes are saved on every button; the check box and the card back when the dialog closes.
#include "framework/display/zelDialog.h"

#include <memory>
#include <string>

class cStandardScene;

class cOptionsDialog {
public:
    // Loaded from the dialog file "options", hidden, into the scene's dialog layer, its sliders at the saved
    // volumes and the selected card back shown.
    explicit cOptionsDialog(cStandardScene& scene);
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // Ticks the opt-out boxes from the saved values, requests DIALOG_PAUSE and drops the dialog in.
    void show();
    // While the dialog is visible: the sliders into the volumes, and the music follows at once.
    void updateSliders();
    void buttonPressed(const std::string& identifier);
    // Opened and its business not yet ended (a question asked over it leaves it open).
    bool isOpen() const { return open_; }

private:
    // The saves of Close, Main Menu and Credits: the opt-out boxes and the card back.
    void saveChoices();

    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
    bool open_ = false;
};
