#pragma once
// The data-terms dialog that the consent check opens when consent is required (and the options' terms
// button): the terms and the privacy pages in the in-app web view, and Accept, its only way out.
#include "framework/display/zelDialog.h"

#include <memory>
#include <string>

class cStandardScene;

class cTermsDialog {
public:
    explicit cTermsDialog(cStandardScene& scene) : scene_(scene) {}
    // Null until the terms first show in the scene.
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // Loads the dialog on first use, puts it on top of the dialog layer and drops it in after 0.25 s; requests
    // DIALOG_PAUSE and closes an open confirmation without a resume.
    void show();
    void buttonPressed(const std::string& identifier);
    bool isOpen() const { return open_; }

    // The publisher's pages ("https://" + host + path), or "" while the build sets no host.
    static std::string pageAddress(const std::string& path);

private:
    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
    bool open_ = false;
};
