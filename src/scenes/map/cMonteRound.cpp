/*
 * Works out a round's numbers without keeping state or touching the display: card counts from the
 * room, then the shuffle's timeline, then the places and delays of the dealt layers. shuffle() and
 * layers() are joined by the spots: the last shuffle round's targets come from shuffledSpots(),
 * and the layers are laid around whatever spots the caller passes in. Counts and times are clamped
 * on entry, so odd room data still gives a finite round.
 */
#include "src/scenes/map/cMonteRound.h"

#include "src/rand/cSystemRandom.h"
#include "src/scenes/map/cRoundStock.h"

#include <algorithm>
#include <cmath>

namespace {

// A whole index below n from a number in [0, 1); a source that strays outside stays inside the range.
std::int32_t pick(double u, std::int32_t n) {
    // With n = 3, 0.5 gives floor(1.5) = 1, while 1.0 would give 3 and is clamped to 2. A NaN
    // counts as 0.
    const double at = std::floor((std::isfinite(u) ? u : 0) * n);
    return static_cast<std::int32_t>(std::clamp(at, 0.0, static_cast<double>(n - 1)));
}

} // namespace

std::int64_t cMonteRound::tableCards(std::int32_t repeat) {
    // The 30 is the three cards, one round of 24 and the three on top; repeat 2 gives 30 + 48 =
    // 78.
    return 30 + 24 * std::int64_t{std::clamp(repeat, 0, MAX_REPEAT)};
}

cMonteRound::Setup cMonteRound::setup(const cRoomData& room) {
    Setup s;
    s.repeat = std::clamp(room.repeat, 0, MAX_REPEAT);
    s.tableCards = tableCards(s.repeat);
    s.startCards = cRoundStock::stockCards(static_cast<double>(s.tableCards) / 2, room.matchesPerCard, room.difficulty);
    s.dealDecks = cRoundStock::dealDeckSizes(s.startCards);
    // One pack must fill both the table and the stock.
    s.packCards = s.tableCards + s.startCards;
    s.awardAmount = std::max(room.diamonds, 0);
    s.jokers = std::max(room.jokers, 0);
    return s;
}

std::array<cMonteRound::Spot, cMonteRound::SWAP_CARDS> cMonteRound::finalSpots(double h) {
    // The x values are about 261.3, 512 and 762.7, so the outer cards lie evenly about the middle.
    return {Spot{1024.0 / 3 - 80, CENTRE_Y + h / 2}, Spot{512, CENTRE_Y - h / 2},
            Spot{2 * 1024.0 / 3 + 80, CENTRE_Y + h / 2}};
}

std::int32_t cMonteRound::diamondCard(const Random& random) {
    return pick(cSystemRandom::from(random), SWAP_CARDS);
}

cMonteRound::Shuffle cMonteRound::shuffle(std::int32_t swapcount, double minSwapTime, double randSwapTime, double h,
                                          const Random& random) {
    Shuffle s;
    const std::int32_t rounds = std::clamp(swapcount, 1, MAX_SWAP_ROUNDS);
    // Negative or non-finite times become 0, so a round never starts before the one ahead of it.
    const double least = std::isfinite(minSwapTime) ? std::max(minSwapTime, 0.0) : 0;
    const double spread = std::isfinite(randSwapTime) ? std::max(randSwapTime, 0.0) : 0;
    double at = SHOW_FADE_OUT;
    std::int32_t remaining = rounds;
    for (std::int32_t k = 0; k < rounds; ++k) {
        ShuffleRound round;
        round.start = at;
        // Counts down to the last round: with 3 rounds, remaining goes 2, 1, 0.
        round.bLast = --remaining == 0;
        if (round.bLast) {
            // Entries are only swapped, so swapArray stays a permutation and no two cards get the
            // same final spot. These draws come before the sound and time; moving them would
            // change the result for a fixed random source.
            for (int pass = 0; pass < 3; ++pass) {
                for (std::size_t i = 0; i < SWAP_CARDS; ++i) {
                    std::swap(s.swapArray[i],
                              s.swapArray[static_cast<std::size_t>(pick(cSystemRandom::from(random), SWAP_CARDS))]);
                }
            }
        }
        round.sound = pick(cSystemRandom::from(random), 3) + 1;
        round.seconds = least + cSystemRandom::from(random) * spread;
        if (round.bLast) {
            round.targets = shuffledSpots(s.swapArray, h);
        } else {
            for (Spot& target : round.targets) {
                target.x = CENTRE_X - 150 + cSystemRandom::from(random) * 300;
                target.y = CENTRE_Y - 100 + cSystemRandom::from(random) * 200;
            }
        }
        // Rounds follow without a gap: one from 5.5 lasting 0.4 s makes the next start at 5.9, and
        // the last sum becomes the end.
        at += round.seconds;
        s.rounds.push_back(round);
    }
    s.end = at;
    return s;
}

std::array<cMonteRound::Spot, cMonteRound::SWAP_CARDS>
cMonteRound::shuffledSpots(const std::array<std::int32_t, SWAP_CARDS>& swapArray, double h) {
    const auto spots = finalSpots(h);
    std::array<Spot, SWAP_CARDS> out{};
    for (std::size_t i = 0; i < SWAP_CARDS; ++i) {
        // The clamp keeps an index from the caller inside the three spots.
        out[i] = spots[static_cast<std::size_t>(std::clamp(swapArray[i], 0, SWAP_CARDS - 1))];
    }
    return out;
}

std::vector<cMonteRound::LayerCard> cMonteRound::layers(const std::array<Spot, SWAP_CARDS>& cardSpots,
                                                        std::int32_t repeat, double w, double h) {
    const double across = 1.1 * w;
    const Spot corners[4] = {
        {-across / 2, -1.1 * h / 2}, {across / 2, -1.1 * h / 2}, {across / 2, 1.1 * h / 2}, {-across / 2, 1.1 * h / 2}};
    const Spot sides[4] = {{0, -1.4 * h / 2}, {across, 0}, {0, 1.4 * h / 2}, {-across, 0}};
    std::vector<LayerCard> out;
    const std::int32_t rounds = std::clamp(repeat, 0, MAX_REPEAT) + 1;
    // A round is 2 layers x 3 cards x 4 offsets = 24, and the three turned cards come on top.
    out.reserve(static_cast<std::size_t>(rounds) * 24 + SWAP_CARDS);
    auto deal = [&](char layer, std::int32_t around, Spot offset, double rotation) {
        const Spot& c = cardSpots[static_cast<std::size_t>(around)];
        // The delay is taken from the number of cards already listed, so list order and deal time
        // cannot drift apart: the 25th card has index 24 and comes at 2.4 s.
        out.push_back(
            {c.x + offset.x, c.y + offset.y, rotation, static_cast<double>(out.size()) * LAYER_STEP, layer, around});
    };
    for (std::int32_t r = 0; r < rounds; ++r) {
        // Both arrays decay to pointers here, which gives the two pairs the same type and lets one
        // loop serve both layers.
        for (const auto& [layer, offsets] : {std::pair{'B', corners}, std::pair{'C', sides}}) {
            for (std::int32_t card = 0; card < SWAP_CARDS; ++card) {
                for (int k = 0; k < 4; ++k) {
                    deal(layer, card, offsets[k], 0);
                }
            }
        }
    }
    for (std::int32_t card = 0; card < SWAP_CARDS; ++card) {
        deal('D', card, {0, 0}, 45);
    }
    return out;
}
