#pragma once
// The root object of the game. For now it holds what the whole game shares as class-wide state: the
// wallet and its economy, the server-settings fetch and the saved stores (toggles, statistics, Layouts
// best scores, milestone events). Everything lives on the one game thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Event;
}

class cMain {
public:
    // ---- Wallet and economy (saved in the store "orvandelle_mon") ----------------------------------------
    static std::int32_t coins;
    static std::int32_t diamonds;
    static std::int32_t coinsSpent;    // the negative amounts passed to addCoins since it was last set
    static double lastChestTime;       // epoch milliseconds of the last chest award
    static bool bAllowDailyBonus;      // a daily bonus is due; the main menu grants it
    static std::int32_t surpriseBonus; // one-time coins for a save of an old format
    static bool bDisableVideoRewards;  // options: no video offers
    static bool bDisableFreePlayDay;   // options: no free-play-day news
    static std::int32_t cardBackIndex; // a position in the tuning list back_order
    static std::int32_t totalCardBacks;
    static std::vector<std::int32_t> unlockedCards; // ids of the owned card backs
    static bool bVideoRewardAvailable;
    static bool bVideoBonusAvailable;
    static bool bChestBonusAvailable;
    static bool bSurveyBonusAvailable;
    static std::int32_t forceChestCount;     // taps on the menu's hidden corner
    static std::int32_t groupingCoinsEarned; // coins paid at the end of the last card game
    static bool bTimed;
    static bool bShowThisSession;

    static void loadMonetary(bool bForceReset = false);
    // Balances stay inside the 32-bit range, and taking coins or diamonds never leaves less than none.
    static void addCoins(std::int32_t value, bool bWrite = true);
    static void addDiamonds(std::int32_t value, bool bWrite = true);
    static bool canAfford(std::int32_t value);
    static void saveMonetary(bool bWriteBonusDate = false);
    static void saveCardInfo();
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

    // ---- Server settings ----------------------------------------------------------------------------------
    static bool bDisableCardRescueVideo;
    static bool bDisableTimeRescueVideo;

    static void loadServerSettings();
    static void serverSettingsLoaded(const std::string& answer);

    // ---- Saved stores: toggles, statistics, Layouts best scores, milestones ------------------------------
    static std::int32_t iFreePlayDayButtonStatus; // 0 none, 1 a free-play day is coming, 2 today is one
    static std::string iFreePlayDayHeader;
    static std::string iFreePlayDayBody;

    static void loadToggles(bool bReset);
    static void saveToggle(const std::string& toggleId, bool bState);
    static bool showToggleBox(const std::string& toggleId);
    static void loadStats(bool bReset);
    static void saveStats(std::int32_t coins, std::int32_t level, std::int32_t score, double timePlayed);
    // The statistics report (nothing in the game asks for it). With bOnScreen it also lists every game and
    // shows the whole text in a box over everything, at the top-left corner; a tap on the box closes it.
    static std::string displayStats(bool bOnScreen = false);
    // Removes the report's box.
    static void closetext(const platform::Event* event = nullptr);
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
    // The free-play-day message ("status^header^body"); nothing in the game requests it.
    static void dataLoaded(const std::string& answer);

    // Tests: every class-wide value back to its start value, as in a fresh run.
    static void resetStaticsForTests();

private:
    // chestRewardTime from the tuning table, then from the server settings when they carry it (the
    // start-up does the same once the tuning table is loaded).
    static void setChestRewardTimeFromSettings();
    static void resetSavedStoresForTests();
    // The address of the page that hosts the game, or where the program was loaded from.
    static std::string getHostingURL();

    static double chestRewardTime; // seconds from one chest award to the next
    static std::vector<std::string> playOnResume;
};
