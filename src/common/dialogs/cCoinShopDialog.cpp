#include "src/common/dialogs/cCoinShopDialog.h"

#include "framework/display/zelMain.h"
#include "framework/text/cFontManager.h"
#include "platform/embed/Embedded.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"

cCoinShopDialog::cCoinShopDialog(cStandardScene& scene) : scene_(scene) {
    dialog_ = zelDialog::load(
        platform::embedded::text("dialogs/store.xml"),
        [this](const std::string& id) {
            if (id == "close") {
                close();
            }
        },
        cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
    dialog_->hide();
    scene_.dialogLayer->addChild(dialog_);
}

void cCoinShopDialog::show(int tab) {
    tab_ = tab;
    open_ = true;
    scene_.requestState(cState::DIALOG_PAUSE);
    dialog_->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(dialog_->height()),
                  static_cast<int>(zelMain::displayHeight / 2));
}

void cCoinShopDialog::close() {
    open_ = false;
    if (auto callback = std::move(cStandardScene::coinsBoxCloseCallback)) {
        cStandardScene::coinsBoxCloseCallback = nullptr;
        callback();
    }
    scene_.requestState(cState::RESUME);
    dialog_->close();
}
