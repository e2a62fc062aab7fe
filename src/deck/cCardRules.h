#pragma once
// The rules of a move, shared by every card game, as plain functions over values: which card may go on
// the open card, what a touch on a card does, the run of matches with its multiplier and points, the
// stock and joker counters, and the undo price with the choice an undo makes before it takes coins.
// The games call these and keep the cards, tweens and sounds to themselves.
#include <cstdint>
#include <string>

class cCard;

class cCardRules {
public:
    cCardRules() = delete;

    // ---- Matching ------------------------------------------------------------------------------------
    // What the match rule reads of a card.
    struct Face {
        std::int32_t value = 0;
        std::int32_t suit = 0;
        bool visible = true;
    };
    static Face faceOf(const cCard& card);

    // Whether the candidate may go on the open card: one rank apart, King and Ace both ways, a joker on
    // either side; suits never matter. A scepter goes on any shown card and nothing goes on a scepter;
    // a hidden card matches nothing, and nothing matches in the layout editor.
    static bool cardsMatch(const Face& open, const Face& candidate, bool bEditor = false);
    // A joker from the pile is refused while a joker or a scepter is the open card.
    static bool jokerPlayAllowed(std::int32_t openSuit);
    // The stock is refused while a scepter is the open card.
    static bool drawAllowed(std::int32_t openSuit);

    // What a touch on a layout card that got past the touch guards does.
    enum class Touch {
        None,           // a covered card without webs
        Draw,           // the open card itself was touched: draw from the stock
        ShakeOpen,      // a scepter on a scepter: the open card shakes
        Match,          // the card goes onto the open card
        RefuseAndBreak, // a free card that does not match: it shakes with sparks and the run breaks
        ShakeWebbed,    // a webbed card: it shakes with sparks, the run stands
    };
    // bIsOpenCard: the touched card is the open card; bPlayable and webLayers as the card reports them.
    static Touch touchOutcome(bool bIsOpenCard, bool bPlayable, std::int32_t webLayers, const Face& open,
                              const Face& card, bool bEditor = false);

    // ---- The run and the points ------------------------------------------------------------------------
    // The run of a level: its current length, the longest of the level and the multiplier that earned.
    struct Run {
        double sequence = 0;
        double largestSequence = 0;
        double scoreMult = 1;
    };
    // The multiplier a longest run earns: 5 from 16, 3 from 12, 2 from 8, 1.5 from 4, else 1.
    static double runMultiplier(double longestRun);
    // The points of a match: (1 + run) x multiplier x points power-up x 100.
    static double matchPoints(double sequence, double scoreMult, double bonusScoreMult);
    // One match: the run grows, the points are worked out with the multiplier from before the match, and
    // the multiplier follows the longest run (it never falls within a level). Answers the points.
    static double scoreMatch(Run& run, double bonusScoreMult);
    // A non-matching touch or a dealing draw breaks the run; jokers and refusals leave it.
    static void breakRun(Run& run) { run.sequence = 0; }
    // The score after adding points: the whole part of the value is added and the score never goes below 0.
    static double addPoints(double score, double value);
    // The "match" sound grows louder with the run (past 1 after seven matches).
    static double matchVolume(double sequence) { return sequence / 7; }

    // ---- Counters ----------------------------------------------------------------------------------------
    // The stock counter: "x", the cards left in the deal deck in use, and the deal decks after it in
    // brackets, as in x23(2).
    static std::string deckCountText(double cardsLeft, std::int32_t decksAfter);
    // The joker count: "x" and the jokers on the pile, as in x2.
    static std::string jokerCountText(std::int32_t jokers);

    // ---- Undo ---------------------------------------------------------------------------------------
    // The price of an undo in whole coins: free while a joker is the open card and on a free-play day,
    // else the base price and the increment for every undo since the last move. Never below 0, so that no
    // price can pay the player.
    static std::int32_t undoPrice(bool bOpenIsJoker, bool bFreePlayDay, double undoCost, double undoCostIncrement,
                                  std::int32_t undosSinceMove);
    // The price as the undo button shows it, with thousands commas.
    static std::string undoPriceText(std::int32_t price);

    enum class Undo {
        NothingToUndo, // no step is stored: nothing is charged and the button hides
        TooFewCoins,   // the button wiggles, "no_money" plays, the get-coins dialog opens
        Pay,           // the price is taken and the step is undone
    };
    // An undo asks the store first, then the wallet.
    static Undo undoDecision(bool bStepStored, std::int32_t coins, std::int32_t price);
};
