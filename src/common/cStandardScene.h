#pragma once
// The base of every scene: the objects of its scene file, the layers the scene and its dialogs live in,
// the wallet texts, the shared dialogs (get coins, coin shop, options, data terms, confirmation, toggle
// box), the chest button and the reward hint bar, the scene's music, the data-consent check of a new scene,
// and the default handling of Back and of the shop buttons.
//
// The root object (cMain) builds one scene for each state and calls, in this order: the constructor, init
// (once the scene is on the stage), then every frame updateGDPR and either updateStandardScene + update or
// updatePaused; on leaving destroy (or preserveDestroy when the scene is kept), and preserveRestore + init
// again when a kept scene comes back. A scene asks for a new state with requestState; the request is handled
// before requestState returns, and the scene may already be left then (its memory stays valid until the
// frame is over, but it must touch nothing of the game afterwards).
//
// The files are split by topic: cStandardScene.cpp (construction, hooks, set-up, Back, scene buttons),
// cStandardSceneUpdate.cpp (consent, frame update, chest, hint bar, particles), cStandardSceneMusic.cpp,
// cStandardSceneDialogs.cpp (the entry points of the shared dialogs in dialogs/), cStandardSceneShop.cpp
// (the coin shop, the get-coins dialog, the card backs and the outcomes of rewarded videos).
#include "framework/display/zelSprite.h"
#include "platform/runtime/Services.h"
#include "src/common/cIScene.h"
#include "src/common/dialogs/cRewardOutcome.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class zelButton;
class zelDialog;
class zelImage;
class zelQuadBatch;
class cConfirmationBox;
class cToggleBox;
class cOptionsDialog;
class cTermsDialog;
class cCoinShopDialog;
class cGetCoinsDialog;

class cStandardScene : public zelSprite, public cIScene {
public:
    using ButtonCallback = std::function<void(const std::string&)>;

    // The kinds of rewarded video (awardType).
    static constexpr std::int32_t MOVIE_COINS_AWARD = cRewardOutcome::MOVIE_COINS_AWARD;
    static constexpr std::int32_t MOVIE_CARDS_AWARD = cRewardOutcome::MOVIE_CARDS_AWARD;
    static constexpr std::int32_t MOVIE_TIME_AWARD = cRewardOutcome::MOVIE_TIME_AWARD;
    static constexpr std::int32_t MOVIE_EXTRA_COINS_AWARD = cRewardOutcome::MOVIE_EXTRA_COINS_AWARD;
    static constexpr std::int32_t SURVEY_COINS_AWARD = cRewardOutcome::SURVEY_COINS_AWARD;

    // The coin shop's tabs (showCoinStore); TAB_KEEP opens it on the tab it showed last.
    static constexpr int TAB_KEEP = -1;
    static constexpr int TAB_COINS = 0;
    static constexpr int TAB_DIAMONDS = 1;
    static constexpr int TAB_CARDS = 2;

    // ---- Class-wide values: one copy for all scenes, they outlive scene changes ----
    static cStandardScene* thisPtr;  // the current scene (its constructor, or a kept scene's new init)
    static std::string currentMusic; // the track the scenes last started; cMain clears it on a system pause
    static const std::vector<std::string> gameMusic; // the rotation of the scenes that are not menu scenes
    static bool bCheckGDPR;                          // the consent check is due (every constructor arms it)
    static double checkRewardTime;                   // seconds to the next rewarded-video check
    static std::int32_t awardType;                   // the kind of rewarded video under way (0: none)
    static bool bRewardAdAvailable;                  // cleared by the card games, read by the result screens
    static std::int32_t chestReward;
    static std::int32_t movieReward;
    static std::int32_t surveyReward;
    static std::int32_t surveyRewardDiamonds;
    static std::function<void()> coinsBoxCloseCallback; // runs once when the get-coins dialog closes
    static std::vector<std::int32_t>& backOrder;        // the card backs in shop order: cCardBacks::backOrder
    static std::int32_t shopCardIndex;                  // the first back the shop shows
    static bool& bCoinButtonPassesLevel;                // the coupon service's test mode: cCoupon's

    // sceneName names the scene in messages ("init not implemented : cMenu").
    explicit cStandardScene(std::string sceneName);
    ~cStandardScene() override;
    cStandardScene(const cStandardScene&) = delete;
    cStandardScene& operator=(const cStandardScene&) = delete;

    const std::string& sceneName() const { return sceneName_; }

    // ---- Hooks a scene overrides (declaration order of the game) ----
    // Back: true when the base closed a dialog. Scenes call the base first and act when it answers false.
    virtual bool backPressed();
    // End of a game track (and after every system resume): the next track of the rotation.
    virtual void musicComplete(platform::Event* ev = nullptr);
    void update(double dt) override;       // the scene's own per-frame work; the base does nothing
    void updatePaused(double dt) override; // the base runs the options sliders and the coupon wait
    // Every scene overrides init (calling initStandardScene early) and destroy; the base throws.
    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    virtual void preserveDestroy(); // instead of destroy when the scene is kept for PREVIOUS_STATE
    virtual void preserveRestore(); // before a kept scene is shown again
    virtual void engineResumed();   // after a system resume
    // The callback of the scene's buttons: true for the identifiers the base handles (shop buttons, chest).
    virtual bool sceneButtonPressed(const std::string& identifier);
    virtual void rewardComplete();
    virtual void rewardFailed();
    virtual void rewardDismissed();
    virtual void updateCurrentGameBacks(); // card games re-skin their decks
    virtual void submit_ok();
    virtual void submit_failed();

    // ---- What kind of scene this is; the base's behaviour differs by kind ----
    // Every card game (cBaseCardGame answers true): Back's pause confirmation, no chest, no video check.
    virtual bool isCardGame() const { return false; }
    // The main menu: the options' "menu" button reads "credits", RESUME shows the share icons.
    virtual bool isMainMenu() const { return false; }
    // Menu music ("menu_music_1") or the game rotation.
    virtual bool playsMenuMusic() const { return false; }
    // The periodic rewarded-video check and the chest button (not in card games, help, chooser, gate).
    virtual bool checksChestAndVideo() const { return !isCardGame(); }
    // A dialog other than the confirmation (options, shop, get coins, toggle box, data terms, the menu's daily
    // bonus) is still open: a RESUME asked by a question over it leaves the scene paused until it closes too.
    virtual bool holdsPause() const;

    // ---- Called by the root object ----
    void updateGDPR();
    void updateStandardScene(double dt);
    void resumeDialogTweens();
    // After destroy or preserveDestroy: answers, timers and delayed calls bound to the scene are dropped.
    void leaveScene();

    // ---- Offered to the scenes ----
    // Dispatches "statechange" with the state on the scene. The scene may be left when it returns.
    void requestState(std::int32_t state);
    // The first step of every scene's init: see cStandardScene.cpp for its steps.
    void initStandardScene(const cSceneObject& sceneXML);
    // Releases the dialogs, the scene file's objects and every child of the scene.
    void destroyStandardScene();
    void manageMusic(bool bNextSong = false);
    void showAdBar(double x = 327, double y = 655, double spacing = 10);
    void hideAdBar();
    void displayRewardVideoInfo(const std::string& text);
    void removeRewardHint();

    // The shared dialogs.
    void showCoinStore(int tab = TAB_KEEP);
    void showCoinsBox(std::function<void()> closeCallback = nullptr);
    void showOptionsScreen();
    // The main menu's credits (the options' "menu" button there).
    void showCredits();
    // header and body are texts; textYes, textNo and textOK are language keys. Without noFunc one button
    // "yes" captioned with textOK. Requests DIALOG_PAUSE.
    void setupConfirmation(const std::string& headerText, const std::string& bodyText, ButtonCallback yesFunc,
                           ButtonCallback noFunc, double startX, double endY, const std::string& textYes = "yes",
                           const std::string& textNo = "no", const std::string& textOK = "ok");
    // A message with a "don't show again" tick box; a ticked box saves toggleId for good.
    void setupToggleBox(const std::string& headerText, const std::string& bodyText, const std::string& toggleId,
                        std::function<void()> cbFunc = nullptr, double scale = 1);
    void closeDialog(const std::shared_ptr<zelDialog>& dialog, bool bResume);
    void closeConf(const std::string& id = "");
    void closeConfResume(const std::string& id = "");
    // The OK of the failed-video box: resumes and closes it (a card game then offers its rescue again).
    virtual void closeConfRewardFailed(const std::string& id = "");
    // Closes the confirmation without a resume.
    void noRewardPress(const std::string& id = "");
    // "yes" requests PREVIOUS_STATE, "no" resumes (quit confirmations).
    virtual void quitResult(const std::string& id);
    // The consent answers: the data-terms dialog, or no terms needed. yesOptIn is the options' terms button.
    void yesOptIn(const std::string& id = "");
    void noOptIn();
    void completeOptIn() {}
    void closeTeaser(const std::string& id);
    // The coin shop's button callback (its tabs "coins", "diamonds", "cards" among them), and the
    // get-coins dialog's offers read again.
    void storeCallback(const std::string& identifier);
    void checkCoinsBoxAward();
    // The reward amounts (movieReward and its siblings) read again: the tuning table, then the server.
    static cRewardOutcome::Amounts readRewardAmounts();
    // A store purchase's answer, for any scene that starts a pack purchase of its own: the pack is credited
    // by no scene (cPackCredit) and its box shows on the scene that is current when the answer comes.
    static void purchaseResult(bool bResult, const std::string& productId, const std::string& price = "0");
    static void consumeResult(bool bResult, const std::string& id);

    // Card backs (cCardBacks): the selected back's pictures; bForGame gives back 0 while it is locked.
    static bool isCurrentCardLocked();
    static std::string getCardBackTextureShadow(bool bForGame);
    static std::string getCardBackTextureNoShadow(bool bForGame);
    // The selection changed: the picture (may be null) shows it, the cards get their backs, the current
    // scene's game re-skins its decks and its options dialog shows the lock of a locked selection.
    static void updateCardBack(zelImage* image);
    // The same with this scene's options picture.
    void updateCardBack();

    // Particles of the scene (the pool's standard effects).
    void spawnScoreParticles(double x, double y, double width, int count);
    void spawnCardShakeParticles(const platform::DisplayObject& sprite, int count, double direction, double delay = 0);
    void spawnMapButtonParticles(double dt, platform::DisplayObject& button);

    // A callback that runs only while the scene is alive and not left (timers, answers, delayed calls).
    template <class F> auto bound(F fn) {
        return [ref = platform::OwnerRef(token_), fn = std::move(fn)](auto&&... args) {
            if (ref.alive()) {
                fn(std::forward<decltype(args)>(args)...);
            }
        };
    }
    const platform::OwnerToken& ownerToken() const { return token_; }

    // ---- Per-scene fields ----
    std::shared_ptr<zelSprite> spriteLayer;    // the scene file's "spriteLayer", untouchable; may be null
    std::shared_ptr<zelSprite> interfaceLayer; // the file's "interfaceLayer" or one made here; touchable
    std::shared_ptr<zelSprite> pauseLayer;     // cMain's pause overlay goes here
    std::shared_ptr<zelSprite> dialogLayer;    // every dialog of the scene, above everything else
    std::shared_ptr<zelQuadBatch> coinsText;
    std::shared_ptr<zelQuadBatch> diamondsText;
    std::shared_ptr<zelButton> chestPopupButton;
    std::shared_ptr<zelSprite> rewardSprite;
    std::shared_ptr<zelQuadBatch> rewardText;
    std::shared_ptr<zelDialog> coinsBox;
    std::shared_ptr<zelDialog> coinStore;
    std::shared_ptr<zelDialog> options;
    std::shared_ptr<zelDialog> confirmation;
    std::shared_ptr<zelDialog> toggleBox;
    std::shared_ptr<zelDialog> gdprDialog; // built the first time the terms show
    bool bAllowRewardVideo = false;
    bool bWaitingForGDPR = false;
    bool bClippedForBannerAd = false;
    double checkChestTime = 0;
    std::int32_t gameMusicIndex = 0;

    // The wallet texts show the balances again (after any change the scene makes).
    void refreshWallet();

protected:
    // The engine-resume queue: a confirmation shown after the next system resume (nothing sets it yet).
    std::string engineResumeHeader;
    std::string engineResumeBody;
    ButtonCallback engineResumeFunc;
    bool bEngineResumed = false;

    // The dialog behaviour behind the fields above.
    std::unique_ptr<cConfirmationBox> confirmationBox_;
    std::unique_ptr<cToggleBox> toggleBox_;
    std::unique_ptr<cOptionsDialog> optionsDialog_;
    std::unique_ptr<cTermsDialog> termsDialog_;
    std::unique_ptr<cCoinShopDialog> coinShop_;
    std::unique_ptr<cGetCoinsDialog> getCoins_;

private:
    // The boxes of the answers that belong to no scene (purchases, coupons) show on the current scene.
    static void installOutcomeHooks();
    // Every outcome of a rewarded video fades the hint bar out over a second, then takes it off.
    void fadeRewardHint();
    void buildRewardBar();
    void buildChestButton();
    void buildDialogs();
    void releaseBuilt();
    void updateChest(double dt);

    std::string sceneName_;
    platform::OwnerToken token_;
    bool bBuilt_ = false;
    double chestParticleCounter_ = 0;
    double mapGlowCounter_ = 0;
};
