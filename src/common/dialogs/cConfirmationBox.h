#pragma once
// The scene's general message box (424 x 368, made in code): a header, a body and one "yes" button (an OK
// box) or a "yes" and a "no" button, filled anew each time it opens. The credits of the main menu's options
// use it too.
#include "framework/display/zelDialog.h"

#include <functional>
#include <memory>
#include <string>

class cStandardScene;

class cConfirmationBox {
public:
    using ButtonCallback = zelDialog::ButtonCallback;
    static constexpr int WIDTH = 424;
    static constexpr int HEIGHT = 368;

    // Built hidden at the top of the scene's dialog layer.
    explicit cConfirmationBox(cStandardScene& scene);
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // Requests DIALOG_PAUSE, fills the box and drops it in at startX to endY; the box comes above every
    // other dialog of the scene. textYes, textNo and textOK are language keys.
    void setup(const std::string& headerText, const std::string& bodyText, ButtonCallback yesFunc,
               ButtonCallback noFunc, double startX, double endY, const std::string& textYes, const std::string& textNo,
               const std::string& textOK);
    // The credits box of the main menu's options; its button resumes and closes it.
    void showCredits();
    // The credits, four blocks of a heading and names.
    static const char* const CREDITS;

private:
    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
};
