#pragma once
// A plain player of the adventure's rooms, for the tests that tell how often a room is won: the room is
// dealt from its data with the real pack (the game's card sequence, shuffled), the covering of every card
// is the game's own test on the cards' real places, the rows slide and come in by the game's row rules,
// and the player plays as most people do: greedily, looking a few matches ahead among the cards it can
// see, digging towards what the room asks for (the Monte card, the scepters, the golden cards), drawing
// when nothing matches and playing the jokers when the stock is out. No undo, no rescue, no power-up.
#include "src/scenes/map/cRoomData.h"

#include <cstdint>
#include <string>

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
};

} // namespace test_support
