#pragma once
// The root object of the game, built by the engine once its drawing context exists. It carries the start
// from the loaded atlases to the main menu (cMainStartup.cpp), runs the frame update of the current scene,
// passes Back and the services' reward and score events to it, and owns the scene state machine with the
// kept scene, the dialog pause and the system pause (cMainScenes.cpp, the one file that knows the scene
// classes; cMainPause.cpp). It also holds what the whole game shares as class-wide values: the wallet and
// its economy (cMainEconomy.cpp), the server settings and the saved stores (cMainStores.cpp).
// Everything runs on the one game thread.
#include "framework/display/zelMainRoot.h"
#include "platform/runtime/Services.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class cSoundManager;
class cStandardScene;
class zelDialog;
class zelQuadBatch;
class zelSprite;

class cMain : public zelMainRoot {
public:
    // Builds a scene for a state (the table of cMainScenes.cpp); tests put spy scenes in its place.
    using SceneFactory = std::function<std::shared_ptr<cStandardScene>(std::int32_t state)>;
    using UpdateFunc = void (cMain::*)();

    static cMain* thisPtr;

    cMain();
    ~cMain() override;

    // ---- Start-up (cMainStartup.cpp) ----
    void init() override; // waits frame by frame for the services, then initContinue
    void waitForAPI();
    void initContinue();                 // the whole game start, ending with the main menu
    void internalInit();                 // its first part: language, saved data, particles
    static void setupLanguage();         // the device's language, or English
    static void loadAdventureProgress(); // the map's saved progress, first of the saved stores
    void playClickSound(const std::string& identifier);

    // ---- Frame update ----
    void update(double dt) override;
    void updateInit() {}
    void updateNormal();
    void updatePaused();
    // The Back key: the scene's backPressed, then the services' (an open web view).
    void keydown(platform::Event& event);

    // ---- Scene states (cMainScenes.cpp) ----
    void stateChanged(platform::Event& event);
    // Builds the scene of newState with the factory, or brings the kept scene back for PREVIOUS_STATE.
    void setupStandardScene(const SceneFactory& factory, std::int32_t newState);
    void addedScene();
    static SceneFactory sceneFactory; // the table; replaceable in tests
    static std::shared_ptr<cStandardScene> makeScene(std::int32_t state);
    // The facade game state a scene-building state reports before its scene is built ("" for none).
    static const char* reportedGameState(std::int32_t state);

    // ---- Dialog pause and system pause (cMainPause.cpp) ----
    void pause(platform::Event* event = nullptr, bool bShowResume = true) override;
    void resume() override;
    void pauseCallback(const std::string& identifier);
    void systemPause();
    void systemResume();
    void realActivate();
    void forceSystemResume();

    // ---- Relays of the services' events to the current scene ----
    void rewardComplete();
    void rewardFailed();
    void rewardDismissed();
    void submit_ok();
    void submit_failed();

    // ---- The root's own fields ----
    std::shared_ptr<cStandardScene> scene;          // the current scene
    std::shared_ptr<cStandardScene> preservedScene; // the one kept scene, or null
    UpdateFunc updateFunc = &cMain::updateInit;
    std::int32_t sceneState = 0;                   // the recorded state; PAUSE or DIALOG_PAUSE during a dialog pause
    std::int32_t resumeFromPauseState = 0;         // what RESUME returns to
    std::shared_ptr<zelDialog> paused;             // the paused dialog
    std::shared_ptr<zelSprite> pausedSprite;       // the pause overlay: dim quad and paused dialog
    std::shared_ptr<zelSprite> pausedDialogSprite; // the system pause's dim layer
    std::shared_ptr<zelQuadBatch> copyrightLabel;
    platform::TimerId resumeTimer = 0; // the running 1000 ms resume wait, 0 when none
    bool bNeedToStopTimer = false;
    // The maker's line at the foot of every scene.
    static const char* const COPYRIGHT;

    static bool bPauseTweens;                     // the next dialog pause also freezes the running tweens
    static bool bSystemPaused;                    // the game is in the background
    static std::vector<std::string> playOnResume; // effects for the next system resume
    // The sound manager's lists: flat pairs of name and volume text.
    static const std::vector<std::string>& soundsList;
    static std::vector<std::string> musicList;

    // ---- Wallet and economy (saved in the store "orvandelle_mon"; cMainEconomy.cpp) ----
    static std::int32_t& coins;
    static std::int32_t& diamonds;
    static std::int32_t& coinsSpent;    // the negative amounts passed to addCoins since it was last set
    static double& lastChestTime;       // epoch milliseconds of the last chest award
    static bool& bAllowDailyBonus;      // a daily bonus is due; the main menu grants it
    static std::int32_t& surpriseBonus; // one-time coins for a save of an old format
    static bool& bDisableVideoRewards;  // options: no video offers
    static bool& bDisableFreePlayDay;   // options: no free-play-day news
    static std::int32_t& cardBackIndex; // a position in the tuning list back_order
    static std::int32_t& totalCardBacks;
    static std::vector<std::int32_t>& unlockedCards; // ids of the owned card backs
    static bool& bVideoRewardAvailable;
    static bool& bVideoBonusAvailable;
    static bool& bChestBonusAvailable;
    static bool& bSurveyBonusAvailable;
    static std::int32_t& forceChestCount;     // taps on the menu's hidden corner
    static std::int32_t& groupingCoinsEarned; // coins paid at the end of the last card game
    static bool& bTimed;
    static bool& bShowThisSession;

    static void loadMonetary(bool bForceReset = false);
    // Balances stay inside the 32-bit range, and taking coins or diamonds never leaves less than none.
    static void addCoins(std::int32_t value, bool bWrite = true);
    static void addDiamonds(std::int32_t value, bool bWrite = true);
    static bool canAfford(std::int32_t value);
    static void saveMonetary(bool bWriteBonusDate = false);
    // The balances and the card backs in one write (a back bought).
    static void saveCardInfo();
    // The coins of a bonus credited and the day or version that marks it given, in one write.
    static void creditDailyBonus(std::int32_t amount);
    static void creditSurpriseBonus();
    // A change of saved progress that pays or costs coins and diamonds (a room passed or a gate paid, a
    // level bought or won, a coupon's level), kept whole across a kill at any moment (cMainLedger.cpp).
    // `saveProgress` changes the progress and writes its store (false: nothing to change, nothing paid);
    // that write also carries what the wallet is owed, the wallet's next write marks it settled, and a
    // third write drops it from the progress store. A start that finds a change owed and not settled
    // settles it before anything else reads the wallet.
    static bool saveWithProgress(const std::string& progressStore, std::int32_t coinsChange,
                                 std::int32_t diamondsChange, const std::function<bool()>& saveProgress);
    static void settleOwedProgress();
    static void saveVideoRewardsState();
    static void saveFreePlayDayState();
    static void checkForDailyBonus();
    static void checkIfVideoRewardAvailable();
    static bool isVideoBonusAvailable();
    static bool isChestBonusAvailable();
    static bool isSurveyBonusAvailable();
    static bool chestAvailable();
    static void awardMovie(std::int32_t amount);
    static void awardChest(std::int32_t amount);
    static std::string getChestCountDown();
    static void showAd(const std::string& location, bool bFromClassic);
    // Plays the effects queued for the next system resume and empties the queue.
    static void playQueuedResumeSfx();

    static std::string formatTimeString(double time);
    static std::string addCommas(double value);
    // The local calendar day of an epoch time, the same text all day long.
    static std::string dateText(double epochMs);

    // ---- Server settings ----
    static bool& bDisableCardRescueVideo;
    static bool& bDisableTimeRescueVideo;
    static double& chestRewardTime; // seconds from one chest award to the next

    static void loadServerSettings();
    static void serverSettingsLoaded(const std::string& answer);
    // chestRewardTime from the tuning table, then from the server settings when they carry it.
    static void setChestRewardTimeFromSettings();

    // ---- Saved stores: toggles, statistics, Layouts best scores, milestones (cMainStores.cpp) ----
    static std::int32_t& iFreePlayDayButtonStatus; // 0 none, 1 a free-play day is coming, 2 today is one
    static std::string& iFreePlayDayHeader;
    static std::string& iFreePlayDayBody;

    static void loadToggles(bool bReset);
    static void saveToggle(const std::string& toggleId, bool bState);
    static bool showToggleBox(const std::string& toggleId);
    static void loadStats(bool bReset);
    static void saveStats(std::int32_t coins, std::int32_t level, std::int32_t score, double timePlayed);
    static void loadSolitaireScores();
    static void saveSolitaireScore(const std::string& group, const std::string& levelName, double score);
    static double loadSolitaireScore(const std::string& group, const std::string& levelName);
    static void IM_SafeSetEvent(const std::string& eventId);
    static void IM_CompleteEvent(const std::string& eventId);
    static bool IM_IsEventDone(const std::string& eventId);
    // The share buttons of the web contexts: the hosting page on Facebook or Twitter, in a new window.
    static void shareFB();
    static void shareTwitter();
    // The URL escape of those links: letters, digits and @ * _ + - . / stay, every other byte is %XX.
    static std::string escapeForShare(std::string_view text);

    // Tests: every class-wide value back to its start value, as in a fresh run.
    static void resetStaticsForTests();

private:
    static void resetSavedStoresForTests();
    // The address of the page that hosts the game, or where the program was loaded from.
    static std::string getHostingURL();

    void relay(void (cStandardScene::*hook)());
    void registerKeydown();
    // Releases the scenes left during the last frame (their destroy ran at once, their memory goes now).
    void releaseLeftScenes();
    std::vector<std::shared_ptr<cStandardScene>> leftScenes_;
    std::unique_ptr<cSoundManager> sounds_;
    platform::OwnerToken token_ = platform::makeOwnerToken(); // work posted by the root dies with it
    platform::ListenerId waitListener_ = 0;
    platform::ListenerId keyListener_ = 0;
    platform::ListenerId stateListener_ = 0;
    platform::ListenerId addedListener_ = 0;
    std::vector<std::pair<std::string, platform::ListenerId>> facadeListeners_; // the relays, dropped with the root
};
