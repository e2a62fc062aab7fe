#pragma once
// The facade's own state and private steps, shared by its source files (not for the rest of the game).
#include "platform/native/WebView.h"
#include "platform/runtime/Services.h"
#include "services/connectors/Tallix.h"
#include "services/facade/DARavevEDI.h"
#include "services/facade/ScoreDisplay.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct DARavevEDIProduct {
    std::string itemId;
    std::string title;
    std::string description;
    std::string price;
};

struct DARavevEDI::State {
    // start-up
    bool instanceMade = false;
    std::unique_ptr<platform::EventDispatcher> dispatcher;
    platform::ListenerId activateListener = 0;
    platform::ListenerId deactivateListener = 0;
    DARavevEDIOptions options;
    std::string anchorName;
    bool anchorPlaying = false;
    int storedFrameRate = 60;
    std::string storedScaleMode;
    std::string storedAlign;
    platform::TimerId sizeTimer = 0;
    int showSplashCount = 0;
    bool tallixReady = false;
    std::shared_ptr<TallixEventDispatcher> tallixDispatcher;
    // device
    std::string advertisingId = "notset";
    bool networkAvailable = false;
    // log
    std::deque<std::string> logLines;
    bool logPanelMade = false;
    std::string logPanel;
    std::string diagnostics;
    // events and game states
    bool deactivated = false;
    std::string gameState = "notset";
    std::string prevGameState = "notset";
    // consent
    bool optedIn = true;
    Callback keptRequired;
    Callback keptNotRequired;
    // store
    bool storeAvailable = false;
    std::vector<std::string> purchaseArray;
    std::vector<std::string> productIdAutoConsume;
    std::vector<DARavevEDIProduct> gplayProducts;
    PurchaseResult purchaseResultFunc; // the slot of the latest purchase or restore
    std::string lastRequestPurchaseID;
    bool purchasePending = false;
    PurchaseResult pendingPurchaseFunc;
    ConsumeResult consumeResultFunc; // the slot of the latest consume
    std::string lastRequestedConsumeId;
    std::deque<std::pair<std::string, ConsumeResult>> consumeQueue; // sent to the store one at a time
    bool consumeInFlight = false;
    std::set<std::string> uncredited; // owned consumables found at start that the game could not credit
    std::string purchaseToken;
    // rewarded videos of the older connector
    bool helperAdReady = false;
    bool successAdReady = false;
    bool canLoadHelperAgain = true;
    bool canLoadSuccessAgain = true;
    bool skipNextDismiss = false;
    bool autoHelperSetup = false;
    bool autoSuccessSetup = false;
    // sharing, links and the web view
    bool socialAvailable = false;
    std::unique_ptr<platform::WebView> swv;
    bool swvButtonShown = false;
    Callback swvCloseCallback;
    std::function<void(const std::string&)> swvChangeCallback;
    bool linkBoxShown = false;
    std::string copiedURL;
    double storedScore = 0;
    // local score tables
    std::unique_ptr<ScoreDisplay> scoreDisplay;
    std::vector<std::string> scoresUserNames;
    std::vector<std::int32_t> scoresUserScores;
};

// The facade's private steps.
struct DARavevEDIInternal {
    static void continueInit();
    static void initContext();
    static void brqLumetraBranch(bool viaTallix);
    static void androidBranch();
    static void init_finished(const std::string& label);
    static void init_failed();
    static bool showSplash();
    static void initCoreMobile();
    static void setupSocial();
    static void setupScores();
    static void readDescriptor(const std::string& descriptor, bool write, bool& mobile);
    static void addDiagnostics(const std::string& line);
    static void dispatch(const std::string& type);
    static void pause_game();
    static void resume_game();
    static void internalRF();
    static void internalNRF();
    static void storeSetup();
    static void loadPreviousPurchases();
    static void setupLumetraInapps();
    static void internalConsumeResult(bool ok, const std::string& id);
    static void sendNextConsume();
    static void onLumetraConsumeAnswer(bool ok);
    static void onPurchaseSuccessLumetra();
    static void onPurchaseFailLumetra();
    static void onTallixEvent(const TallixEvent& event);
    static bool requirePackageId();
    static void showLumetraRewarded(const std::string& placement);
    static void loadLocalScores(const std::string& mode, bool reset = false);
    static void saveLocalScore(const std::string& mode, std::int32_t score, const std::string& name);
    static void displayLocalScoreDialog(const std::string& mode, const std::string& header, bool reset,
                                        bool takeName = false, std::int32_t score = 0);
    static void fillLocalScoreBoard();
    static void closeScoreBox();
    static void submit_ok();
    static void submit_failed();
};

// Settings of the game's share and sponsor links.
struct DARavevEDILinkSettings {
    static inline const std::string PORTAL_HOME = "https://www.playvorn.com";
    static inline const std::string TWITTER_HOME = "https://twitter.com/home";
    static inline const std::string FACEBOOK_SHARER = "https://www.facebook.com/sharer/sharer.php";
    static inline const std::string HASHTAGS = "#onlinegames #browsergames #freegames";
};

// The text form of an optional option ("null" when absent).
std::string optionText(const std::optional<std::string>& value);
// A whole number as text, other numbers in their shortest form.
std::string numberText(double value);
