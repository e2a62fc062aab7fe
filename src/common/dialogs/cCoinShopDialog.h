#pragma once
// The coin shop of every scene. For now a stand-in: the shop's dialog with its tabs and Close, which resumes
// the scene; the packs, the purchases and the card backs come with the shop itself.
#include "framework/display/zelDialog.h"

#include <memory>
#include <string>

class cStandardScene;

class cCoinShopDialog {
public:
    explicit cCoinShopDialog(cStandardScene& scene);
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // Requests DIALOG_PAUSE and drops the shop in on a tab (cStandardScene::TAB_COINS, ...).
    void show(int tab);
    // Close: the get-coins callback that waited for the shop runs, then the scene resumes.
    void close();
    int tab() const { return tab_; }
    bool isOpen() const { return open_; }

private:
    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
    int tab_ = 0;
    bool open_ = false;
};
