/*
 * Settles a rewarded video: it changes the wallet where the kind of video pays, and returns an
 * Outcome from which the caller learns whether to show a box or resume. No scene is touched here.
 * Amounts come from the settings through readAmounts(), for the offer texts and the payment alike.
 */
#include "src/common/dialogs/cRewardOutcome.h"

#include "framework/language/cLanguage.h"
#include "framework/utils/cNumbers.h"
#include "src/ServerSettings.h"
#include "src/Settings.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"

#include <cmath>

namespace {

// The tuning value, then the server's value of the same id when it has a good one.
std::int32_t amount(const char* id) {
    // A tuning text that is not a number counts as 0 before it serves as the fallback. The final
    // test is also false for NaN, so a negative, zero or unreadable result pays 0 and can never
    // take coins away.
    const double tuning = cNumbers::toNumber(Settings::getInstance().getSetting(id));
    const double value = ServerSettings::getSettingNumber(id, std::isnan(tuning) ? 0 : tuning);
    return value > 0 ? cNumbers::truncSaturate(value) : 0;
}

cRewardOutcome::Outcome failBox() {
    // Shared by a failed video in any scene and a dismissed one in a card game. bResumeScene stays
    // false, because the box's OK decides how play goes on.
    cRewardOutcome::Outcome out;
    out.bBox = true;
    out.header = cLanguage::getText("reward");
    out.body = cLanguage::getText("reward_fail_body");
    out.bOkRescues = true;
    return out;
}

} // namespace

cRewardOutcome::Amounts cRewardOutcome::readAmounts() {
    Amounts a;
    a.chestReward = amount("chestReward");
    a.movieReward = amount("movieReward");
    a.surveyReward = amount("surveyReward");
    a.surveyRewardDiamonds = amount("surveyRewardDiamonds");
    return a;
}

std::string cRewardOutcome::videoBonusText(const Amounts& amounts) {
    return cMain::addCommas(amounts.movieReward) + " Coins!";
}

std::string cRewardOutcome::surveyBonusText(const Amounts& amounts) {
    return cMain::addCommas(amounts.surveyReward) + " Coins\n+" + std::to_string(amounts.surveyRewardDiamonds) +
           " Diamonds!";
}

cRewardOutcome::Outcome cRewardOutcome::rewardComplete(std::int32_t awardType) {
    cEconomyLinks::reportGameEvent("rewarded_ad_complete", "");
    Outcome out;
    // Read again at completion, so what is paid follows the settings at this moment and not a
    // figure kept from the offer.
    const Amounts amounts = readAmounts();
    if (awardType == MOVIE_COINS_AWARD) {
        cMain::awardMovie(amounts.movieReward);
        cMain::bVideoRewardAvailable = false;
        out.coins = amounts.movieReward;
        out.bBox = true;
        out.header = cLanguage::getText("completed");
        out.body = cLanguage::getText("coins_reward", cMain::addCommas(amounts.movieReward));
    } else if (awardType == SURVEY_COINS_AWARD) {
        // Both balances in one write.
        cMain::addCoins(amounts.surveyReward, false);
        cMain::addDiamonds(amounts.surveyRewardDiamonds, false);
        // Both credits above were passed false to hold back their own save, so this call must
        // follow them.
        cMain::saveMonetary();
        out.coins = amounts.surveyReward;
        out.diamonds = amounts.surveyRewardDiamonds;
        out.bBox = true;
        out.header = cLanguage::getText("completed");
        out.body =
            cLanguage::getText("cd_reward", cMain::addCommas(amounts.surveyReward), amounts.surveyRewardDiamonds);
    }
    cEconomyLinks::log("rewardCompleted");
    return out;
}

cRewardOutcome::Outcome cRewardOutcome::rewardFailed() {
    cMain::bVideoRewardAvailable = false;
    cEconomyLinks::log("rewardFailed");
    return failBox();
}

cRewardOutcome::Outcome cRewardOutcome::rewardDismissed(bool bCardGame) {
    cMain::bVideoRewardAvailable = false;
    // The box and the plain resume exclude each other: a card game gets the box, any other scene
    // gets bResumeScene and empty texts.
    Outcome out = bCardGame ? failBox() : Outcome();
    out.bResumeScene = !bCardGame;
    cEconomyLinks::log("rewardDismissed");
    return out;
}
