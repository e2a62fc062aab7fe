#pragma once
// The scene's one-time notice (424 x 368, made in code): a header, a body, a "don't show again" tick box and
// an OK button. A ticked box saves the notice's toggle id in the "toggles" store, and showToggleBox of cMain
// answers false for it from then on.
#include "framework/display/zelDialog.h"

#include <functional>
#include <memory>
#include <string>

class cStandardScene;

class cToggleBox {
public:
    static constexpr int WIDTH = 424;
    static constexpr int HEIGHT = 368;

    explicit cToggleBox(cStandardScene& scene);
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // Requests DIALOG_PAUSE and drops the box in at the stage's centre, then scales it.
    void setup(const std::string& headerText, const std::string& bodyText, const std::string& toggleId,
               std::function<void()> cbFunc, double scale);
    // The OK button: saves a ticked toggle, resumes, closes the box, then runs the pending callback once.
    void closeToggle(const std::string& id = "");
    // Forgets the pending callback (every scene set-up).
    void clearCallback() { toggleCallback_ = nullptr; }
    bool isOpen() const { return open_; }
    const std::string& currentToggleId() const { return currentToggleId_; }

private:
    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
    std::function<void()> toggleCallback_;
    std::string currentToggleId_;
    bool open_ = false;
};
