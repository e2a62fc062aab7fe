// The game start hand-off: the class-wide fields of the pre-play screen and the bought power-ups' totals.
#include "src/scenes/menus/cPrePlay.h"

std::string cPrePlay::levelName;
std::string cPrePlay::groupName;
std::int32_t cPrePlay::index = 0;
double cPrePlay::levelCost = 0;
std::int32_t cPrePlay::startLevel = 1;
double cPrePlay::startScore = 0;
bool cPrePlay::bCustomLayouts = false;
bool cPrePlay::bPresetPowerupPrices = false;
std::optional<std::vector<double>> cPrePlay::bonusArray;

double cPrePlay::calculateBonusAmount(std::int32_t bonusId, bool bSetAsUsed) {
    double total = 0;
    if (bonusArray) {
        std::vector<double>& list = *bonusArray;
        // Steps from triple to triple and stops before an incomplete one at the end.
        for (std::size_t i = 0; i + BONUS_COST < list.size(); i += 3) {
            if (list[i + BONUS_ID] == bonusId) {
                // Repeated purchases add up: jokers bought as 2 and then 3 give 5.
                total += list[i + BONUS_AMOUNT];
                if (bSetAsUsed) {
                    // A re-tagged triple no longer matches, so asking again for the same power-up
                    // gives 0, or 1 for the streak.
                    list[i + BONUS_ID] = BONUS_USED;
                }
            }
        }
    }
    return total == 0 && bonusId == BONUS_STREAK ? 1 : total;
}
