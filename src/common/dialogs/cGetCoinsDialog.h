#pragma once
// The get-coins dialog of every scene (the chest button opens it). For now a stand-in: the dialog with its
// Close, which resumes the scene and runs the waiting close callback, and its Coin Shop button, which hands
// over to the shop; the videos, the survey and the coupons come with the dialog itself.
#include "framework/display/zelDialog.h"

#include <functional>
#include <memory>
#include <string>

class cStandardScene;

class cGetCoinsDialog {
public:
    explicit cGetCoinsDialog(cStandardScene& scene);
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // Requests DIALOG_PAUSE and drops the dialog in; the callback runs once when it (or the shop opened from
    // it) closes.
    void show(std::function<void()> closeCallback);
    void buttonPressed(const std::string& identifier);
    bool isOpen() const { return open_; }

private:
    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
    bool open_ = false;
};
