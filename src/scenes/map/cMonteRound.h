#pragma once
// The Monte round as numbers: a diamond is shown, hidden under one of three cards and the three are
// shuffled about the table; then layers of cards are dealt around and over them, and playing the card that
// hides the diamond wins the room's diamonds. This is the round's set-up, its spots, the diamond show and
// the shuffle as a timeline (drawn once from a random source, so a test can fix it), the layers and the
// state check. The payout is cMontePayout.
#include "src/scenes/map/cRoomData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class cMonteRound {
public:
    cMonteRound() = delete;

    using Random = std::function<double()>; // numbers in [0, 1); empty: the system's

    static constexpr std::int32_t SWAP_CARDS = 3;
    static constexpr std::int32_t MAX_REPEAT = 100;      // rounds of layers beyond the first, at most
    static constexpr std::int32_t MAX_SWAP_ROUNDS = 100; // rounds of the shuffle, at most
    static constexpr std::int32_t SHUFFLE_PASSES = 10;
    static constexpr double CENTRE_X = 512;   // the middle of the card area
    static constexpr double CENTRE_Y = 225.5; // half the card area's height
    static constexpr double LAYER_STEP = 0.1; // seconds between two cards of the layers

    // ---- Set-up -----------------------------------------------------------------------------------------
    // Cards on the table: the three, then repeat + 1 rounds of 24 around them, then 3 over them.
    static std::int64_t tableCards(std::int32_t repeat);
    struct Setup {
        std::int32_t repeat = 0; // taken from 0 to MAX_REPEAT
        std::int64_t tableCards = 0;
        std::int32_t startCards = 1; // the stock: half the table over (matches a card x difficulty), at least 1
        std::vector<std::int32_t> dealDecks;
        std::int64_t packCards = 0;   // the cards made into the layout deck
        std::int32_t awardAmount = 0; // the diamonds a win pays
        std::int32_t jokers = 0;
    };
    static Setup setup(const cRoomData& room);

    struct Spot {
        double x = 0;
        double y = 0;
    };
    // The three final spots: a third of the way in less 80, the middle, two thirds in plus 80; the outer
    // two half a card height (h) below the middle of the area, the middle one half a card above it.
    static std::array<Spot, SWAP_CARDS> finalSpots(double h);
    // The three cards are dealt to the final spots this long after the set-up.
    static constexpr std::array<double, SWAP_CARDS> SWAP_DEAL_DELAYS = {5.0, 5.1, 5.2};
    // The card that hides the diamond, 0 to 2, uniformly.
    static std::int32_t diamondCard(const Random& random);

    // ---- The diamond show, in seconds from its start --------------------------------------------------
    static constexpr double SHOW_FADE_IN = 2; // the diamond fades in (0.3 s) at the middle of the area
    static constexpr double SHOW_FADE_IN_SECONDS = 0.3;
    static constexpr double SHOW_SHAKE = 2.3;  // it shakes, with its sound and sparks
    static constexpr double SHOW_SLIDE = 4.15; // it slides to its card's spot and shrinks to half
    static constexpr double SHOW_SLIDE_SECONDS = 0.3;
    static constexpr double SHOW_SLIDE_SCALE = 0.5;
    static constexpr double SHOW_FADE_OUT = 5.5; // it fades under its card (0.1 s) and the shuffle starts
    static constexpr double SHOW_FADE_OUT_SECONDS = 0.1;

    // ---- The shuffle ------------------------------------------------------------------------------------
    struct ShuffleRound {
        double start = 0;                       // seconds from the show's start
        double seconds = 0;                     // minswaptime + a random part of randswaptime
        std::int32_t sound = 1;                 // "swoosh" and this digit, 1 to 3
        std::array<Spot, SWAP_CARDS> targets{}; // where each card slides; the diamond goes with its card
        bool bLast = false;                     // to the final spots
    };
    struct Shuffle {
        std::array<std::int32_t, SWAP_CARDS> swapArray{0, 1, 2}; // the final spot of each card
        std::vector<ShuffleRound> rounds;
        double end = 0; // the last round's end: the layers are dealt
    };
    // `swapcount` rounds in all (at least 1, at most MAX_SWAP_ROUNDS), the last to the final spots; the
    // others to random points of the 300 x 200 rectangle about the middle of the area. The random numbers
    // are drawn as each round begins: the final spots (nine, in the last round), the sound, the time, then
    // x and y of each card's target.
    static Shuffle shuffle(std::int32_t swapcount, double minSwapTime, double randSwapTime, double h,
                           const Random& random);

    // ---- The layers -------------------------------------------------------------------------------------
    struct LayerCard {
        double x = 0;
        double y = 0;
        double rotation = 0;
        double delay = 0;        // from the start of the deal
        char layer = 'B';        // 'B' the corners, 'C' the sides, 'D' the turned card on top
        std::int32_t around = 0; // which of the three cards it is dealt around
    };
    // Dealt in order, each over those before, 0.1 s apart from 0: repeat + 1 times layer B then layer C
    // (each for the three cards in turn), then layer D once. With w = 1.1 card widths: B at the card's
    // corners (x -/+ w / 2, y -/+ 1.1 h / 2: top-left, top-right, bottom-right, bottom-left); C above,
    // right, below and left (y -/+ 1.4 h / 2, x -/+ w); D on the card, turned 45 degrees.
    static std::vector<LayerCard> layers(const std::array<Spot, SWAP_CARDS>& cardSpots, std::int32_t repeat, double w,
                                         double h);
    // Where each of the three cards lies once shuffled: card i on final spot swapArray[i].
    static std::array<Spot, SWAP_CARDS> shuffledSpots(const std::array<std::int32_t, SWAP_CARDS>& swapArray, double h);
};
