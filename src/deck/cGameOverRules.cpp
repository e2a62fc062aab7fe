/*
 * Turns the reason a game ended into what is shown and paid, and builds the text that describes
 * the end. Each result depends on the arguments alone, so the functions can be called in any
 * order. A reason outside the known ones gives an empty headline, the plain headline ending and no
 * coins. The milestone check compares whole text in the form roomValue builds, so the two must
 * change together.
 */
#include "src/deck/cGameOverRules.h"

#include "framework/utils/cNumbers.h"

#include <algorithm>
#include <array>

std::string_view cGameOverRules::headline(std::int32_t reason) {
    switch (reason) {
    case NO_MATCHES:
    case NO_TIME:
        return "GAME OVER";
    case NO_MATCHES_LF:
    case NO_TIME_LF:
        return "LEVEL FAILED";
    case LEVEL_COMPLETE:
        return "LEVEL COMPLETE";
    default:
        return {};
    }
}

std::string_view cGameOverRules::teaseKey(bool bAdventureRound) {
    return bAdventureRound ? "orDidIt" : "orIsIt";
}

cGameOverRules::Ending cGameOverRules::ending(std::int32_t reason, bool bTeasesOnLoss) {
    return bTeasesOnLoss && isLoss(reason) ? Ending::Tease : Ending::Headline;
}

std::int32_t cGameOverRules::levelEndCoins(double baseCoins, std::int32_t reason, bool bWildTangent) {
    double coins = 0;
    switch (reason) {
    case LEVEL_COMPLETE:
        // The fraction is cut once, after the switch: a base of 250 pays 250 for a win or 500 when
        // doubled, 62 (from 62.5) for a lost adventure round and 31 (from 31.25) for another loss.
        coins = baseCoins * (bWildTangent ? 2 : 1);
        break;
    case NO_MATCHES_LF:
    case NO_TIME_LF:
        coins = baseCoins / 4;
        break;
    case NO_MATCHES:
    case NO_TIME:
        coins = baseCoins / 8;
        break;
    default:
        break;
    }
    // A level end only ever pays.
    return std::max(cNumbers::truncSaturate(coins), 0);
}

cGameOverRules::ResultScreen cGameOverRules::resultScreen(bool bScored, bool bSeededDeal) {
    if (!bScored) {
        return ResultScreen::Adventure;
    }
    return bSeededDeal ? ResultScreen::Layouts : ResultScreen::Classic;
}

std::string cGameOverRules::coinsValue(std::int32_t coinsEarned, std::int32_t coinsSpent) {
    return std::to_string(coinsEarned) + "_" + std::to_string(coinsSpent);
}

std::string cGameOverRules::roomValue(std::int32_t pyramid, std::int32_t floor, std::int32_t room) {
    return std::to_string(pyramid) + "_" + std::to_string(floor) + "_" + std::to_string(room);
}

bool cGameOverRules::isAdventureMilestone(std::string_view roomValue) {
    static constexpr std::array<std::string_view, 12> rooms = {"1_1_5",  "1_1_10", "1_1_25", "1_2_15",
                                                               "1_3_10", "1_4_3",  "2_1_5",  "2_1_10",
                                                               "2_1_25", "2_2_15", "2_3_10", "2_4_3"};
    return std::find(rooms.begin(), rooms.end(), roomValue) != rooms.end();
}

std::string cGameOverRules::classicMilestone(std::int32_t newLevel) {
    // Levels are matched exactly, so a jump from 4 to 6 gives no milestone for 5.
    if (newLevel == 3 || newLevel == 5 || newLevel == 8 || newLevel == 10) {
        return "IM_Classic_Complete_" + std::to_string(newLevel);
    }
    return {};
}
