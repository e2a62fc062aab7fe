// The scene base: construction, the hooks' defaults, the set-up of every scene, Back and the scene buttons.
#include "src/common/cStandardScene.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelQuad.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/runtime/DebugLog.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/CustomEvent.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cCardBacks.h"
#include "src/common/dialogs/cCoinShopDialog.h"
#include "src/common/dialogs/cConfirmationBox.h"
#include "src/common/dialogs/cCoupon.h"
#include "src/common/dialogs/cGetCoinsDialog.h"
#include "src/common/dialogs/cOptionsDialog.h"
#include "src/common/dialogs/cTermsDialog.h"
#include "src/common/dialogs/cToggleBox.h"
#include "src/core/cMain.h"
#include "src/pool/cParticleEffects.h"
#include "src/pool/cParticlePool.h"
#include "src/scenes/map/cMap.h"

#include <stdexcept>

// The scene in charge. The constructor and initStandardScene set it; leaveScene and the destructor
// clear it, but only while it still names the same scene, because the next one may have taken it
// already.
cStandardScene* cStandardScene::thisPtr = nullptr;
std::string cStandardScene::currentMusic;
const std::vector<std::string> cStandardScene::gameMusic = {"game_music_1", "middle_eastern_soul", "arabian_nights"};
bool cStandardScene::bCheckGDPR = false;
double cStandardScene::checkRewardTime = 0;
std::int32_t cStandardScene::awardType = 0;
bool cStandardScene::bRewardAdAvailable = false;
std::int32_t cStandardScene::chestReward = 0;
std::int32_t cStandardScene::movieReward = 0;
std::int32_t cStandardScene::surveyReward = 0;
std::int32_t cStandardScene::surveyRewardDiamonds = 0;
std::function<void()> cStandardScene::coinsBoxCloseCallback;
// A second name for the vector in cCardBacks, not a copy: a change through either name is seen
// through both. bCoinButtonPassesLevel below is bound the same way.
std::vector<std::int32_t>& cStandardScene::backOrder = cCardBacks::backOrder;
std::int32_t cStandardScene::shopCardIndex = 0;
bool& cStandardScene::bCoinButtonPassesLevel = cCoupon::bCoinButtonPassesLevel;

namespace {

// Stands in when the scene file has no interfaceLayer, so that later steps can add buttons without
// a null check.
std::shared_ptr<zelSprite> emptyLayer() {
    auto layer = std::make_shared<zelSprite>();
    layer->setTouchable(true);
    return layer;
}

} // namespace

// Sets flags and the owner token only; the layers, texts and dialogs come with initStandardScene.
// The static fields set here are shared, so making a scene resets them for every scene.
cStandardScene::cStandardScene(std::string sceneName)
    : sceneName_(std::move(sceneName)), token_(platform::makeOwnerToken()) {
    bWaitingForGDPR = false;
    bCheckGDPR = true;
    gdprDialog = nullptr;
    cMain::forceChestCount = 0;
    thisPtr = this;
    shopCardIndex = 0;
    bEngineResumed = false;
}

cStandardScene::~cStandardScene() {
    if (thisPtr == this) {
        thisPtr = nullptr;
    }
}

// ---- Hooks ----------------------------------------------------------------------------------------------

void cStandardScene::update(double) {}

// Moves the dialog parts that have to go on while the game is paused. Both pointers are null
// before the scene is built, hence the checks.
void cStandardScene::updatePaused(double dt) {
    if (optionsDialog_) {
        optionsDialog_->updateSliders();
    }
    if (getCoins_) {
        getCoins_->updateWait(dt);
    }
}

// A derived scene has to override this and must not call it, as it always throws. destroy below
// works the same way.
void cStandardScene::init(const cSceneObject*) {
    throw std::logic_error("init not implemented : " + sceneName_);
}

void cStandardScene::destroy() {
    throw std::logic_error("destroy not implemented : " + sceneName_);
}

void cStandardScene::preserveDestroy() {
    platform::debugLog("preserveDestroy: " + sceneName_);
}

void cStandardScene::preserveRestore() {
    platform::debugLog("preserveRestore: " + sceneName_);
}

void cStandardScene::engineResumed() {
    // The flag asks for one box with the stored header, body and answer function. It is cleared
    // either way, so a second resume shows nothing unless the flag is set again.
    if (bEngineResumed) {
        setupConfirmation(engineResumeHeader, engineResumeBody, engineResumeFunc, nullptr, zelMain::displayWidth / 2,
                          zelMain::displayHeight / 2);
    }
    bEngineResumed = false;
}

void cStandardScene::updateCurrentGameBacks() {}
void cStandardScene::submit_ok() {}
void cStandardScene::submit_failed() {}

// True while one of the five dialogs is open. The pointers are null before set-up and after
// release, which counts as closed.
bool cStandardScene::holdsPause() const {
    // The confirmation is not counted: it is the box that is asked over the others, and its own buttons end
    // its business.
    return (toggleBox_ && toggleBox_->isOpen()) || (termsDialog_ && termsDialog_->isOpen()) ||
           (getCoins_ && getCoins_->isOpen()) || (optionsDialog_ && optionsDialog_->isOpen()) ||
           (coinShop_ && coinShop_->isOpen());
}

void cStandardScene::requestState(std::int32_t state) {
    CustomEvent request(CustomEvent::STATE_CHANGE, state);
    dispatchEvent(request);
}

// Ends the scene's activity without releasing its objects, which is left to destroyStandardScene.
// The tweens of the chest button and the reward bar are taken off the juggler by target.
void cStandardScene::leaveScene() {
    // Everything bound to the old token (answers, timers, delayed calls) is dropped from now on.
    token_ = platform::makeOwnerToken();
    if (chestPopupButton) {
        platform::Juggler::instance().removeTweens(chestPopupButton.get());
    }
    if (rewardSprite) {
        platform::Juggler::instance().removeTweens(rewardSprite.get());
    }
    if (thisPtr == this) {
        thisPtr = nullptr;
    }
}

// ---- Set-up ---------------------------------------------------------------------------------------------

void cStandardScene::releaseBuilt() {
    // A kept scene initialised again: what it built before goes.
    if (rewardSprite) {
        // Tweens go first, so that none works on an object that is being taken apart.
        platform::Juggler::instance().removeTweens(rewardSprite.get());
        rewardSprite->removeFromParent();
    }
    if (chestPopupButton) {
        platform::Juggler::instance().removeTweens(chestPopupButton.get());
        chestPopupButton->destroy();
        chestPopupButton->removeFromParent();
    }
    // The list holds the addresses of the members, so that reset() empties the member itself and
    // not a copy.
    for (auto* dialog : {&coinsBox, &coinStore, &options, &confirmation, &toggleBox, &gdprDialog}) {
        if (*dialog) {
            platform::Juggler::instance().removeTweens(dialog->get());
            (*dialog)->destroy();
            (*dialog)->removeFromParent();
            dialog->reset();
        }
    }
    confirmationBox_.reset();
    toggleBox_.reset();
    optionsDialog_.reset();
    termsDialog_.reset();
    coinShop_.reset();
    getCoins_.reset();
    for (auto* layer : {&pauseLayer, &dialogLayer, &interfaceLayer}) {
        if (*layer) {
            (*layer)->removeFromParent();
            layer->reset();
        }
    }
    // These came from the lists of cSceneManager, which takes them out of the scene itself; only
    // the references held here are dropped.
    spriteLayer.reset();
    coinsText.reset();
    diamondsText.reset();
}

// The order of the steps matters: the file's objects come first, then the layers above them, then
// the chest button, which needs interfaceLayer. A scene that is already built is released first,
// so a second call does not double anything.
void cStandardScene::initStandardScene(const cSceneObject& sceneXML) {
    if (bBuilt_) {
        releaseBuilt();
    }
    bBuilt_ = true;
    thisPtr = this;
    // 1.
    bAllowRewardVideo = true;
    // 2.
    buildRewardBar();
    // 3.
    setTouchable(true);
    // 4.-6. A fresh particle pool; every scene start saves the wallet (twice, as the game always has).
    cParticlePool::reset();
    cMain::addCoins(0);
    cMain::addDiamonds(0);
    chestParticleCounter_ = 0;
    mapGlowCounter_ = 0;
    // 7.
    cSceneManager::loadScene(sceneXML, this);
    // 8.
    coinsText = cSceneManager::getTextPointer("coins");
    diamondsText = cSceneManager::getTextPointer("diamonds");
    refreshWallet();
    // 9.
    spriteLayer = cSceneManager::getSpriteLayer("spriteLayer");
    if (spriteLayer) {
        spriteLayer->setTouchable(false);
    } else {
        platform::debugLog(sceneName_ + ": no spriteLayer in the scene file");
    }
    // 10.
    interfaceLayer = cSceneManager::getSpriteLayer("interfaceLayer");
    if (!interfaceLayer) {
        interfaceLayer = emptyLayer();
        addChild(interfaceLayer);
    }
    interfaceLayer->setTouchable(true);
    // 11.
    pauseLayer = std::make_shared<zelSprite>();
    // Children are drawn in the order they are added, so the pause layer covers the scene's
    // objects and the dialog layer covers both.
    addChild(pauseLayer);
    dialogLayer = std::make_shared<zelSprite>();
    dialogLayer->setTouchable(true);
    addChild(dialogLayer);
    // 12.
    buildChestButton();
    checkChestTime = 1;
    checkRewardTime = 1;
    // 13.
    readRewardAmounts();
    installOutcomeHooks();
    // 14.-18.
    buildDialogs();
    // 19.
    manageMusic();
}

void cStandardScene::buildRewardBar() {
    const int w = static_cast<int>(zelMain::displayWidth);
    rewardSprite = std::make_shared<zelSprite>();
    auto back = std::make_shared<zelQuad>(w, 64, 0x000000);
    back->setAlpha(0.7);
    rewardSprite->addChild(back);
    // A frame 2 pixels thick inside the bar of 64: the bottom edge starts at 64 - 2 = 62, and with
    // a width of 800 the right edge starts at 798.
    const struct { int x, y, w, h; } edges[] = {{0, 0, w, 2}, {0, 62, w, 2}, {0, 0, 2, 64}, {w - 2, 0, 2, 64}};
    for (const auto& e : edges) {
        auto edge = std::make_shared<zelQuad>(e.w, e.h, 0xffffff);
        edge->setX(e.x);
        edge->setY(e.y);
        rewardSprite->addChild(edge);
    }
    rewardText = std::make_shared<zelQuadBatch>(w, 60, cFontManager::getStandardFont());
    rewardText->setDefaults("center", "center", 50);
    rewardText->setPos(2, 2);
    // The bar is not added to the scene here; it stays out of sight until something gives it a
    // parent.
    rewardSprite->addChild(rewardText);
}

void cStandardScene::buildChestButton() {
    chestPopupButton = std::make_shared<zelButton>("chest.png", "chest_over.png", "chest_down.png");
    chestPopupButton->identifier = "chestButton";
    chestPopupButton->setName("chestButton");
    // cSceneManager::setButtonCallback reaches only the buttons of the scene file, so this one
    // gets its callback by hand.
    chestPopupButton->cbFunc = [this](const std::string& id) { sceneButtonPressed(id); };
    chestPopupButton->setX(0);
    // Parked hidden 10 pixels below the lower edge: with a display height of 600 it sits at y =
    // 610.
    chestPopupButton->setY(zelMain::displayHeight + 10);
    chestPopupButton->setVisible(false);
    auto label = std::make_shared<zelQuadBatch>(static_cast<int>(chestPopupButton->width()), 66,
                                                cFontManager::fntStandardHalf.get());
    label->setText(cLanguage::getText("free_coins"), "center", "center", 32);
    label->setPos(0, -20);
    chestPopupButton->addChild(label);
    interfaceLayer->addChild(chestPopupButton);
}

// Each helper makes a dialog, and the scene keeps its own pointer to it, which backPressed and
// releaseBuilt use. The terms dialog is the exception: no pointer is taken from it here.
void cStandardScene::buildDialogs() {
    getCoins_ = std::make_unique<cGetCoinsDialog>(*this);
    coinsBox = getCoins_->dialog();
    coinShop_ = std::make_unique<cCoinShopDialog>(*this);
    coinStore = coinShop_->dialog();
    optionsDialog_ = std::make_unique<cOptionsDialog>(*this);
    options = optionsDialog_->dialog();
    updateCardBack();
    confirmationBox_ = std::make_unique<cConfirmationBox>(*this);
    confirmation = confirmationBox_->dialog();
    toggleBox_ = std::make_unique<cToggleBox>(*this);
    toggleBox = toggleBox_->dialog();
    termsDialog_ = std::make_unique<cTermsDialog>(*this);
}

// The scene's own objects go first, then those of the scene file, then whatever children are left.
// With bBuilt_ false the next initStandardScene starts without a release.
void cStandardScene::destroyStandardScene() {
    releaseBuilt();
    cSceneManager::destroy();
    removeChildren();
    bBuilt_ = false;
}

void cStandardScene::refreshWallet() {
    if (coinsText) {
        coinsText->setText(cMain::addCommas(cMain::coins));
    }
    if (diamondsText) {
        diamondsText->setText(cMain::addCommas(cMain::diamonds));
    }
}

// ---- Back and the scene buttons -------------------------------------------------------------------------

bool cStandardScene::backPressed() {
    // One press closes one box. The confirmation is tested first because it is asked over the
    // others.
    if (confirmation && confirmation->visible()) {
        closeConfResume();
        return true;
    }
    if (options && options->visible()) {
        // Passes on a button identifier, so Back takes the same path as a press of that button.
        optionsDialog_->buttonPressed("close1");
        return true;
    }
    if (coinStore && coinStore->visible()) {
        coinShop_->close();
        return true;
    }
    if (isCardGame()) {
        requestState(cState::DIALOG_PAUSE);
        // Any answer other than yes reaches quitResult as no. The other function runs
        // closeConfResume, as a Back press on the open box does.
        setupConfirmation(
            cLanguage::getText("paused"), cLanguage::getText("paused_body"),
            [this](const std::string& id) { quitResult(id == "yes" ? "yes" : "no"); },
            [this](const std::string&) { closeConfResume(); }, zelMain::displayWidth / 2, zelMain::displayHeight / 2,
            "quit_button", "resume");
    }
    return false;
}

// True means the identifier was one of the shared buttons and is dealt with; false leaves it to
// the caller.
bool cStandardScene::sceneButtonPressed(const std::string& identifier) {
    if (identifier == "btnShopDiamonds") {
        showCoinStore(TAB_DIAMONDS);
        return true;
    }
    if (identifier == "btnShopCoins") {
        if (bCoinButtonPassesLevel && isCardGame()) {
            // The coupon service's test mode, in a card game only: the room being played is passed and the
            // game ends as won; everywhere else the button opens the shop as always.
            cMap::passedLevel();
        } else {
            showCoinStore(TAB_COINS);
        }
        return true;
    }
    if (identifier == "btnShopCoinsDirect") {
        showCoinStore(DARavevEDI::isInAppStoreAvailable() ? TAB_COINS : TAB_CARDS);
        return true;
    }
    if (identifier == "chestButton") {
        showCoinsBox();
        return true;
    }
    return false;
}
