/*
 * Works out the action round's numbers in static functions that keep no state. setup and creatures
 * turn a room's data into card counts, scepter spots and starting creatures, winnable weighs the
 * scepters against the hits needed, and state judges whether the round goes on. Functions that
 * draw at random take their source as an argument.
 */
#include "src/scenes/map/cAttackRound.h"

#include "src/deck/cLayoutString.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/map/cRoundStock.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// An offset of 50 to 150 beyond one edge or the other, with equal chance.
double offCorner(const cAttackRound::Random& random, double size) {
    // With a size of 1024, draws of 0.3 and 0.5 give 1024 + 100 = 1124, and 0.8 and 0.5 give -100.
    const bool bFar = cSystemRandom::from(random) < 0.5;
    const double by = 50 + cSystemRandom::from(random) * 100;
    return bFar ? size + by : -by;
}

} // namespace

std::int32_t cAttackRound::layoutCardCount(std::string_view layout) {
    return static_cast<std::int32_t>(cLayoutString::parse(layout).size());
}

std::vector<std::int32_t> cAttackRound::scepterSpots(std::vector<std::int32_t> spots, std::int32_t weapons,
                                                     const Random& random) {
    // A negative count becomes 0 before the cast, which would otherwise make it huge and keep
    // every spot.
    const auto keep = static_cast<std::size_t>(std::max(weapons, 0));
    while (spots.size() > keep) {
        const auto at =
            static_cast<std::size_t>(std::floor(cSystemRandom::from(random) * static_cast<double>(spots.size())));
        // With four spots a draw of 0.6 drops index 2. The min keeps the index valid even if a
        // source returns 1, and the spots left keep their order.
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(std::min(at, spots.size() - 1)));
    }
    return spots;
}

std::int32_t cAttackRound::scepterCount(const std::vector<std::int32_t>& spots, std::int32_t weapons,
                                        std::int32_t layoutCards) {
    // The set counts a repeated spot once: spots 3, 3 and 40 in a layout of 30 cards give one
    // scepter, even with two weapons.
    std::set<std::int32_t> cards;
    for (const std::int32_t spot : spots) {
        if (spot >= 0 && spot < layoutCards) {
            cards.insert(spot);
        }
    }
    return std::min(static_cast<std::int32_t>(cards.size()), std::max(weapons, 0));
}

std::int32_t cAttackRound::hitsNeeded(std::int32_t creatures, std::int32_t health) {
    if (creatures <= 0) {
        return 0;
    }
    // Five creatures need five hits whatever the health says; one alone with health 0 still needs
    // one.
    return creatures > 1 ? creatures : std::max(health, 1);
}

bool cAttackRound::winnable(const cRoomData& room, std::int32_t layoutCards) {
    return scepterCount(room.weaponSpots, room.weapons, layoutCards) >= hitsNeeded(room.spiders, room.health);
}

std::string cAttackRound::linkage(std::int32_t pyramid) {
    return pyramid == 2 ? "beetle" : "spider";
}

cAttackRound::Setup cAttackRound::setup(const cRoomData& room, std::int32_t layoutCards, const Random& random) {
    Setup s;
    s.layoutCards = std::max(layoutCards, 0);
    s.startCards = cRoundStock::stockCards(s.layoutCards, room.matchesPerCard, room.difficulty);
    s.dealDecks = cRoundStock::dealDeckSizes(s.startCards);
    // Widened before the addition, so the sum cannot overflow 32 bits.
    s.packCards = std::int64_t{s.layoutCards} + s.startCards;
    s.scepters = scepterSpots(room.weaponSpots, room.weapons, random);
    s.jokers = std::max(room.jokers, 0);
    return s;
}

std::vector<cCreature> cAttackRound::creatures(std::int32_t count, std::int32_t health, const Random& random,
                                               double displayWidth, double displayHeight) {
    std::vector<cCreature> out;
    count = std::clamp(count, 0, 100);
    out.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const double fps = 24 + cSystemRandom::from(random) * 10;
        const double scale = count == 1 ? SINGLE_SCALE : 0.6 + cSystemRandom::from(random) * 0.3;
        cCreature c(fps, scale, random);
        // Only a lone creature gets the room's health; in a group the value is ignored.
        c.setHealth(count == 1 ? health : 0);
        const double x = offCorner(random, displayWidth);
        const double y = offCorner(random, displayHeight);
        c.place(x, y);
        c.setWayPoint(random);
        out.push_back(c);
    }
    return out;
}

cAttackRound::State cAttackRound::state(bool bCreaturesLeft, bool bHitPending, bool bStockLeft, bool bJokerLeft,
                                        bool bScepterOpen, bool bLayoutMatch) {
    // Tested first, so the last kill wins even with no move left or another scepter still in
    // flight.
    if (!bCreaturesLeft) {
        return State::Won;
    }
    if (bHitPending || bStockLeft || bJokerLeft || bScepterOpen || bLayoutMatch) {
        return State::Playing;
    }
    return State::NoMatches;
}
