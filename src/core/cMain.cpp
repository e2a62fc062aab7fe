#include "src/core/cMain.h"

// Class-wide state with its start values. The wallet's operations are in cMainEconomy.cpp, the other saved
// stores in cMainStores.cpp.

std::int32_t cMain::coins = 100;
std::int32_t cMain::diamonds = 0;
std::int32_t cMain::coinsSpent = 0;
double cMain::lastChestTime = 0;
bool cMain::bAllowDailyBonus = false;
std::int32_t cMain::surpriseBonus = 0;
bool cMain::bDisableVideoRewards = false;
bool cMain::bDisableFreePlayDay = false;
std::int32_t cMain::cardBackIndex = 0;
std::int32_t cMain::totalCardBacks = 8;
std::vector<std::int32_t> cMain::unlockedCards;
bool cMain::bVideoRewardAvailable = false;
bool cMain::bVideoBonusAvailable = false;
bool cMain::bChestBonusAvailable = false;
bool cMain::bSurveyBonusAvailable = false;
std::int32_t cMain::forceChestCount = 0;
std::int32_t cMain::groupingCoinsEarned = 0;
bool cMain::bTimed = true;
bool cMain::bShowThisSession = true;
double cMain::chestRewardTime = 0;
std::vector<std::string> cMain::playOnResume;

bool cMain::bDisableCardRescueVideo = false;
bool cMain::bDisableTimeRescueVideo = true;

std::int32_t cMain::iFreePlayDayButtonStatus = 0;
std::string cMain::iFreePlayDayHeader;
std::string cMain::iFreePlayDayBody;

void cMain::resetStaticsForTests() {
    coins = 100;
    diamonds = 0;
    coinsSpent = 0;
    lastChestTime = 0;
    bAllowDailyBonus = false;
    surpriseBonus = 0;
    bDisableVideoRewards = false;
    bDisableFreePlayDay = false;
    cardBackIndex = 0;
    totalCardBacks = 8;
    unlockedCards.clear();
    bVideoRewardAvailable = false;
    bVideoBonusAvailable = false;
    bChestBonusAvailable = false;
    bSurveyBonusAvailable = false;
    forceChestCount = 0;
    groupingCoinsEarned = 0;
    bTimed = true;
    bShowThisSession = true;
    chestRewardTime = 0;
    playOnResume.clear();
    bDisableCardRescueVideo = false;
    bDisableTimeRescueVideo = true;
    iFreePlayDayButtonStatus = 0;
    iFreePlayDayHeader.clear();
    iFreePlayDayBody.clear();
    resetSavedStoresForTests();
}
