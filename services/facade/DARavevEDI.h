#pragma once
// The one door between the game and everything outside it: start-up and the run context, device queries,
// pause and resume events and game states, URL loading, the log and analytics, data consent, store
// purchases, ads and rewarded videos, links and the web view, Back and quit, scores. All static; the one
// instance made by init only dispatches the facade's events (PVEvent). Every operation switches on the run
// context chosen at start-up; the desktop game runs as "brqlumetra" with the desktop's own native side.
#include "platform/display/EventDispatcher.h"
#include "platform/display/Rect.h"
#include "platform/native/Device.h"
#include "platform/runtime/NativeStage.h"
#include "services/facade/DARavevEDIOptions.h"
#include "services/facade/PVEvent.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScoreDisplay;
namespace platform {
class DisplayObjectContainer;
}

class DARavevEDI {
public:
    using Callback = std::function<void()>;
    using TextResult = std::function<void(const std::string& text)>;
    using PurchaseResult = DARavevEDIOptions::PurchaseResult;
    using ConsumeResult = std::function<void(bool ok, const std::string& id)>;
    using PVListener = platform::Listener; // receives PVEvent objects

    static inline const std::string VERSION = "1.0.1";

    // Run contexts.
    static inline const std::string _BRQLUMETRA = "brqlumetra";
    static inline const std::string _BRQTALLIX = "brqtallix";
    static inline const std::string _ANDROID = "android";
    static inline const std::string _BRQMOBILE = "brqmobile";
    static inline const std::string _IOS = "ios";
    static inline const std::string _SANDBOX = "sandbox";
    static inline const std::string _NOTHING = "nothing";
    static inline const std::string _LOCAL = "local";
    static inline const std::string _WEB = "web";
    static inline const std::string _PLAYVORN = "playvorn";
    static inline const std::string _BRQ = "brq";
    static inline const std::string _KONGREGATE = "kongregate";
    static inline const std::string _MINDJOLT = "mindjolt";
    static inline const std::string _AOLGAMES = "aolgames";
    static inline const std::string _YAHOO = "yahoo";
    static inline const std::string _WILDTANGENT = "wildtangent";
    static inline const std::string _FACEBOOK = "facebook";
    static inline const std::string _MSN = "msn";

    // Game states, and the container's rewarded-video kinds.
    static inline const std::string GAMESTATE_MAIN_MENU = "main_menu";
    static inline const std::string GAMESTATE_GAME_END = "game_end";
    static inline const std::string GAMESTATE_LEVEL_END = "level_end";
    static inline const std::string GAMESTATE_LEVEL_SELECT = "level_select";
    static inline const std::string GAMESTATE_PLAYING = "playing";
    static inline const std::string GAMESTATE_DIALOG_UP = "dialog_up";
    static inline const std::string REWARD_VIDEO_STANDARD = "standard";
    static inline const std::string REWARD_VIDEO_HELP = "help";
    static inline const std::string REWARD_VIDEO_ACHIEVEMENT = "achievement";
    static inline const std::string BANNER_TOP = "top";
    static inline const std::string BANNER_BOTTOM = "bottom";

    // Filled by start-up.
    static inline std::string context;
    static inline double screenWidth = 0;
    static inline double screenHeight = 0;
    static platform::NativeStage& _stage();

    // ---- start-up ----
    static DARavevEDIInitResult init(DARavevEDIOptions options);
    static const DARavevEDIOptions& getOptions();
    static std::string getContext();
    static bool isApp();
    static bool isForcedApp();
    // The context a game loaded from this address would run in (also writes the diagnostics lines).
    static std::string determineContext(const std::string& loaderUrl, const std::string& manufacturer,
                                        const std::string& parentText, bool facebookPage = false);
    // True when the anchor lies inside the maker's host movie (its parents' names, nearest first).
    static bool inSandbox(const std::vector<std::string>& parentNames);

    // ---- device and environment ----
    static std::string getMarket();
    static std::string getPlatform();
    static bool onIOS();
    static std::string getDeviceOS();
    static std::string getDeviceLanguageCode();
    static bool isIPad();
    static bool onIPodTouch();
    static std::string getDeviceManufacturer();
    static std::string getDeviceDetails();
    static bool isNetworkAvailable();
    static std::string getUDID();
    static std::string getAppVersion();
    static bool isMobile();
    static std::string getMac();

    // ---- events, pause and resume, game states ----
    // Registrations made before init are not kept (the answer is then 0). Listeners run in the order
    // they were added; the capture, priority and weak-reference flags change nothing for these events.
    static platform::ListenerId addEventListenerStatic(const std::string& type, PVListener listener,
                                                       bool useCapture = false, int priority = 0,
                                                       bool useWeakReference = false);
    static void removeEventListenerStatic(const std::string& type, platform::ListenerId listener,
                                          bool useCapture = false);
    static void handlePause(const platform::Event* event = nullptr);
    static void handleResume(const platform::Event* event = nullptr);
    static void reportGameState(const std::string& state, bool allowOverlays = false);
    static void leaveGameState();
    static std::string getGameState();
    static std::string getPrevGameState();

    // ---- URL loading, log, analytics ----
    static void loadDataFromURL(const std::string& url, TextResult resultFunc, const std::string& method = "GET");
    static void log(const std::string& message);
    static void displayLog();
    static std::string logPanelText(); // what the log panel shows ("" before displayLog)
    static void reportGameEvent(const std::string& name, const std::optional<std::string>& value = std::nullopt,
                                std::int32_t number = 0);
    static void logEvent(const std::string& name, const nlohmann::json* record = nullptr);
    static std::string getErrorString();
    static std::string addCommas(const std::string& text);

    // ---- data consent ----
    static void requiresDataConsentOptIn(Callback requiredFunc, Callback notRequiredFunc);
    static void serviceTermsOptIn();
    static void serviceTermsOptOut();
    static void showServiceOptInDialogs(Callback completeFunc);
    static bool isOptedIn();

    // ---- store purchases ----
    static void purchaseProduct(const std::string& id, PurchaseResult resultFunc);
    static void consumeItem(const std::string& id, ConsumeResult resultFunc);
    static std::string getProductPriceString(const std::string& id);
    static bool isProductPurchased(const std::string& id);
    static bool isInAppStoreAvailable();
    static bool showInAppButtons();
    static bool showInAppRestoreButton();
    static void restorePurchases(PurchaseResult resultFunc);
    static void forceProductPurchase(const std::string& id);
    static void setProductAsPurchased(const std::string& id);
    static bool isProductIDValid(const std::string& id);
    static std::string getPurchaseToken();
    static bool isAmazonUnderground();

    // ---- interstitials and rewarded videos ----
    // The parent is where a house full-screen ad would go; none exists on this platform.
    static bool display3rdPartyAd(platform::DisplayObjectContainer* parent, const std::string& location);
    static bool isRewardedAdReady();
    static void showRewardedAd();
    static bool isHelperAdReady();
    static bool isSuccessAdReady();
    static void showHelperAd();
    static void showSuccessAd();
    static bool isDefaultRewardedReady();
    static void showDefaultRewardedAd();
    static void loadHelperAd(const std::string& caption, const std::string& enticementText, const std::string& reward,
                             const std::string& buttonLabel);
    static void loadSuccessAd(const std::string& achievement, const std::string& reward, bool useGameScreen = false);
    static void setHelperAdsAutoMode(const std::string& caption, const std::string& enticementText,
                                     const std::string& reward, const std::string& buttonLabel, bool useGameScreen);
    static void setSuccessAdsAutoMode(const std::string& achievement, const std::string& reward, bool useGameScreen);
    static bool isRewardedVideoAvailable(const std::string& kind = REWARD_VIDEO_STANDARD,
                                         const std::string& title = "replace", const std::string& offer = "replace",
                                         const std::string& confirmation = "replace");
    static void requestRewardedVideo();
    static bool isRewardedVideoAvailableFiltered(const std::string& kind,
                                                 const std::optional<std::string>& filter = std::nullopt);
    static void requestRewardedVideoFiltered(const std::string& kind,
                                             const std::optional<std::string>& filter = std::nullopt);

    // ---- house display ads, banners and notifications (the house ad server is not on this platform) ----
    static bool show100x100AdBar();
    static void load100x100AdBar(platform::DisplayObjectContainer* parent, std::int32_t x = 0, std::int32_t y = 0,
                                 double spacing = 20, bool force = false);
    static void set100x100AdBarPos(std::int32_t x, std::int32_t y);
    static void hideAdBar();
    static void displayAdBar(platform::DisplayObjectContainer* parent);
    static bool show300x250Ads();
    static void load300x250Ads(platform::DisplayObjectContainer* parent);
    static void next300x250Ad();
    static void prev300x250Ad();
    static bool showMobileAdsButton();
    static void loadMobileAds(platform::DisplayObjectContainer* parent);
    static void nextMobileAd();
    static void prevMobileAd();
    static void closeMobileAds();
    static void setMobileAdPosition(double x, double y);
    static void loadBannerAd(std::int32_t position);
    static bool showBannerAd(const std::string& position);
    static void hideBannerAd();
    static bool isAdBannerReady();
    static void destroyBannerAd();
    static bool arePushNotificationsAvailable();
    static bool arePushNotificationsEnabled();
    static void setPushNotificationsChannel(const std::string& channel);
    static void enablePushNotifications();
    static void disablePushNotifications();
    static void enableLocalNotification(const std::string& message);
    static void enableLocalNotificationWithDelay(std::int32_t id, const std::string& title, const std::string& message,
                                                 double delay);
    static void cancelLocalNotification(std::int32_t id);

    // ---- links, sharing, web view, Back and quit ----
    static void goToURL(const std::string& url, bool skipLinkBlocked = false);
    static void loadStageWebView(const std::string& address, Callback closeFunc);
    static bool loadStageWebViewString(const std::string& markup, Callback closeFunc,
                                       std::function<void(const std::string& url)> changeFunc);
    static bool closeSWV();
    static bool backPressed();
    static void shareTwitter();
    static void shareFacebook();
    static std::string getGameURL();
    static void visitSponsorSite(const std::string& source);
    static void moreGames();
    static void requestQuit();
    static bool showQuitButtons();
    static bool showMoreGamesButtons();
    // The link box's text, shown when an address could not be opened ("" while it was never shown).
    static std::string linkBoxText();
    static void copyURL();

    // ---- scores, achievements, local score tables ----
    struct DisplayScoresOptions {
        std::string gameModeTitle;
        bool bShowReset = false;
    };
    static void submitScore(double score, const std::string& mode = "default", std::int32_t board = 0,
                            bool asTime = false, const std::string& title = "NOT SET");
    static void displayScores(const std::string& mode = "-1", std::int32_t board = 0, const std::string& extra = "",
                              const DisplayScoresOptions* options = nullptr);
    static void grantAchievement(const std::string& id);
    static bool hasAchievement(const std::string& id);
    static bool showLeaderboardSubmitButton();
    static bool showLeaderboardDisplayButton();
    static bool isSocialAvailable();
    // The share icons and score-share buttons exist only where sharing was set up at start (never on the
    // desktop's context); elsewhere these do nothing and the rectangle is empty.
    static void displaySocialIcons(platform::DisplayObjectContainer* parent, double x, double y, double scale,
                                   platform::Listener facebookHandler = nullptr,
                                   platform::Listener twitterHandler = nullptr);
    static void hideSocialIcons();
    static platform::Rect getSocialIconsRect(double scale);
    static void displayTwitterScoreButton(platform::DisplayObjectContainer* parent, double x, double y, double scale,
                                          double score);
    static void displayFacebookScoreButton(platform::DisplayObjectContainer* parent, double x, double y, double scale,
                                           double score);
    static void submitTwitterScore(double score = 0);
    static void submitFacebookScore(double score = 0);
    // The open local score dialog, or null.
    static ScoreDisplay* scoreDisplay();

private:
    struct State;
    static State& state();
    friend struct DARavevEDIInternal;
    friend struct DARavevEDIPeriphery;
};
