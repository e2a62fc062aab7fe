#pragma once
// A plain player of the adventure's rooms, for the tests that tell how often a room is won: the room is
// dealt from its data with the real pack (the game's card sequence, shuffled), the covering of every card
// is the game's own test on the cards' real places, the rows slide and come in by the game's row rules,
// and the player plays as most people do: greedily, looking a few matches ahead among the cards it can
// see, digging towards what the room asks for (the Monte card, the scepters, the golden cards), drawing
// when nothing matches and playing the jokers when the stock is out. No undo, no rescue, no power-up.
#include "src/scenes/map/cRoomData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct RoomRate {
    std::int32_t games = 0;
    std::int32_t wins = 0;
    double rate() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
};

class PlainPlayer {
public:
    // Matches the player looks ahead.
    static constexpr int LOOK_AHEAD = 3;
    // Seconds a move takes the player in the speed round (the clock stands during the deal; a slide
    // of the rows adds half a second).
    static constexpr double SECONDS_A_MOVE = 1.5;

    // Plays the room `games` times, each deal shuffled from its own seed (seed, seed + 1, ...). The game's
    // art must be loaded (loadGameArt), since the covering test measures the cards.
    static RoomRate play(const cRoomData& room, std::int32_t games, std::uint32_t seed = 1);

    // The deal of a standard or speed round as the game tells it (ranks only): the rows from the bottom,
    // each from its first cell, the cards still to come in, and the stock with the opening open card first.
    struct RowDeal {
        std::array<std::vector<int>, 6> rows;
        std::vector<int> toCome;
        std::vector<int> stock;
    };
    // One move of a round as a player taps it: a card at its place on the table (stage units), the stock or
    // the joker pile. bSlide: the match cleared the bottom row and the rows slide.
    struct Move {
        enum class Kind { Card, Stock, Joker };
        Kind kind = Kind::Card;
        double x = 0;
        double y = 0;
        bool bSlide = false;
    };
    // Plays a row round of the room from a known deal as the plain player does: the moves when it wins the
    // round, none when it loses it.
    static std::optional<std::vector<Move>> playRowDeal(const cRoomData& room, const RowDeal& deal);
};

} // namespace test_support
