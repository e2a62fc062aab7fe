#pragma once
// The action round as numbers: its set-up from the room and its layout (the stock, the scepters' spots,
// the creatures and where they start), the hits a room needs and whether its scepters can give them, and
// the state check. The play itself (arming, throws, shots in flight, hits and kills) is cAttackPlay.
#include "src/scenes/map/cCreature.h"
#include "src/scenes/map/cRoomData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cAttackRound {
public:
    cAttackRound() = delete;

    using Random = std::function<double()>; // numbers in [0, 1); empty: the system's

    static constexpr std::int32_t SHUFFLE_PASSES = 10;
    static constexpr double SINGLE_SCALE = 1.25;

    // The cards of a layout string as the round deals them (cLayoutString::parse); the scepters' spots
    // are indices of these.
    static std::int32_t layoutCardCount(std::string_view layout);

    // The layout cards that become scepters: while the spots outnumber the scepters, one at a random index
    // is dropped; with fewer spots than scepters every spot holds one.
    static std::vector<std::int32_t> scepterSpots(std::vector<std::int32_t> spots, std::int32_t weapons,
                                                  const Random& random);
    // The scepters a room can deal: the distinct spots that name a card of the layout, at most `weapons`.
    static std::int32_t scepterCount(const std::vector<std::int32_t>& spots, std::int32_t weapons,
                                     std::int32_t layoutCards);
    // The hits that kill a room's creatures: one each in a group, the health (at least 1) of one alone.
    static std::int32_t hitsNeeded(std::int32_t creatures, std::int32_t health);
    // The room can be won: its scepters give every hit.
    static bool winnable(const cRoomData& room, std::int32_t layoutCards);

    // "beetle" in pyramid 2, "spider" elsewhere.
    static std::string linkage(std::int32_t pyramid);

    struct Setup {
        std::int32_t layoutCards = 0;
        std::int32_t startCards = 1; // the layout's cards over (matches a card x difficulty), at least 1
        std::vector<std::int32_t> dealDecks;
        std::int64_t packCards = 0;
        std::vector<std::int32_t> scepters; // layout card indices, in the order they are taken
        std::int32_t jokers = 0;
    };
    static Setup setup(const cRoomData& room, std::int32_t layoutCards, const Random& random);

    // The creatures of a room, each off a corner of the screen with its first waypoint drawn. One alone is
    // large (scale 1.25) and takes `health` hits with a bar; a group's are smaller (0.6 to 0.9) and die at
    // the first hit. Each runs at 24 to 34 frames a second.
    static std::vector<cCreature> creatures(std::int32_t count, std::int32_t health, const Random& random,
                                            double displayWidth = 1024, double displayHeight = 600);

    enum class State { Playing, Won, NoMatches };
    // Won once no creature is left. Otherwise play goes on while a thrown scepter has still to land its
    // hit, the deal deck in use has cards, a joker is on the pile, a scepter is the open card or a free
    // layout card matches it (a free scepter always does).
    static State state(bool bCreaturesLeft, bool bHitPending, bool bStockLeft, bool bJokerLeft, bool bScepterOpen,
                       bool bLayoutMatch);
};
