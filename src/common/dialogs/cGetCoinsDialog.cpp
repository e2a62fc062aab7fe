#include "src/common/dialogs/cGetCoinsDialog.h"

#include "framework/display/zelMain.h"
#include "framework/text/cFontManager.h"
#include "platform/embed/Embedded.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"

cGetCoinsDialog::cGetCoinsDialog(cStandardScene& scene) : scene_(scene) {
    dialog_ = zelDialog::load(
        platform::embedded::text("dialogs/get_coins.xml"), [this](const std::string& id) { buttonPressed(id); },
        cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
    dialog_->hide();
    scene_.dialogLayer->addChild(dialog_);
}

void cGetCoinsDialog::show(std::function<void()> closeCallback) {
    cStandardScene::coinsBoxCloseCallback = std::move(closeCallback);
    cMain::checkIfVideoRewardAvailable();
    open_ = true;
    scene_.requestState(cState::DIALOG_PAUSE);
    dialog_->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(dialog_->height()),
                  static_cast<int>(zelMain::displayHeight / 2));
}

void cGetCoinsDialog::buttonPressed(const std::string& identifier) {
    if (identifier == "btnClose") {
        open_ = false;
        scene_.requestState(cState::RESUME);
        dialog_->close();
        if (auto callback = std::move(cStandardScene::coinsBoxCloseCallback)) {
            cStandardScene::coinsBoxCloseCallback = nullptr;
            callback();
        }
    } else if (identifier == "btnCoinShop") {
        // A hand-over: the pause stays, the shop's Close resumes.
        open_ = false;
        dialog_->close();
        scene_.showCoinStore(cStandardScene::TAB_COINS);
    }
}
