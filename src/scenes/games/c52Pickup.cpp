// 52 pickup: the scatter of its cards, their spin-in and the stock from the tuning table.
#include "src/scenes/games/c52Pickup.h"

#include "platform/tween/Juggler.h"
#include "src/Settings.h"
#include "src/deck/c52PickupDeal.h"
#include "src/deck/cCard.h"
#include "src/rand/cSystemRandom.h"

c52Pickup::c52Pickup() : cPresetGame("c52Pickup") {}

std::vector<cLayoutCard> c52Pickup::layoutCards() const {
    // The places are drawn once the pack is shuffled (placeLayout).
    return std::vector<cLayoutCard>(c52PickupDeal::SCATTER_CARDS);
}

std::int32_t c52Pickup::stockCards(std::size_t) const {
    return c52PickupDeal::stockSize(Settings::getInstance().getSetting("card_matches_per_card_dealt"));
}

void c52Pickup::placeLayout(std::vector<cLayoutCard>& places) {
    const std::vector<c52PickupDeal::Place> scatter = c52PickupDeal::scatter([] { return cSystemRandom::next(); });
    for (std::size_t i = 0; i < places.size() && i < scatter.size(); ++i) {
        places[i].x = scatter[i].x;
        places[i].y = scatter[i].y;
        places[i].rotation = scatter[i].angle;
    }
}

void c52Pickup::layoutCardDealt(const CardPtr& card, const cLayoutCard& place, std::size_t, double delay) {
    // It lands upright and turns to its angle while it flies; undo puts it back at the angle.
    card->setRotation(0);
    platform::Juggler::instance().tween(card, SPIN_SECONDS, {{"rotation", place.rotation}}, "easeOutCubic", delay);
}
