#pragma once
// A room of the adventure as its round reads it: the room's type and properties from the adventure data
// (a property the room leaves out reads as 0), the difficulty of the room on its floor, the two tuning
// values that size the rounds' stocks and the speed round's clock, and the coins a round pays at its end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct cRoomData {
    std::int32_t pyramid = 1;
    std::int32_t floor = 1;
    std::int32_t room = 1;
    std::string type;

    std::int32_t jokers = 0;               // jokers on the pile at the start (every level room)
    std::int32_t extraRows = 0;            // standard and speed: rows beyond the base 52 cards
    double adjustTime = 0;                 // speed: seconds added to the clock
    std::int32_t mapid = 0;                // action, preset and collect: the Layouts level whose layout is played
    std::int32_t weapons = 0;              // action: scepters
    std::vector<std::int32_t> weaponSpots; // action: the layout cards the scepters may lie at (0 when absent)
    std::int32_t spiders = 0;              // action: creatures
    std::int32_t health = 0;               // action: the hits a creature alone takes
    std::int32_t repeat = 0;               // Monte: further rounds of the layers around the three cards
    std::int32_t diamonds = 0;             // Monte: the diamonds a win pays
    std::int32_t swapcount = 0;            // Monte: rounds of the shuffle, the last to the final spots
    double minSwapTime = 0;                // Monte: the shortest shuffle round, seconds
    double randSwapTime = 0;               // Monte: the random part a round may last longer
    std::int32_t webCoverage = 0;          // preset and collect: web layers on every "spiderweb" card

    double difficulty = 0.85;    // the floor's ramp at this room; the rounds divide their stock by it
    double matchesPerCard = 0;   // "card_matches_per_card_dealt"
    double clearedPerSecond = 0; // "cards_cleared_per_second"

    // Room `room` of a floor of the shipped adventure, with the floor's difficulty and the tuning values.
    static cRoomData read(std::int32_t pyramid, std::int32_t floor, std::int32_t room);

    // The difficulty of a room of a floor: the floor's ramp ("step", "startDiff", "endDiff",
    // "incPercent") counted over the rooms up to it (the stairs down of a floor above the first count not).
    static double roomDifficulty(std::int32_t pyramid, std::int32_t floor, std::int32_t room);

    // The coins a won round of a room type pays (the pre-play screen's base coins): standard 200, speed
    // 150, action and Monte 75, preset and collect 125; 0 for a room that is no round.
    static std::int32_t levelCoins(std::string_view type);
    // The coins at the round's end: all of them for a win, a quarter (whole coins) for a failed round.
    static std::int32_t payout(std::string_view type, std::int32_t gameOverReason);
};
