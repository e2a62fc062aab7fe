#pragma once
// How a card game ends, as plain functions over values: the game-over reasons and their headlines, the
// way the end runs (a tease and a rescue offer, or the headline alone), the coins of a level end, the
// result screen that follows, and the values of the end's analytics events and milestones.
#include <cstdint>
#include <string>
#include <string_view>

class cGameOverRules {
public:
    cGameOverRules() = delete;

    // The game-over reasons.
    static constexpr std::int32_t NO_MATCHES = 0;     // no move left
    static constexpr std::int32_t NO_TIME = 1;        // the clock ran out
    static constexpr std::int32_t NO_MATCHES_LF = 2;  // an adventure round with no move left
    static constexpr std::int32_t NO_TIME_LF = 3;     // an adventure round whose clock ran out
    static constexpr std::int32_t LEVEL_COMPLETE = 4; // won

    // The headline of a reason, shown as it stands ("GAME OVER", "LEVEL FAILED", "LEVEL COMPLETE");
    // empty for a value that is no reason.
    static std::string_view headline(std::int32_t reason);
    // The language key of the second headline of a lost game's tease: "orIsIt" in a scored game, "orDidIt"
    // in an adventure round.
    static std::string_view teaseKey(bool bAdventureRound);

    static bool isLoss(std::int32_t reason) { return reason >= NO_MATCHES && reason <= NO_TIME_LF; }
    // The time ran out: the rescue offered is extra time; after any other loss it is extra cards.
    static bool isTimeLoss(std::int32_t reason) { return reason == NO_TIME || reason == NO_TIME_LF; }

    enum class Ending {
        Tease,    // the headline, "Or Is It?" and then the rescue offer (4.5 s)
        Headline, // the headline, the real game over at once and the payout 2.5 s later
    };
    // A loss in a game that teases on loss (Classic and the adventure rounds) teases; everything else
    // ends with the headline.
    static Ending ending(std::int32_t reason, bool bTeasesOnLoss);

    // The coins of a level end from the level's base coins: all of them for a win (twice that in the
    // WildTangent context), a quarter for a lost adventure round and an eighth for any other loss, each
    // cut to whole coins; nothing for a value that is no reason.
    static std::int32_t levelEndCoins(double baseCoins, std::int32_t reason, bool bWildTangent);

    enum class ResultScreen {
        Classic,   // GAME_OVER: the Classic game dealt without a seed
        Layouts,   // GAME_OVER_PRESET: numbered deals, layout games, 52-pickup
        Adventure, // GAME_OVER_MAP: every unscored game (the adventure rounds)
    };
    static ResultScreen resultScreen(bool bScored, bool bSeededDeal);

    // Analytics values: coins earned and coins spent, as in 0_-650; an adventure room, as in 1_2_7.
    static std::string coinsValue(std::int32_t coinsEarned, std::int32_t coinsSpent);
    static std::string roomValue(std::int32_t pyramid, std::int32_t floor, std::int32_t room);
    // The twelve rooms whose first win on this install is a milestone of its own.
    static bool isAdventureMilestone(std::string_view roomValue);
    // The milestone of reaching a Classic level ("IM_Classic_Complete_" and the level for 3, 5, 8 and
    // 10), or empty.
    static std::string classicMilestone(std::int32_t newLevel);
};
