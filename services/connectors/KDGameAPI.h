#pragma once
// The game's side of the bridge to the publisher's container app (the run context "brqmobile"). The
// container connects once it is ready, handing over its command callback, and gets the one link through
// which its messages and its dispose reach the bridge; the game announces that it is ready, sends commands
// through the callback and calls the container's named functions (`wrapperAPI`). Messages become
// KDGameEvent events on the one instance, made by create(). Every command throws "API not ready; wait for
// KDGameEvent.CONTAINER_READY." until the container is ready.
//
// The container's three entry points keep their meaning under names C++ allows: containerReady (the
// container's ready call), ContainerLink::onContainerMessage and ContainerLink::dispose. Class-wide
// operations can also be called on the instance; they always act on the current instance.
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/NativeStage.h"
#include "services/connectors/CoinsAPI.h"
#include "services/connectors/ConfigAPI.h"
#include "services/connectors/GamedataAPI.h"
#include "services/connectors/InAppAPI.h"
#include "services/connectors/InsightsAPI.h"
#include "services/connectors/KDGameEvent.h"
#include "services/connectors/KDValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A failure a container function reports, with the container's error id.
class KDContainerError : public std::runtime_error {
public:
    KDContainerError(const std::string& message, int id) : std::runtime_error(message), errorID(id) {}
    int errorID;
};

class KDGameAPI : public platform::EventDispatcher {
public:
    using Args = KDValue::List;
    using CommandCallback = std::function<void(const std::string& command, const std::string& gameId, const Args&)>;
    // The container's named functions; a name that is missing, none or not a function cannot be called.
    using WrapperAPI = std::map<std::string, KDValue>;

    static inline const std::string VERSION = "0.4";
    static inline const std::string STAT_TYPE_MIN = "min";
    static inline const std::string STAT_TYPE_MAX = "max";
    static inline const std::string STAT_TYPE_REPLACE = "replace";
    static inline const std::string GAMESTATE_MAIN_MENU = "main_menu";
    static inline const std::string GAMESTATE_LEVEL_SELECT = "level_select";
    static inline const std::string GAMESTATE_PLAYING = "playing";
    static inline const std::string GAMESTATE_LEVEL_END = "level_end";
    static inline const std::string GAMESTATE_GAME_END = "game_end";
    static inline const std::string REWARD_VIDEO_STANDARD = "standard";
    static inline const std::string REWARD_VIDEO_ACHIEVEMENT = "achievement";
    static inline const std::string REWARD_VIDEO_HELP = "help";

    // Set by the container at any time.
    static inline std::string platform;
    static inline std::optional<WrapperAPI> wrapperAPI;
    static inline bool gameHandlesBackButton = false;
    static inline std::string playerName = "NotSet";

    // The sub-objects: the first three from the start, the last two made by create().
    static inline CoinsAPI coins;
    static inline InsightsAPI insights;
    static inline InAppAPI inApp;
    static inline std::unique_ptr<GamedataAPI> gamedata;
    static inline std::unique_ptr<ConfigAPI> config;

    // ---- the container's side ----
    class ContainerLink {
    public:
        // A message of the container; the parameters are never read (only counted).
        void onContainerMessage(const std::string& type, const KDValue& parameters = {});
        // The container disposes of the bridge: every listener recorded through it is removed and the
        // instance forgotten.
        void dispose();

    private:
        friend class KDGameAPI;
        explicit ContainerLink(std::uint64_t id) : id_(id) {}
        bool current() const;
        std::uint64_t id_;
    };
    // The container is ready: keeps its callback, and announces when the game is ready too (again at every
    // call). Only the link answered by the latest call is heard.
    static std::shared_ptr<ContainerLink> containerReady(CommandCallback callback);

    // ---- the game's side ----
    // Throws "KDGameAPI Already Initialized." when the instance exists.
    static KDGameAPI& create(::platform::NativeStage& stage, const std::string& gameId);
    // Throws "KDGameAPI Not initialized; call create(Stage,gameId)." without an instance.
    static KDGameAPI& getInstance();
    static bool exists();
    // Construction outside create() throws "Initialize KDGameAPI with KDGameAPI.create(Stage,gameId).".
    KDGameAPI();

    static void gameReady();
    bool isContainerReady() const;
    const std::string& gameId() const { return gameId_; }
    ::platform::NativeStage* stage() const { return stage_; }

    // Listeners of bridge events; each is recorded so that a dispose removes it. Identified by its id.
    ::platform::ListenerId addEventListener(const std::string& type, ::platform::Listener listener,
                                            bool useCapture = false, int priority = 0, bool useWeakReference = false);
    static ::platform::ListenerId addEventListenerStatic(const std::string& type, ::platform::Listener listener,
                                                         bool useCapture = false, int priority = 0,
                                                         bool useWeakReference = false);
    // Unregisters and deletes every matching record.
    void removeEventListener(const std::string& type, ::platform::ListenerId listener, bool useCapture = false);
    // Unregisters only; the record stays.
    void removeSuperListener(const std::string& type, ::platform::ListenerId listener, bool useCapture = false);
    std::size_t listenerRecordCount() const { return records_.size(); }

    // ---- commands, game to container ----
    static void log(const std::string& text);
    static void setFrameRate(double rate);
    static void showLeaderboard(const std::string& name);
    static void openAppPurchasePage(const std::string& packageName);
    void openAppPurchagePage(const std::string& packageName); // the instance's own spelling
    static void showAd(double x, double y);
    static void changeProfile();
    static void removeAd();
    static void showNextAd();
    static void customCommand(const std::string& text);
    static void showMoreGames();
    static void setStageQuality(const std::string& quality);
    static void requestPause();
    static void requestResume();
    static void requestQuit();
    // Throws "Invalid stat type.  Valid types are ..." for a type other than "max", "min" or "replace".
    void submitStat(const std::string& name, std::int32_t value, bool showLeaderboard = true,
                    const std::string& type = STAT_TYPE_MAX);

    // ---- function calls, game to container (none when the container lacks the function) ----
    static bool isPackageInstalled(const std::string& packageId);
    static bool usingGameServices();
    static std::optional<std::string> getGameServicesName();
    static void displayScoreboard(const std::string& scoreboardId);
    static void hideScoreboard();
    static void submitScore(const std::string& scoreboardId, double score, const std::string& extra);
    static void grantAchievement(const std::string& achievementId);
    static void showAchievements();
    static bool hasAchievement(const std::string& achievementId);
    static void initChartBoost(const std::string& appId, const std::string& appSignature);
    static void chartBoostShowInterstitial(const std::string& location = "");
    static void chartBoostShowMoreApps();
    static void show3rdPartyAd(const std::string& location = "", const std::string& extra = "");
    static std::optional<std::string> getFilePath(const std::string& fileName);
    static std::optional<std::string> getConfigVariable(const std::string& name);
    static void supplyRewardUI(KDValue::Function showFunction);
    static void customOptIn(bool optIn);
    static void customOptInFiltered(bool optIn, const std::string& filterName);
    // Throws "Vide type:... is invalid. ..." for a kind other than "standard", "achievement" or "help".
    static bool isRewardedVideoAvailable(const std::string& type = REWARD_VIDEO_STANDARD,
                                         const std::string& title = "replace", const std::string& offer = "replace",
                                         const std::string& confirmation = "replace");
    static bool isRewardedVideoAvailableFiltered(const std::string& type,
                                                 const std::optional<std::string>& filterName = std::nullopt);
    static void requestRewardedVideoFiltered(const std::string& type,
                                             const std::optional<std::string>& filter = std::nullopt);
    static void showCurrencyOffer();
    static void listenForCurrencyEvent(KDValue::Function currencyFunction);
    static void initZudaviRidadu(const std::string& id);
    static void showRewardScreen();
    static void showShopScreen();
    static void showMoreZudaviRidaduGames();
    static void requestRewardedVideo();
    static void scheduleLocalNotification(double time, const std::string& title, const std::string& message);
    static void reportGameState(const std::string& gameState);
    static void showRewardsOverlay(const std::string& location, const std::string& extra);
    static void hideRewardsOverlay();
    static void shareText(const std::string& title, const std::string& body);
    static void shareImage(const KDValue& pictureData, const std::string& title, const std::string& body);
    static void logEvent(const std::string& event, const KDValue& parameters);

    // One function call into the container (used by the sub-objects too). A function that fails is
    // reported to the container's log and gives none; before the container is ready that report goes to
    // the debug output instead, so a failing call never throws.
    static KDValue apiCall(const std::string& name, const Args& args = {});

private:
    struct Record {
        std::string type;
        ::platform::ListenerId listener;
        bool useCapture;
        bool equals(const std::string& t, ::platform::ListenerId l, bool c) const {
            return type == t && listener == l && useCapture == c;
        }
    };
    static void announce();
    static void sendCommand(const std::string& command, const Args& args = {});
    static void disposeInstance();
    static void onMessage(std::uint64_t linkId, const std::string& type, const KDValue& parameters);

    std::string gameId_;
    ::platform::NativeStage* stage_ = nullptr;
    std::vector<Record> records_;
};
