#pragma once
// The prices and awards of a card game, read once when a game starts: from the tuning table, then from
// the server settings for the prices the server may change. A server value is taken only when it is a
// whole number of coins within the server settings' bound; anything else keeps the tuning value.
struct cCardTuning {
    double undoCost = 0;            // "undoCost": the base price of an undo
    double undoCostIncrement = 100; // "undoCostIncrement": added for every undo since the last move
    double cardRescueAward = 8;     // "cards_rescue_award": cards of the plain rescue
    double cardRescueCost = 200;    // "cards_rescue_cost"
    double timeRescueAward = 45;    // "time_rescue_award": seconds of the time rescue
    double timeRescueCost = 650;    // "time_rescue_cost"

    static cCardTuning read();
};
