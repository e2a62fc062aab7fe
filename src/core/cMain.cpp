#include "src/core/cMain.h"

// The class-wide values of the root object with their start values, in one place: the wallet's operations
// are in cMainEconomy.cpp, the other saved stores in cMainStores.cpp, the start-up in cMainStartup.cpp, the
// state machine in cMainScenes.cpp and the pauses in cMainPause.cpp.

namespace {

// Everything a fresh run starts with. A reset for the tests is a fresh copy of this, so no start value is
// written twice.
struct ClassWide {
    std::int32_t coins = 100;
    std::int32_t diamonds = 0;
    std::int32_t coinsSpent = 0;
    double lastChestTime = 0;
    bool bAllowDailyBonus = false;
    std::int32_t surpriseBonus = 0;
    bool bDisableVideoRewards = false;
    bool bDisableFreePlayDay = false;
    std::int32_t cardBackIndex = 0;
    std::int32_t totalCardBacks = 8;
    std::vector<std::int32_t> unlockedCards;
    bool bVideoRewardAvailable = false;
    bool bVideoBonusAvailable = false;
    bool bChestBonusAvailable = false;
    bool bSurveyBonusAvailable = false;
    std::int32_t forceChestCount = 0;
    std::int32_t groupingCoinsEarned = 0;
    bool bTimed = true;
    bool bShowThisSession = true;
    double chestRewardTime = 0;
    bool bDisableCardRescueVideo = false;
    bool bDisableTimeRescueVideo = true; // until the server settings have been handled
    std::int32_t iFreePlayDayButtonStatus = 0;
    std::string iFreePlayDayHeader;
    std::string iFreePlayDayBody;
};

// References to it are bound before any code runs (constant initialisation), whatever the order of files.
ClassWide gValues;

} // namespace

std::int32_t& cMain::coins = gValues.coins;
std::int32_t& cMain::diamonds = gValues.diamonds;
std::int32_t& cMain::coinsSpent = gValues.coinsSpent;
double& cMain::lastChestTime = gValues.lastChestTime;
bool& cMain::bAllowDailyBonus = gValues.bAllowDailyBonus;
std::int32_t& cMain::surpriseBonus = gValues.surpriseBonus;
bool& cMain::bDisableVideoRewards = gValues.bDisableVideoRewards;
bool& cMain::bDisableFreePlayDay = gValues.bDisableFreePlayDay;
std::int32_t& cMain::cardBackIndex = gValues.cardBackIndex;
std::int32_t& cMain::totalCardBacks = gValues.totalCardBacks;
std::vector<std::int32_t>& cMain::unlockedCards = gValues.unlockedCards;
bool& cMain::bVideoRewardAvailable = gValues.bVideoRewardAvailable;
bool& cMain::bVideoBonusAvailable = gValues.bVideoBonusAvailable;
bool& cMain::bChestBonusAvailable = gValues.bChestBonusAvailable;
bool& cMain::bSurveyBonusAvailable = gValues.bSurveyBonusAvailable;
std::int32_t& cMain::forceChestCount = gValues.forceChestCount;
std::int32_t& cMain::groupingCoinsEarned = gValues.groupingCoinsEarned;
bool& cMain::bTimed = gValues.bTimed;
bool& cMain::bShowThisSession = gValues.bShowThisSession;
double& cMain::chestRewardTime = gValues.chestRewardTime;
bool& cMain::bDisableCardRescueVideo = gValues.bDisableCardRescueVideo;
bool& cMain::bDisableTimeRescueVideo = gValues.bDisableTimeRescueVideo;
std::int32_t& cMain::iFreePlayDayButtonStatus = gValues.iFreePlayDayButtonStatus;
std::string& cMain::iFreePlayDayHeader = gValues.iFreePlayDayHeader;
std::string& cMain::iFreePlayDayBody = gValues.iFreePlayDayBody;

cMain* cMain::thisPtr = nullptr;
bool cMain::bPauseTweens = false;
bool cMain::bSystemPaused = false;
std::vector<std::string> cMain::playOnResume;

void cMain::resetStaticsForTests() {
    gValues = ClassWide{};
    playOnResume.clear();
    bPauseTweens = false;
    bSystemPaused = false;
    resetSavedStoresForTests();
}
