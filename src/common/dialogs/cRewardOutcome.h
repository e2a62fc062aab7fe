#pragma once
// The get-coins dialog's reward amounts and the scene base's part of every rewarded video's outcome: what
// a completed video credits, by the kind of video under way (awardType), and which box follows a
// completed, failed or dismissed video. The card games pay their own kinds (extra cards, extra time) on
// top of this, in their own rewardComplete.
#include <cstdint>
#include <string>

class cRewardOutcome {
public:
    // The kinds of rewarded video (the scene base's awardType).
    static constexpr std::int32_t MOVIE_COINS_AWARD = 1;
    static constexpr std::int32_t MOVIE_CARDS_AWARD = 2;
    static constexpr std::int32_t MOVIE_TIME_AWARD = 3;
    static constexpr std::int32_t MOVIE_EXTRA_COINS_AWARD = 4;
    static constexpr std::int32_t SURVEY_COINS_AWARD = 5;

    // The amounts: each the tuning value, replaced by the server settings' value of the same id.
    struct Amounts {
        std::int32_t movieReward = 0;
        std::int32_t surveyReward = 0;
        std::int32_t surveyRewardDiamonds = 0;
        std::int32_t chestReward = 0; // kept; nothing in the dialog pays it
    };
    static Amounts readAmounts();
    // The offers' texts: "170 Coins!" and "1,000 Coins", a line break, "+1 Diamonds!".
    static std::string videoBonusText(const Amounts& amounts);
    static std::string surveyBonusText(const Amounts& amounts);

    // What an outcome did and what the scene shows after it.
    struct Outcome {
        std::int32_t coins = 0; // credited to the wallet (saved)
        std::int32_t diamonds = 0;
        bool bBox = false;         // a confirmation shows, with these texts
        std::string header;        // from the language table
        std::string body;          //
        bool bOkRescues = false;   // its OK is closeConfRewardFailed (in a card game the rescue offer comes back);
                                   // else closeConfResume
        bool bResumeScene = false; // no box: the scene simply resumes
    };
    // A watched video: the coins video pays movieReward through cMain::awardMovie, the survey pays its coins
    // and diamonds; any other kind credits nothing here. "rewarded_ad_complete" is reported first.
    static Outcome rewardComplete(std::int32_t awardType);
    // A video that failed: nothing is paid; the "reward" / "reward_fail_body" box, in every scene.
    static Outcome rewardFailed();
    // A dismissed video: nothing is paid; the same box in a card game, else the scene resumes.
    static Outcome rewardDismissed(bool bCardGame);
};
